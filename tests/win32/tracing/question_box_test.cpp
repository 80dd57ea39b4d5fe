// The overwrite question on a real message box, answered by a second thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/file_number_pool.h"
#include "platform/services.h"
#include "tracing/ctracker.h"
#include "win32_test_support.h"

namespace {

using namespace tracing_test;

const char kRule[] = "-----------------------------\r\n";

struct Seen {
    std::wstring text;
    bool has_yes = false, has_no = false, yes_first = false, question_icon = false;
    LONG_PTR ex_style = 0;
    int default_id = 0;
};

// Waits for this process's question, notes what it shows and presses `button`.
std::thread Answer(int button, Seen& seen, std::atomic<bool>& answered) {
    return std::thread([button, &seen, &answered] {
        HWND box = WaitForOwnWindow(L"Log file exist");
        if (!box) return;
        HWND yes = GetDlgItem(box, IDYES);
        HWND no = GetDlgItem(box, IDNO);
        seen.has_yes = yes && WindowText(yes).find(L"Yes") != std::wstring::npos;
        seen.has_no = no && WindowText(no).find(L"No") != std::wstring::npos;
        if (yes && no) {
            RECT y{}, n{};
            GetWindowRect(yes, &y);
            GetWindowRect(no, &n);
            seen.yes_first = y.left < n.left;
        }
        HWND text = FindChild(box, [](HWND child) {
            return lstrcmpiW(ClassName(child).c_str(), L"Static") == 0 && !WindowText(child).empty();
        });
        if (text) seen.text = WindowText(text);
        HWND icon = FindChild(box, [](HWND child) {
            return lstrcmpiW(ClassName(child).c_str(), L"Static") == 0 &&
                   (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
        });
        seen.question_icon =
            icon && reinterpret_cast<HICON>(SendMessageW(icon, STM_GETICON, 0, 0)) == LoadIconW(nullptr, IDI_QUESTION);
        seen.ex_style = GetWindowLongPtrW(box, GWL_EXSTYLE);
        // The default button is the one drawn as default (DM_GETDEFID under Wine reports IDOK).
        for (int id : {IDYES, IDNO})
            if (HWND b = GetDlgItem(box, id); b && (GetWindowLongW(b, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
                seen.default_id = id;
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(box, button)));
        answered = true;
    });
}

// Watches for a question that must not come. Should one appear, the calling thread is stuck in
// it: the watcher notes it and presses No, so the test fails at once instead of timing out.
class UnexpectedQuestion {
public:
    UnexpectedQuestion()
        : watcher_([this] {
              const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
              while (!stop_ && std::chrono::steady_clock::now() < end) {
                  if (HWND box = OwnWindow(L"Log file exist")) {
                      appeared_ = true;
                      PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED),
                                   reinterpret_cast<LPARAM>(GetDlgItem(box, IDNO)));
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
              }
          }) {}
    ~UnexpectedQuestion() { Stop(); }
    UnexpectedQuestion(const UnexpectedQuestion&) = delete;
    UnexpectedQuestion& operator=(const UnexpectedQuestion&) = delete;

    // Call once the watched calls have returned: a question they asked was visible until answered.
    bool Appeared() {
        Stop();
        return appeared_;
    }

private:
    void Stop() {
        stop_ = true;
        if (watcher_.joinable()) watcher_.join();
    }

    std::atomic<bool> stop_{false}, appeared_{false};
    std::thread watcher_;  // declared last: starts once the flags exist
};

TEST(TrackerQuestionBox, YesOverwritesAndNoAppends) {
    struct Case {
        int button;
        bool keeps_old;
    };
    const Case cases[] = {{IDYES, false}, {IDNO, true}};
    TempFolder scratch;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button == IDYES ? "Yes" : "No");
        const std::wstring path = scratch / (c.button == IDYES ? L"yes.txt" : L"no.txt");
        WriteFileBytes(path, "old content\r\n");
        Seen seen;
        std::atomic<bool> answered{false};
        std::thread driver = Answer(c.button, seen, answered);
        {
            torvane::tracing::CTracker tracker(torvane::platform::DefaultServices());
            tracker.SetFilename(U16(path));  // asks at once, since the file exists
            tracker.CallTrace(u"After the question");
        }
        driver.join();
        ASSERT_TRUE(answered) << "no question box appeared";
        EXPECT_EQ(seen.text, L"Log file already exist. Should it be overwritten?");
        EXPECT_TRUE(seen.has_yes);
        EXPECT_TRUE(seen.has_no);
        EXPECT_TRUE(seen.yes_first);
        EXPECT_TRUE(seen.question_icon);
        EXPECT_EQ(seen.default_id, IDYES);
        EXPECT_TRUE(seen.ex_style & WS_EX_TOPMOST);  // system modal: stays above other windows

        std::string content = ReadFileBytes(path);
        EXPECT_EQ(content.rfind("old content\r\n", 0) == 0, c.keeps_old) << content;
        EXPECT_EQ(content.find(kRule), c.keeps_old ? 13u : 0u) << content;
        EXPECT_TRUE(content.ends_with(std::string(kRule) + "CT- After the question\r\n")) << content;
    }
}

