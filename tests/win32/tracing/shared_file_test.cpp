// One trace file with several writers in one process, on the real Windows files: two trackers
// on the default name (the second answered No or Yes), a tracker and a dump, a truncation by
// another program; and a read-only trace file or log, which is never written.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "errors/cerr.h"
#include "errors/named_object.h"
#include "platform/services.h"
#include "tracing/ctracker.h"
#include "win32_test_support.h"

namespace {

using namespace tracing_test;

// The file with the date and time of every header line replaced by "<now>".
std::string WithoutTimes(std::string content) {
    const std::string module = Narrow(torvane::platform::DefaultAppInfo().Get().module_name);
    for (const std::string& lead : {"\r\n" + module + " - ", std::string("\r\nDate/Time: ")}) {
        for (size_t at = content.find(lead); at != std::string::npos; at = content.find(lead, at + 1)) {
            const size_t from = at + lead.size(), end = content.find("\r\n", from);
            content.replace(from, end - from, "<now>");
        }
    }
    return content;
}

std::string TraceHeader() {
    const std::string rule = "-----------------------------\r\n";
    return rule + Narrow(torvane::platform::DefaultAppInfo().Get().module_name) + " - <now>\r\n" + rule;
}

std::string DumpBlock(const std::string& entries) {
    const auto& info = torvane::platform::DefaultAppInfo().Get();
    const std::string rule = "----------------------------------------\r\n";
    return rule + "Date/Time: <now>\r\nTitle: " + Narrow(info.title) +
           "\r\nProduct Name: " + Narrow(info.product_name) + "\r\nExecutable: " + Narrow(info.folder) + "\\" +
           Narrow(info.module_name) + "\r\n" + rule + "\r\nBegin Dump:\r\n\r\n" + entries;
}

struct Caller final : torvane::errors::NamedObject {
    std::u16string Name() override { return u"frmMain"; }
};

// Presses `button` in this process's next overwrite question, from a thread of its own.
class Answers {
public:
    explicit Answers(int button, int count = 1)
        : thread_([this, button, count] {
              for (int i = 0; i < count; ++i) {
                  HWND box = WaitForOwnWindow(L"Log file exist");
                  if (!box) return;
                  PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                               reinterpret_cast<LPARAM>(GetDlgItem(box, button)));
                  ++answered_;
                  while (IsWindow(box)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
              }
          }) {}
    ~Answers() { Join(); }
    int Join() {
        if (thread_.joinable()) thread_.join();
        return answered_;
    }

private:
    std::atomic<int> answered_{0};
    std::thread thread_;
};

// Runs in a scratch folder of its own, so that the default names land there.
class SharedFile : public ::testing::Test {
protected:
    void SetUp() override {
        GetCurrentDirectoryW(MAX_PATH, previous_);
        SetCurrentDirectoryW((scratch / L"").c_str());
    }
    void TearDown() override { SetCurrentDirectoryW(previous_); }

    TempFolder scratch;

private:
    wchar_t previous_[MAX_PATH] = {};
};

TEST_F(SharedFile, TwoTrackersOnTheDefaultNameKeepEveryLine) {
    constexpr int kLines = 2000;
    for (int button : {IDNO, IDYES}) {
        SCOPED_TRACE(button == IDYES ? "Yes" : "No");
        DeleteFileW((scratch / L"Tracker.txt").c_str());
        // Yes empties the file the first tracker has open: its header and first line go.
        std::string expected = button == IDNO ? TraceHeader() + "CT- first 0\r\n" : "";
        expected += TraceHeader() + "CT- second 0\r\n";
        {
            torvane::tracing::CTracker first(torvane::platform::DefaultServices()),
                second(torvane::platform::DefaultServices());
            first.CallTrace(u"first 0");  // creates the file: no question
            Answers answer(button);
            second.CallTrace(u"second 0");
            EXPECT_EQ(answer.Join(), 1) << "no question about the open file";
            for (int i = 1; i < kLines; ++i) {
                const std::string n = std::to_string(i);
                first.CallTrace(u"first " + std::u16string(n.begin(), n.end()));
                second.VarTrace(u"second " + std::u16string(n.begin(), n.end()));
                expected += "CT- first " + n + "\r\nVT- second " + n + "\r\n";
            }
        }
        EXPECT_EQ(WithoutTimes(ReadFileBytes(scratch / L"Tracker.txt")), expected);
    }
}

TEST_F(SharedFile, ADumpIntoTheOpenTraceFileStaysWhole) {
    Caller caller;
    torvane::tracing::CTracker tracker(torvane::platform::DefaultServices());
    tracker.CallTrace(u"before");
    {
        torvane::errors::CErr err(torvane::platform::DefaultServices());
        err.SetFilename(u"Tracker.txt");
        err.Log(&caller, u"Load", 53);
        err.Dump();
    }
    tracker.CallTrace(u"after");
    EXPECT_EQ(
        WithoutTimes(ReadFileBytes(scratch / L"Tracker.txt")),
        TraceHeader() + "CT- before\r\n" + DumpBlock(" 1) frmMain.Load -- 53 = File not found\r\n") + "CT- after\r\n");
}

TEST_F(SharedFile, ALineAfterAnotherProgramCutTheFileLandsAtTheNewEnd) {
    torvane::tracing::CTracker tracker(torvane::platform::DefaultServices());
    for (int i = 0; i < 1000; ++i) tracker.CallTrace(u"filling the file");
    {
        const UniqueFileHandle other(CreateFileW((scratch / L"Tracker.txt").c_str(), GENERIC_WRITE,
                                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                                 nullptr));
        ASSERT_TRUE(other);
        EXPECT_TRUE(SetEndOfFile(other.Get()));  // at its start: the file is emptied, as a log rotation does
    }
    tracker.CallTrace(u"after the rotation");
    EXPECT_EQ(ReadFileBytes(scratch / L"Tracker.txt"), "CT- after the rotation\r\n");
}

// Windows refuses to write a read-only file: the question is asked, the opening fails, the
// next trace call asks again, and the file is kept.
TEST_F(SharedFile, AReadOnlyTraceFileIsAskedAboutAndNeverWritten) {
    const std::wstring path = scratch / L"Tracker.txt";
    WriteFileBytes(path, "keep\r\n");
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
    {
        torvane::tracing::CTracker tracker(torvane::platform::DefaultServices());
        Answers answers(IDYES, 2);
        tracker.CallTrace(u"lost");
        tracker.VarTrace(u"lost too");
        EXPECT_EQ(answers.Join(), 2) << "not asked again";
    }
    EXPECT_EQ(ReadFileBytes(path), "keep\r\n");
    {
        Answers answer(IDNO);
        torvane::tracing::CTracker tracker(torvane::platform::DefaultServices());
        tracker.SetFilename(u"Tracker.txt");
        EXPECT_EQ(answer.Join(), 1);
    }
    EXPECT_EQ(ReadFileBytes(path), "keep\r\n");
}

TEST_F(SharedFile, ADumpToAReadOnlyLogWritesNothingAndEmptiesTheStack) {
    const std::wstring path = scratch / L"Error.Log";
    WriteFileBytes(path, "keep\r\n");
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
    Caller caller;
    torvane::errors::CErr err(torvane::platform::DefaultServices());
    err.Log(&caller, u"Load", 53);
    err.Log(&caller, u"Save", 61);
    err.Dump();
    EXPECT_EQ(err.ErrorsLogged(), 0);
    EXPECT_EQ(ReadFileBytes(path), "keep\r\n");
}

}  // namespace
