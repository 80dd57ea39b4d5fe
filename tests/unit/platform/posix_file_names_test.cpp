// File names on POSIX: names beyond ASCII (UTF-8 on disk, characters outside the BMP
// included) for FileExist, the trace file and the dump file; and the names that Windows
// takes for devices or for wildcards of its own, which are ordinary names here.
#include <gtest/gtest.h>

#include <filesystem>

#include "errors/cerr.h"
#include "support/temp_folder.h"
#include "support/fake_platform.h"
#include "support/narrow.h"
#include "tools/tools.h"
#include "tracing/ctracker.h"

namespace torvane::testing {
namespace {

// José/日志.log and 😀.log in UTF-8, as the files lie on disk, and as the library names them.
const std::string kFolder = "Jos\xc3\xa9";
const std::string kChinese = "\xe6\x97\xa5\xe5\xbf\x97.log";
const std::string kEmoji = "\xf0\x9f\x98\x80.log";
const std::u16string kFolder16 = u"Jos\u00e9";
const std::u16string kChinese16 = u"\u65e5\u5fd7.log";
const std::u16string kEmoji16 = u"\U0001F600.log";

class PosixFileNames : public ::testing::Test {
protected:
    PosixFileNames() {
        dir.MakeFolder(kFolder);
        services.UseDefaults();
        services.clock = clock;
        services.app_info = app;
        services.questions = questions;
    }
    std::u16string In(const std::u16string& name) const { return dir.U("") + kFolder16 + u"/" + name; }
    std::string Read(const std::string& name) const { return dir.Read(kFolder + "/" + name); }

    TempFolder dir;
    FixedClock clock;
    FixedAppInfo app;
    ScriptedQuestionBox questions;
    FakePlatform services;
};

TEST_F(PosixFileNames, FileExistFindsNamesBeyondAsciiByCharacter) {
    dir.Write(kFolder + "/" + kChinese, "x");
    dir.Write(kFolder + "/" + kEmoji, "x");
    tools::Tools tools(services);
    const std::pair<std::u16string, bool> cases[] = {
        {In(kChinese16), true},         {In(kEmoji16), true},
        {In(u"?.log"), true},  // the emoji is one character, though two UTF-16 units
        {In(u"\u65e5?.log"), true},     {In(u"??.log"), true},
        {In(u"\U0001F601.log"), false}, {dir.U("") + u"JOS\u00c9/" + kChinese16, false},  // names differ by case here
    };
    for (const auto& [name, exists] : cases) EXPECT_EQ(tools.FileExist(name), exists) << name.size();
}

TEST_F(PosixFileNames, TraceFileUnderANameBeyondAsciiIsMadeAndThenAskedAbout) {
    for (const auto& [name, name16] : {std::pair{kChinese, kChinese16}, std::pair{kEmoji, kEmoji16}}) {
        SCOPED_TRACE(name);
        questions.asked.clear();
        {
            tracing::CTracker tracker(services);
            tracker.SetFilename(In(name16));
            tracker.CallTrace(u"first");
        }
        EXPECT_TRUE(questions.asked.empty());
        questions.answers = {platform::Answer::No};
        {
            tracing::CTracker tracker(services);
            tracker.SetFilename(In(name16));  // the file exists now: asked, and appended to
            tracker.CallTrace(u"second");
        }
        EXPECT_EQ(questions.asked.size(), 1u);
        const std::string content = Read(name);
        EXPECT_NE(content.find("CT- first\r\n"), std::string::npos) << content;
        EXPECT_TRUE(content.ends_with("CT- second\r\n")) << content;
    }
}

TEST_F(PosixFileNames, DumpFileUnderANameBeyondAsciiIsMade) {
    FakePendingError pending;
    services.pending_error = pending;
    errors::CErr err(services);
    err.SetFilename(In(kEmoji16));
    err.Dump();
    EXPECT_EQ(Read(kEmoji).rfind(std::string(40, '-') + "\r\nDate/Time: ", 0), 0u);
}

// NUL, COM1 and CON.txt name devices on Windows only, and < > " are no wildcards here.
TEST_F(PosixFileNames, WindowsDeviceNamesAndWildcardsAreOrdinaryNames) {
    for (const char* name : {"NUL", "COM1", "CON.txt", "a.txt", "b.tx>", "c<d\"e"}) dir.Write(name, "x");
    tools::Tools tools(services);
    const std::pair<std::u16string, bool> cases[] = {
        {dir.U("NUL"), true},    {dir.U("COM1"), true},   {dir.U("CON.txt"), true},
        {dir.U("b.tx>"), true},  {dir.U("c<d\"e"), true}, {dir.U("a.tx>"), false},  // no wildcard: a.txt does not match
        {dir.U("a.tx<"), false}, {dir.U("LPT1"), false},  {u"/dev/null", false},    // a device is no ordinary file
    };
    for (const auto& [name, exists] : cases) EXPECT_EQ(tools.FileExist(name), exists) << torvane::testing::Narrow(name);
}

}  // namespace
}  // namespace torvane::testing
