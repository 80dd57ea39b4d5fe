// The viewport as a real window: title, frame, controls, the switches and the close command.
// The window lives on this thread, so the test reads and clicks it here and pumps messages.
#include <gtest/gtest.h>

#include "platform/services.h"
#include "tracing/ctracker.h"
#include "win32_test_support.h"

namespace {

using namespace tracing_test;

class ViewportWindow : public ::testing::Test {
protected:
    void SetUp() override {
        path = TempPath(L"torvane-viewport-test.txt");
        DeleteFileW(path.c_str());
        auto module = torvane::platform::DefaultAppInfo().Get().module_name;
        title = L"Tracking " + std::wstring(module.begin(), module.end());
    }
    void TearDown() override { DeleteFileW(path.c_str()); }

    HWND Edit(HWND window, bool multi_line) const {
        struct Search {
            bool multi;
            HWND found;
        } s{multi_line, nullptr};
        EnumChildWindows(
            window,
            [](HWND child, LPARAM p) -> BOOL {
                auto* s = reinterpret_cast<Search*>(p);
                wchar_t cls[32] = {};
                GetClassNameW(child, cls, 32);
                bool multi = GetWindowLongW(child, GWL_STYLE) & ES_MULTILINE;
                if (lstrcmpiW(cls, L"Edit") == 0 && multi == s->multi) {
                    s->found = child;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&s));
        return s.found;
    }
    static void Click(HWND button) {
        SendMessageW(button, BM_CLICK, 0, 0);
        PumpUntil([] { return true; }, 0);
    }

    std::wstring path, title;
};

TEST_F(ViewportWindow, ShowsItsDesignAndFollowsTheTracker) {
    torvane::tracing::CTracker tracker;
    tracker.SetFilename(U16(path));
    tracker.SetViewPort(-1);
    HWND window = FindWindowW(nullptr, title.c_str());
    ASSERT_NE(window, nullptr) << "no window titled Tracking + module name";
    EXPECT_TRUE(IsWindowVisible(window));

    LONG style = GetWindowLongW(window, GWL_STYLE);
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & WS_THICKFRAME);  // fixed single: cannot be sized
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right - client.left, 394);
    EXPECT_EQ(client.bottom - client.top, 144);

    HWND functions = FindChildByText(window, L"Tracing Functions");
    HWND variables = FindChildByText(window, L"Tracing Variables");
    ASSERT_NE(functions, nullptr);
    ASSERT_NE(variables, nullptr);
    EXPECT_NE(FindChildByText(window, L"Log File Name:"), nullptr);
    HWND output = Edit(window, true);
    HWND name = Edit(window, false);
    ASSERT_NE(output, nullptr);
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(GetWindowLongW(output, GWL_STYLE) & ES_READONLY);
    EXPECT_TRUE(GetWindowLongW(output, GWL_STYLE) & WS_VSCROLL);
    EXPECT_TRUE(GetWindowLongW(name, GWL_STYLE) & ES_READONLY);
    EXPECT_EQ(WindowText(output), L"");
    EXPECT_EQ(WindowText(name), path);

    tracker.CallTrace(u"Open");
    EXPECT_EQ(WindowText(output), L"CT- Open");
    tracker.VarTrace(u"a = 1\r\nb = 2");
    EXPECT_EQ(WindowText(output), L"VT- a = 1\r\nb = 2");
    EXPECT_EQ(SendMessageW(output, EM_GETLINECOUNT, 0, 0), 2);

    Click(functions);
    EXPECT_EQ(WindowText(functions), L"Function Trace");
    tracker.CallTrace(u"held back");
    EXPECT_EQ(WindowText(output), L"VT- a = 1\r\nb = 2");
    Click(variables);
    EXPECT_EQ(WindowText(variables), L"Variable Trace");
    tracker.VarTrace(u"held back too");
    EXPECT_EQ(WindowText(output), L"VT- a = 1\r\nb = 2");
    Click(functions);
    EXPECT_EQ(WindowText(functions), L"Tracing Functions");
    tracker.CallTrace(u"shown again");
    EXPECT_EQ(WindowText(output), L"CT- shown again");

    const std::wstring second = path + L".2";
    tracker.SetFilename(U16(second));
    EXPECT_EQ(WindowText(name), second);
    DeleteFileW(second.c_str());

    tracker.Quit();
    EXPECT_EQ(tracker.ViewPort(), 0);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(ViewportWindow, CloseCommandMakesViewPortFalse) {
    torvane::tracing::CTracker tracker;
    tracker.SetFilename(U16(path));
    tracker.SetViewPort(-1);
    HWND window = FindWindowW(nullptr, title.c_str());
    ASSERT_NE(window, nullptr);
    Click(FindChildByText(window, L"Tracing Functions"));

    PostMessageW(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return tracker.ViewPort() == 0; }));
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(window); }));
    tracker.CallTrace(u"to the file only");

    tracker.SetViewPort(-1);  // a new window, both switches on
    HWND again = FindWindowW(nullptr, title.c_str());
    ASSERT_NE(again, nullptr);
    EXPECT_NE(FindChildByText(again, L"Tracing Functions"), nullptr);
    EXPECT_NE(FindChildByText(again, L"Tracing Variables"), nullptr);
}

}  // namespace
