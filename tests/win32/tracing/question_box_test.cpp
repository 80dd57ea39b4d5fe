// The overwrite question on a real message box, answered by a second thread.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/services.h"
#include "tracing/ctracker.h"
#include "win32_test_support.h"

namespace {

using namespace tracing_test;

struct Seen {
    std::wstring text;
    bool has_yes = false, has_no = false;
    LONG_PTR style = 0;
    int default_id = 0;
};

// Waits for the question, notes what it shows and presses `button`.
std::thread Answer(int button, Seen& seen, std::atomic<bool>& answered) {
    return std::thread([button, &seen, &answered] {
        HWND box = WaitForWindow(L"Log file exist");
        if (!box) return;
        HWND yes = GetDlgItem(box, IDYES);
        HWND no = GetDlgItem(box, IDNO);
        seen.has_yes = yes && WindowText(yes).find(L"Yes") != std::wstring::npos;
        seen.has_no = no && WindowText(no).find(L"No") != std::wstring::npos;
        EnumChildWindows(
            box,
            [](HWND child, LPARAM p) -> BOOL {
                wchar_t cls[32] = {};
                GetClassNameW(child, cls, 32);
                auto text = WindowText(child);
                if (lstrcmpiW(cls, L"Static") == 0 && text.size() > 10) *reinterpret_cast<std::wstring*>(p) = text;
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&seen.text));
        seen.style = GetWindowLongPtrW(box, GWL_EXSTYLE);
        LRESULT def = SendMessageW(box, DM_GETDEFID, 0, 0);
        if (HIWORD(def) == DC_HASDEFID) seen.default_id = LOWORD(def);
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(box, button)));
        answered = true;
    });
}

TEST(TrackerQuestionBox, YesOverwritesAndNoAppends) {
    struct Case {
        int button;
        bool keeps_old;
    };
    const Case cases[] = {{IDYES, false}, {IDNO, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button == IDYES ? "Yes" : "No");
        const std::wstring path = TempPath(L"torvane-question-test.txt");
        WriteFileBytes(path, "old content\r\n");
        Seen seen;
        std::atomic<bool> answered{false};
        std::thread driver = Answer(c.button, seen, answered);
        {
            torvane::tracing::CTracker tracker;
            tracker.SetFilename(U16(path));  // asks at once, since the file exists
            tracker.CallTrace(u"After the question");
        }
        driver.join();
        ASSERT_TRUE(answered) << "no question box appeared";
        EXPECT_EQ(seen.text, L"Log file already exist. Should it be overwritten?");
        EXPECT_TRUE(seen.has_yes);
        EXPECT_TRUE(seen.has_no);
        EXPECT_EQ(seen.default_id, IDYES);
        EXPECT_TRUE(seen.style & WS_EX_TOPMOST);  // system modal: stays above other windows

        std::string content = ReadFileBytes(path);
        EXPECT_EQ(content.rfind("old content\r\n", 0) == 0, c.keeps_old) << content;
        EXPECT_NE(content.find("-----------------------------\r\n"), std::string::npos);
        EXPECT_TRUE(content.ends_with("-----------------------------\r\nCT- After the question\r\n")) << content;
        DeleteFileW(path.c_str());
    }
}

TEST(TrackerQuestionBox, NewFileAsksNothing) {
    const std::wstring path = TempPath(L"torvane-question-new.txt");
    DeleteFileW(path.c_str());
    {
        torvane::tracing::CTracker tracker;
        tracker.SetFilename(U16(path));
        tracker.VarTrace(u"x = 1");
    }
    EXPECT_EQ(FindWindowW(nullptr, L"Log file exist"), nullptr);
    const auto module = torvane::platform::DefaultAppInfo().Get().module_name;
    std::string header_name(module.begin(), module.end());
    std::string content = ReadFileBytes(path);
    EXPECT_EQ(content.rfind("-----------------------------\r\n" + header_name + " - ", 0), 0u) << content;
    EXPECT_TRUE(content.ends_with("\r\n-----------------------------\r\nVT- x = 1\r\n")) << content;
    DeleteFileW(path.c_str());
}

}  // namespace