TEST(TrackerQuestionBox, NewFileAsksNothing) {
    TempFolder scratch;
    const std::wstring path = scratch / L"new.txt";
    UnexpectedQuestion question;
    {
        torvane::tracing::CTracker tracker(torvane::platform::DefaultServices());
        tracker.SetFilename(U16(path));
        tracker.VarTrace(u"x = 1");
    }
    EXPECT_FALSE(question.Appeared()) << "a question about a new file";
    const auto module = torvane::platform::DefaultAppInfo().Get().module_name;
    std::string header_name(module.begin(), module.end());
    std::string content = ReadFileBytes(path);
    EXPECT_EQ(content.rfind(kRule + header_name + " - ", 0), 0u) << content;
    EXPECT_TRUE(content.ends_with("\r\n" + std::string(kRule) + "VT- x = 1\r\n")) << content;
}

// A file held open without write sharing cannot be opened: the question is asked, the line is
// lost, and every later trace call asks again until the file can be opened.
TEST(TrackerQuestionBox, UnopenableFileIsAskedAgainOnTheNextCall) {
    TempFolder scratch;
    const std::wstring path = scratch / L"locked.txt";
    WriteFileBytes(path, "locked\r\n");
    UniqueFileHandle holder(
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(holder);

    torvane::tracing::CTracker tracker(torvane::platform::DefaultServices());
    struct Step {
        const char16_t* line;  // null: the Filename assignment
        int button;
        bool release_first;
    };
    const Step steps[] = {{nullptr, IDYES, false}, {u"lost", IDYES, false}, {u"kept", IDNO, true}};
    for (const auto& step : steps) {
        if (step.release_first) holder.Reset();
        Seen seen;
        std::atomic<bool> answered{false};
        std::thread driver = Answer(step.button, seen, answered);
        if (step.line)
            tracker.CallTrace(step.line);
        else
            tracker.SetFilename(U16(path));
        driver.join();
        EXPECT_TRUE(answered) << "no question for " << (step.line ? "a trace call" : "the assignment");
    }
    std::string content = ReadFileBytes(path);
    EXPECT_EQ(content.rfind("locked\r\n", 0), 0u) << content;
    EXPECT_EQ(content.find("lost"), std::string::npos) << content;
    EXPECT_TRUE(content.ends_with(std::string(kRule) + "CT- kept\r\n")) << content;
}

// The question box runs the thread's messages: a client's timer that traces while it is open
// gets a question of its own and opens the file; the waiting assignment then opens no second one.
torvane::tracing::CTracker* g_timer_tracker = nullptr;

void CALLBACK TraceFromTimer(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    if (g_timer_tracker) g_timer_tracker->CallTrace(u"from the timer");
}

TEST(TrackerQuestionBox, TimerTracingDuringTheQuestionOpensOneFile) {
    TempFolder scratch;
    const std::wstring path = scratch / L"timer.txt";
    WriteFileBytes(path, "old\r\n");
    auto& pool = static_cast<torvane::platform::FileNumberPool&>(torvane::platform::DefaultTextFiles());
    const int open_before = pool.OpenCount();

    std::atomic<int> most_boxes{0};
    std::thread driver([&most_boxes] {
        // Both questions, the assignment's and the timer's, are answered No once both are up.
        std::vector<HWND> boxes;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) {
            boxes.clear();
            WindowTest test = [&boxes](HWND hwnd) {
                if (OwnedByThisProcess(hwnd) && IsWindowVisible(hwnd) && WindowText(hwnd) == L"Log file exist")
                    boxes.push_back(hwnd);
                return false;
            };
            FindTopWindow(test);
            if (boxes.size() >= 2) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        most_boxes = static_cast<int>(boxes.size());
        for (HWND box : boxes)
            PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(box, IDNO)));
    });
    {
        torvane::tracing::CTracker tracker(torvane::platform::DefaultServices());
        g_timer_tracker = &tracker;
        SetTimer(nullptr, 0, 50, TraceFromTimer);
        tracker.SetFilename(U16(path));  // asks, since the file exists; the timer fires meanwhile
        g_timer_tracker = nullptr;
        tracker.CallTrace(u"after");
        EXPECT_EQ(pool.OpenCount() - open_before, 1);
    }
    driver.join();
    EXPECT_EQ(most_boxes, 2) << "the timer did not trace while the question was open";
    EXPECT_EQ(pool.OpenCount(), open_before);

    const std::string content = ReadFileBytes(path);
    EXPECT_EQ(content.rfind("old\r\n" + std::string(kRule), 0), 0u) << content;
    EXPECT_TRUE(content.ends_with(std::string(kRule) + "CT- from the timer\r\nCT- after\r\n")) << content;
    size_t rules = 0;
    for (size_t at = content.find(kRule); at != std::string::npos; at = content.find(kRule, at + 1)) ++rules;
    EXPECT_EQ(rules, 2u) << "one header only: " << content;
}

