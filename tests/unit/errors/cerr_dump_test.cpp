// The blocks Dump appends to the error log, byte for byte, and what happens when the file or a
// step fails.
#include <sys/stat.h>

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "cerr_fixture.h"
#include "errors/error_dump.h"
#include "support/narrow.h"
#include "support/temp_folder.h"

namespace torvane::errors {
namespace {

using testing::CErrFixture;
using testing::FakeCaller;
using testing::kHeader;

class CErrDump : public CErrFixture {
protected:
    // Logs from callers named after the part of the source before the full stop.
    void LogAll(CErr& err, std::initializer_list<std::pair<std::u16string, int32_t>> entries) {
        for (const auto& [source, code] : entries) {
            const auto dot = source.find(u'.');
            FakeCaller caller(source.substr(0, dot));
            err.Log(&caller, source.substr(dot + 1), code);
        }
    }
};

TEST_F(CErrDump, WritesHeaderAndEntriesNewestFirst) {
    CErr err(services);
    LogAll(err, {{u"frmMain.LoadSettings", 53}, {u"frmMain.btnSave_Click", 11}, {u"frmOrders.LoadItems", -2147220892}});
    err.Dump();
    EXPECT_EQ(File(),
              "----------------------------------------\r\n"
              "Date/Time: 6/3/2024 9:41:07 AM\r\n"
              "Title: Torvane\r\n"
              "Product Name: Torvane\r\n"
              "Executable: C:\\Apps\\Orders\\Torvane\r\n"
              "----------------------------------------\r\n"
              "\r\n"
              "Begin Dump:\r\n"
              "\r\n"
              " 3) frmOrders.LoadItems ---2147220892 = Application-defined or object-defined error\r\n"
              " 2) frmMain.btnSave_Click -- 11 = Division by zero\r\n"
              " 1) frmMain.LoadSettings -- 53 = File not found\r\n");
    EXPECT_EQ(err.ErrorsLogged(), 0);
    EXPECT_EQ(counting.opens, 1);
    EXPECT_EQ(memory.writes, 1);      // the whole block in one write
    EXPECT_EQ(files.OpenCount(), 0);  // closed again
    EXPECT_EQ(clock.calls, 1);
}

TEST(DumpEntryLine, NumbersAndSigns) {
    struct Case {
        int32_t entry, code;
        std::u16string source, description, line;
    } cases[] = {
        {1, 53, u"a.b", u"File not found", u" 1) a.b -- 53 = File not found"},
        {32767, 0, u"a.b", u"", u" 32767) a.b -- 0 = "},
        {2, -1, u"", u"d", u" 2)  ---1 = d"},
        {3, INT32_MIN, u"x.y", u"d", u" 3) x.y ---2147483648 = d"},
        {4, INT32_MAX, u"x.y", u"d", u" 4) x.y -- 2147483647 = d"},
    };
    for (const auto& c : cases) EXPECT_EQ(DumpEntryLine(c.entry, c.source, c.code, c.description), c.line);
}

TEST_F(CErrDump, EmptyStackWritesTheHeaderAlone) {
    CErr err(services);
    err.Dump();
    EXPECT_EQ(File(), kHeader);
    EXPECT_EQ(err.ErrorsLogged(), 0);
}

TEST_F(CErrDump, AppendsToWhatIsThereAndEachDumpOpensOnce) {
    memory.files[u"Error.Log"] = "older content without line end";
    CErr err(services);
    LogAll(err, {{u"a.One", 1}});
    err.Dump();
    clock.text = u"6/3/2024";  // midnight: the platform leaves the time out
    LogAll(err, {{u"b.Two", 2}});
    err.Dump();
    std::string second = kHeader;
    second.replace(second.find("6/3/2024 9:41:07 AM"), 19, "6/3/2024");
    EXPECT_EQ(File(), "older content without line end" + kHeader + " 1) a.One -- 1 = Unknown error\r\n" + second +
                          " 1) b.Two -- 2 = Unknown error\r\n");
    EXPECT_EQ(counting.opens, 2);
}

TEST_F(CErrDump, UsesTheNameAtDumpTimeAsItStands) {
    CErr err(services);
    LogAll(err, {{u"a.One", 1}});
    err.SetFilename(u"  odd name.txt ");
    err.Dump();
    EXPECT_EQ(File(u"  odd name.txt "), kHeader + " 1) a.One -- 1 = Unknown error\r\n");
    EXPECT_EQ(File(u"Error.Log"), "(no file)");
}

TEST_F(CErrDump, DriveRootFolderGivesTwoBackslashes) {
    app_info.info.folder = u"C:\\";
    CErr err(services);
    err.Dump();
    EXPECT_NE(File().find("\r\nExecutable: C:\\\\Torvane\r\n"), std::string::npos) << File();
}

TEST_F(CErrDump, FileThatCannotBeOpenedStillEmptiesTheStack) {
    memory.fail_open = [](const std::u16string& path) { return path == u"locked.log"; };
    for (std::u16string name : {u"", u"locked.log"}) {
        SCOPED_TRACE(torvane::testing::Narrow(name));
        CErr err(services);
        err.SetFilename(name);
        LogAll(err, {{u"a.One", 1}, {u"b.Two", 2}});
        pending.Set(53, u"File not found");
        EXPECT_NO_THROW(err.Dump());
        EXPECT_EQ(err.ErrorsLogged(), 0);
        EXPECT_EQ(pending.number, 53);
        EXPECT_EQ(pending.description, u"File not found");
    }
    EXPECT_TRUE(memory.files.empty());
    EXPECT_EQ(memory.writes, 0);
}

TEST_F(CErrDump, FailedLinesAreMissingAndTheRestIsWritten) {
    // Entry 3 cannot be encoded, entry 2 has no description, and the block write stops 5 bytes
    // into entry 6: that line is finished from where it stopped, later lines go one by one.
    memory.fail_encode = [](std::u16string_view text) { return text.find(u"c.Three") != std::u16string_view::npos; };
    descriptions.failing = {11};
    const size_t cut = kHeader.size() + std::string(" 7) g.Seven -- 53 = File not found\r\n").size() + 5;
    memory.cut_write = [cut](const std::string& bytes) -> std::optional<size_t> {
        if (bytes.size() > cut) return cut;
        return std::nullopt;
    };
    CErr err(services);
    LogAll(err, {{u"a.One", 53},
                 {u"b.Two", 11},
                 {u"c.Three", 0},
                 {u"d.Four", 53},
                 {u"e.Five", 53},
                 {u"f.Six", 53},
                 {u"g.Seven", 53}});
    err.Dump();
    EXPECT_EQ(File(), kHeader +
                          " 7) g.Seven -- 53 = File not found\r\n"
                          " 6) f.Six -- 53 = File not found\r\n"
                          " 5) e.Five -- 53 = File not found\r\n"
                          " 4) d.Four -- 53 = File not found\r\n"
                          " 1) a.One -- 53 = File not found\r\n");
    EXPECT_EQ(err.ErrorsLogged(), 0);
    EXPECT_EQ(files.OpenCount(), 0);
}

TEST_F(CErrDump, LargeDumpsGoOutInFewWrites) {
    CErr err(services);
    FakeCaller caller(u"frmMain");
    for (int i = 0; i < 32767; ++i) err.Log(&caller, u"Load", 53);
    err.Dump();
    EXPECT_EQ(err.ErrorsLogged(), 0);
    EXPECT_LE(memory.writes, 10);
    const std::string& content = File();
    EXPECT_EQ(content.compare(0, kHeader.size(), kHeader), 0);
    EXPECT_EQ(content.compare(kHeader.size(), 40, " 32767) frmMain.Load -- 53 = File not found\r\n", 40), 0);
    const std::string last = " 1) frmMain.Load -- 53 = File not found\r\n";
    EXPECT_EQ(content.compare(content.size() - last.size(), last.size(), last), 0);
    size_t line_ends = 0;
    for (size_t at = 0; (at = content.find("\r\n", at)) != std::string::npos; at += 2) ++line_ends;
    EXPECT_EQ(line_ends, 9u + 32767u);
}

TEST_F(CErrDump, ReleaseDumpsWhatIsLeftAndAnEmptyReleaseTouchesNoFile) {
    {
        CErr err(services);
        FakeCaller caller(u"frmMain");
        err.Log(&caller, u"Load", 53);
        err.Dump();
        err.Log(&caller, u"Save", 11);
        err.SetFilename(u"Later.Log");
        pending.Set(53, u"File not found");
    }
    EXPECT_EQ(File(u"Later.Log"), kHeader + " 1) frmMain.Save -- 11 = Division by zero\r\n");
    EXPECT_EQ(pending.number, 53);
    EXPECT_EQ(pending.description, u"File not found");

    memory.files.clear();
    counting.opens = 0;
    { CErr err(services); }
    {
        CErr err(services);
        FakeCaller caller(u"frmMain");
        err.Log(&caller, u"Load", 53);
        err.Dump();
        memory.files.clear();
    }
    EXPECT_TRUE(memory.files.empty());
    EXPECT_EQ(counting.opens, 1);
}

// The real files of the platform: folders that do not exist and names that cannot be opened.
TEST(CErrDumpFiles, UnwritablePlacesLoseTheEntriesQuietly) {
    torvane::testing::TempFolder dir;
    dir.MakeFolder("a-folder");
    torvane::testing::FixedClock clock;
    torvane::testing::FixedAppInfo app_info;
    torvane::testing::FakePendingError pending;
    torvane::testing::FakePlatform services;
    services.UseDefaults();
    services.clock = clock;
    services.app_info = app_info;
    services.pending_error = pending;

    for (const std::string name : {"missing/Error.Log", "a-folder"}) {
        SCOPED_TRACE(name);
        CErr err(services);
        err.SetFilename(dir.U(name));
        FakeCaller caller(u"frmMain");
        err.Log(&caller, u"Load", 53);
        pending.Set(53, u"File not found");
        EXPECT_NO_THROW(err.Dump());
        EXPECT_EQ(err.ErrorsLogged(), 0);
        EXPECT_EQ(pending.number, 53);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing"));

    CErr err(services);
    err.SetFilename(dir.U("Error.Log"));
    FakeCaller caller(u"frmMain");
    err.Log(&caller, u"Load", 53);
    err.Dump();
    EXPECT_EQ(dir.Read("Error.Log"), kHeader + " 1) frmMain.Load -- 53 = File not found\r\n");
}

}  // namespace
}  // namespace torvane::errors
