// Several writers of one trace file in one process, over the real POSIX files: two trackers on
// the default name, a tracker and a dump, a truncation by another program and a full disk. Every
// line of each writer stays whole and in order.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "errors/cerr.h"
#include "errors/named_object.h"
#include "platform/file_number_pool.h"
#include "platform/posix/posix_file_system.h"
#include "platform/services.h"
#include "platform/small_volume.h"
#include "support/temp_folder.h"
#include "support/fake_platform.h"
#include "tracing/ctracker.h"

namespace torvane::testing {
namespace {

using platform::Answer;

const std::string kHeader =
    "-----------------------------\r\nTorvane - 6/3/2024 9:41:07 AM\r\n-----------------------------\r\n";

std::string DumpBlock(const std::string& entries) {
    return "----------------------------------------\r\nDate/Time: 6/3/2024 9:41:07 AM\r\nTitle: Torvane\r\n"
           "Product Name: Torvane\r\nExecutable: C:\\Apps\\Orders\\Torvane\r\n"
           "----------------------------------------\r\n\r\nBegin Dump:\r\n\r\n" +
           entries;
}

std::u16string U(const std::string& s) { return {s.begin(), s.end()}; }

struct Caller final : errors::NamedObject {
    std::u16string Name() override { return u"frmMain"; }
};

// Runs in a folder of its own, so that the default names land there.
class SharedTraceFile : public ::testing::Test {
protected:
    SharedTraceFile() {
        services.files = files;
        services.directories = platform::DefaultDirectorySearch();
        services.clock = clock;
        services.app_info = app;
        services.error_descriptions = platform::DefaultErrorDescriptions();
        services.pending_error = pending;
        services.questions = questions;
    }
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
    }
    void TearDown() override { std::filesystem::current_path(previous_); }

    TempFolder dir;
    platform::posix::PosixFileSystem fs;
    platform::FileNumberPool files{fs};
    FixedClock clock;
    FixedAppInfo app;
    FakePendingError pending;
    ScriptedQuestionBox questions;
    Caller caller;
    FakePlatform services;

private:
    std::filesystem::path previous_;
};

// Two trackers on "Tracker.txt", the second asked about the file the first has open, then 2,000
// lines each, alternating.
TEST_F(SharedTraceFile, TwoTrackersOnTheDefaultNameKeepEveryLine) {
    constexpr int kLines = 2000;
    for (Answer answer : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(answer == Answer::Yes ? "Yes" : "No");
        std::filesystem::remove("Tracker.txt");
        questions.answers = {answer};
        // Yes empties the file the first tracker has open: its header and first line go.
        std::string expected = answer == Answer::No ? kHeader + "CT- first 0\r\n" + kHeader : kHeader;
        expected += "CT- second 0\r\n";
        {
            tracing::CTracker first(services), second(services);
            first.CallTrace(u"first 0");  // creates the file: no question
            second.CallTrace(u"second 0");
            for (int i = 1; i < kLines; ++i) {
                const std::string n = std::to_string(i);
                first.CallTrace(U("first " + n));
                second.VarTrace(U("second " + n));
                expected += "CT- first " + n + "\r\nVT- second " + n + "\r\n";
            }
        }
        EXPECT_EQ(questions.asked.size(), answer == Answer::No ? 1u : 2u);
        EXPECT_EQ(dir.Read("Tracker.txt"), expected);
    }
}

TEST_F(SharedTraceFile, ADumpIntoTheOpenTraceFileStaysWhole) {
    tracing::CTracker tracker(services);
    tracker.CallTrace(u"before");
    {
        errors::CErr err(services);
        err.SetFilename(u"Tracker.txt");
        err.Log(&caller, u"Load", 53);
        err.Dump();
    }
    tracker.CallTrace(u"after");
    EXPECT_EQ(dir.Read("Tracker.txt"),
              kHeader + "CT- before\r\n" + DumpBlock(" 1) frmMain.Load -- 53 = File not found\r\n") + "CT- after\r\n");
}

TEST_F(SharedTraceFile, ALineAfterAnotherProgramCutTheFileLandsAtTheNewEnd) {
    tracing::CTracker tracker(services);
    for (int i = 0; i < 1000; ++i) tracker.CallTrace(u"filling the file");
    ASSERT_EQ(::truncate("Tracker.txt", 0), 0);
    tracker.CallTrace(u"after the rotation");
    EXPECT_EQ(dir.Read("Tracker.txt"), "CT- after the rotation\r\n");
}

// A tracker and dumps on a volume that fills up: the trace line the disk cut short is ended
// before the dump's block, and a block cut short is ended before the next dump's rule.
TEST_F(SharedTraceFile, LinesCutByAFullDiskAreEndedBeforeTheNextWriter) {
    SmallVolume volume(64 * 1024);
    if (!volume.mounted()) GTEST_SKIP() << volume.error();
    const TempFolder& disk = volume.dir();
    const std::u16string name = disk.U("Tracker.txt");
    auto room = [&] { return 4096 - disk.Read("Tracker.txt").size() % 4096; };  // left in the file's page
    auto dump = [&] {
        errors::CErr err(services);
        err.SetFilename(name);
        err.Log(&caller, u"Save", 61);
        err.Dump();
    };

    tracing::CTracker tracker(services);
    tracker.SetFilename(name);
    // A line that leaves 6 bytes in the page, then one that gets only those.
    const size_t first = (room() + 4096 - 6 - 6) % 4096;
    tracker.CallTrace(std::u16string(first, u'a'));
    volume.Fill();
    tracker.CallTrace(u"first cut");  // "CT- fi" goes out
    volume.Free();
    dump();
    // A line that leaves room for the block's rule and 3 bytes, then a dump while the disk is full.
    const size_t filler = (room() + 4096 - 45 - 6) % 4096;
    tracker.CallTrace(std::u16string(filler, u'b'));
    volume.Fill();
    dump();
    volume.Free();
    dump();
    tracker.CallTrace(u"end");

    const std::string block = DumpBlock(" 1) frmMain.Save -- 61 = Disk full\r\n");
    EXPECT_EQ(disk.Read("Tracker.txt"), kHeader + "CT- " + std::string(first, 'a') + "\r\nCT- fi\r\n" + block + "CT- " +
                                            std::string(filler, 'b') + "\r\n" + block.substr(0, 45) + "\r\n" + block +
                                            "CT- end\r\n");
}

}  // namespace
}  // namespace torvane::testing
