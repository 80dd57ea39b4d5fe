// The tracker on the headless toolkit and on the real POSIX files: the placed window and the
// bytes on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/headless/headless_toolkit.h"
#include "tracing/ctracker.h"
#include "tracing/viewport_design.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"

namespace torvane::testing {
namespace {

using namespace tracing;

class HeadlessTracker : public ::testing::Test {
protected:
    HeadlessTracker() {
        services.files = platform::DefaultTextFiles();
        services.directories = platform::DefaultDirectorySearch();
        services.clock = clock;
        services.app_info = app;
        services.questions = questions;
        services.toolkit = toolkit;
    }
    std::u16string Path(const std::string& name) const { return dir.U(name); }
    std::string Read(const std::string& name) const { return dir.Read(name); }

    TempFolder dir;
    FixedClock clock;
    FixedAppInfo app;
    ScriptedQuestionBox questions;
    platform::HeadlessToolkit toolkit;
    FakePlatform services;
};

const char kHeader[] =
    "-----------------------------\r\nTorvane - 6/3/2024 9:41:07 AM\r\n-----------------------------\r\n";

TEST_F(HeadlessTracker, WindowIsPlacedAtTheNearestPixels) {
    CTracker tracker(services);
    tracker.SetViewPort(-1);
    auto* window = toolkit.FindWindow(u"Tracking Torvane");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Shown());
    EXPECT_FALSE(window->Modal());
    EXPECT_EQ(window->ClientWidthPixels(), 394);
    EXPECT_EQ(window->ClientHeightPixels(), 144);
    struct Expected {
        const char16_t* name;
        int left, top, width, height;
    };
    const Expected expected[] = {
        {kTxtOutPut, 15, 8, 363, 77},        {kBtnFunctionTrace, 74, 92, 99, 17}, {kBtnVariableTrace, 204, 92, 99, 17},
        {kTxtLogFileName, 96, 120, 277, 19}, {kLabel1, 14, 122, 93, 17},
    };
    for (const auto& e : expected) {
        auto* c = window->FindControl(e.name);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ((std::array{c->LeftPixels(), c->TopPixels(), c->WidthPixels(), c->HeightPixels()}),
                  (std::array{e.left, e.top, e.width, e.height}))
            << std::string(c->Name().begin(), c->Name().end());
    }
    EXPECT_EQ(window->FindControl(kTxtLogFileName)->ForeColor(), platform::SystemColor::ButtonText);
    EXPECT_EQ(window->FindControl(kTxtLogFileName)->BackColor(), platform::SystemColor::ButtonFace);
    EXPECT_EQ(window->FindControl(kTxtLogFileName)->Text(), u"Tracker.txt");
}

TEST_F(HeadlessTracker, UserClicksAndClosesTheWindow) {
    CTracker tracker(services);
    tracker.SetFilename(Path("t.txt"));
    tracker.SetViewPort(-1);
    auto* window = toolkit.FindWindow(u"Tracking Torvane");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->Click(kBtnFunctionTrace));
    EXPECT_EQ(window->FindControl(kBtnFunctionTrace)->Text(), u"Function Trace");
    tracker.CallTrace(u"held back");
    tracker.VarTrace(u"v = 1");
    EXPECT_EQ(window->FindControl(kTxtOutPut)->Text(), u"VT- v = 1");
    ASSERT_TRUE(window->Close());
    EXPECT_EQ(tracker.ViewPort(), 0);
    tracker.CallTrace(u"no window");
    EXPECT_EQ(Read("t.txt"), std::string(kHeader) + "CT- held back\r\nVT- v = 1\r\nCT- no window\r\n");
}

TEST_F(HeadlessTracker, RealFileIsOverwrittenOrExtendedAsAnswered) {
    { dir.Write("t.txt", "old\r\n"); }
    questions.answers = {platform::Answer::No, platform::Answer::Yes};
    {
        CTracker tracker(services);
        tracker.SetFilename(Path("t.txt"));
        tracker.CallTrace(u"appended");
    }
    EXPECT_EQ(Read("t.txt"), "old\r\n" + std::string(kHeader) + "CT- appended\r\n");
    {
        CTracker tracker(services);
        tracker.SetFilename(Path("t.txt"));
        tracker.VarTrace(u"x = \u00e9");  // UTF-8 on this platform
    }
    EXPECT_EQ(Read("t.txt"), std::string(kHeader) + "VT- x = \xc3\xa9\r\n");
    EXPECT_EQ(questions.asked.size(), 2u);
}

TEST_F(HeadlessTracker, FolderOfTheSameNameIsNoFileAndCannotBeOpened) {
    dir.MakeFolder("t.txt");
    CTracker tracker(services);
    tracker.SetFilename(Path("t.txt"));
    tracker.CallTrace(u"lost");
    EXPECT_TRUE(questions.asked.empty());
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "t.txt"));
}

// The output box shows the start of a long line, cut before a surrogate pair that the limit
// would split; the box keeps the line and the file gets all of it.
TEST_F(HeadlessTracker, LongLineIsShownFromItsStartAndWrittenWhole) {
    constexpr size_t L = platform::kShownTextLimit;
    std::u16string pair_on_limit(L - 5, u'a');  // "CT- " puts the pair on the limit
    pair_on_limit += {char16_t(0xD83D), char16_t(0xDE00), u'b'};
    struct Case {
        const char* file;
        std::u16string text;
        size_t shown;
        std::string written;  // UTF-8 on this platform
    } cases[] = {
        {"million.txt", std::u16string(1 << 20, u'x'), L, std::string(1 << 20, 'x')},
        {"pair.txt", pair_on_limit, L - 1, std::string(L - 5, 'a') + "\xf0\x9f\x98\x80" + "b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        {
            CTracker tracker(services);
            tracker.SetFilename(Path(c.file));
            tracker.SetViewPort(-1);
            auto* window = toolkit.FindWindow(u"Tracking Torvane");
            ASSERT_NE(window, nullptr);
            tracker.CallTrace(c.text);
            const std::u16string line = u"CT- " + c.text;
            auto* out = window->FindControl(kTxtOutPut);
            EXPECT_TRUE(out->Text() == line);
            EXPECT_EQ(out->Shown().size(), c.shown);
            EXPECT_TRUE(out->Shown() == line.substr(0, c.shown));
        }
        EXPECT_TRUE(Read(c.file) == std::string(kHeader) + "CT- " + c.written + "\r\n");
    }
}

TEST(UnattendedQuestionBox, AnswersAsSet) {
    auto& box = platform::DefaultQuestionBox();
    EXPECT_EQ(box.Ask(u"q", u"t", 4132), platform::Answer::Yes);
    platform::SetUnattendedAnswer(platform::Answer::No);
    EXPECT_EQ(box.Ask(u"q", u"t", 4132), platform::Answer::No);
    platform::SetUnattendedAnswer(platform::Answer::Yes);
    EXPECT_EQ(box.Ask(u"q", u"t", 4132), platform::Answer::Yes);
}

}  // namespace
}  // namespace torvane::testing