// Hidden and system files and folders are no ordinary files: nothing is asked about them, and
// what is there is kept (Windows refuses to replace a hidden or system file).
void ExpectNotAskedAndKept(const wchar_t* name, DWORD attributes) {  // attributes 0: a folder
    SCOPED_TRACE(Narrow(name));
    TempFolder scratch;
    const std::wstring path = scratch / name;
    if (attributes) {
        WriteFileBytes(path, "keep\r\n");
        ASSERT_TRUE(SetFileAttributesW(path.c_str(), attributes));
    } else {
        ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr));
    }
    {
        UnexpectedQuestion question;
        torvane::tracing::CTracker tracker(torvane::platform::DefaultServices());
        tracker.SetFilename(U16(path));
        tracker.CallTrace(u"not written");
        EXPECT_FALSE(question.Appeared()) << "a question about what is no ordinary file";
    }
    if (attributes)
        EXPECT_EQ(ReadFileBytes(path), "keep\r\n");
    else
        EXPECT_TRUE(GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    if (!attributes) RemoveDirectoryW(path.c_str());
}

TEST(TrackerQuestionBox, FolderOfTheNameIsNotAskedAbout) { ExpectNotAskedAndKept(L"folder.txt", 0); }

// Wine's CreateFile replaces hidden and system files that Windows refuses to replace: the file
// layer refuses them itself.
TEST(TrackerQuestionBox, HiddenOrSystemFileIsNotAskedAboutAndKept) {
    ExpectNotAskedAndKept(L"hidden.txt", FILE_ATTRIBUTE_HIDDEN);
    ExpectNotAskedAndKept(L"system.txt", FILE_ATTRIBUTE_SYSTEM);
}

// A device is no file: nothing is asked about it, nothing is opened (no line goes to the port),
// and the trace calls go on as for any file that cannot be opened. So it is with a name that the
// system would take for a pattern of an existing file (report.tx> for report.txt).
TEST(TrackerQuestionBox, DeviceNameIsNotAskedAboutAndNotOpened) {
    auto& pool = static_cast<torvane::platform::FileNumberPool&>(torvane::platform::DefaultTextFiles());
    const int open_before = pool.OpenCount();
    TempFolder scratch;
    WriteFileBytes(scratch / L"report.txt", "keep\r\n");
    for (const std::wstring& name : {std::wstring(L"COM1"), std::wstring(L"NUL"), scratch / L"CON.txt",
                                     std::wstring(L"\\\\.\\COM1"), scratch / L"report.tx>"}) {
        SCOPED_TRACE(Narrow(name));
        UnexpectedQuestion question;
        torvane::tracing::CTracker tracker(torvane::platform::DefaultServices());
        EXPECT_NO_THROW(tracker.SetFilename(U16(name)));
        tracker.CallTrace(u"not written");
        tracker.VarTrace(u"x = 1");
        EXPECT_EQ(pool.OpenCount(), open_before);
        EXPECT_FALSE(question.Appeared()) << "a question about a device";
    }
    EXPECT_EQ(ReadFileBytes(scratch / L"report.txt"), "keep\r\n");
}

// The existence test and the opening see a file whose name is not ASCII, outside the BMP too.
TEST(TrackerQuestionBox, ExistingFileWithANameBeyondAsciiIsAskedAbout) {
    TempFolder scratch;
    const std::wstring path = scratch / L"Jos\u00e9 \u65e5\u5fd7 \U0001F600.log";
    WriteFileBytes(path, "old\r\n");
    ASSERT_EQ(ReadFileBytes(path), "old\r\n") << "no such file name here: the session needs a UTF-8 locale";
    Seen seen;
    std::atomic<bool> answered{false};
    std::thread driver = Answer(IDNO, seen, answered);
    {
        torvane::tracing::CTracker tracker(torvane::platform::DefaultServices());
        tracker.SetFilename(U16(path));
        tracker.CallTrace(u"after");
    }
    driver.join();
    EXPECT_TRUE(answered) << "no question about an existing file";
    const std::string content = ReadFileBytes(path);
    EXPECT_EQ(content.rfind("old\r\n" + std::string(kRule), 0), 0u) << content;
    EXPECT_TRUE(content.ends_with(std::string(kRule) + "CT- after\r\n")) << content;
}

}  // namespace
