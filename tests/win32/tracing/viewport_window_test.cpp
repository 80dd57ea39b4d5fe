// The viewport as a real window: title, frame, controls, the switches and the close command.
// The window lives on this thread, so the test reads and clicks it here and pumps messages.
#include <gtest/gtest.h>

#include <array>

#include "platform/services.h"
#include "platform/shown_text.h"
#include "tracing/ctracker.h"
#include "win32_test_support.h"

namespace {

using namespace tracing_test;

class ViewportWindow : public ::testing::Test {
protected:
    void SetUp() override {
        path = scratch / L"viewport.txt";
        auto module = torvane::platform::DefaultAppInfo().Get().module_name;
        title = L"Tracking " + std::wstring(module.begin(), module.end());
    }

    static HWND Edit(HWND window, bool multi_line) {
        return FindChild(window, [multi_line](HWND child) {
            bool multi = GetWindowLongW(child, GWL_STYLE) & ES_MULTILINE;
            return lstrcmpiW(ClassName(child).c_str(), L"Edit") == 0 && multi == multi_line;
        });
    }
    static std::wstring LongText(HWND hwnd) {
        std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
        text.resize(static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
        return text;
    }
    static void Click(HWND button) {
        SendMessageW(button, BM_CLICK, 0, 0);
        PumpUntil([] { return true; }, 0);
    }

    TempFolder scratch;
    std::wstring path, title;
};

TEST_F(ViewportWindow, ShowsItsDesignAndFollowsTheTracker) {
    torvane::tracing::CTracker tracker(torvane::platform::DefaultServices());
    tracker.SetFilename(U16(path));
    tracker.SetViewPort(-1);
    HWND window = OwnWindow(title);
    ASSERT_NE(window, nullptr) << "no window titled Tracking + module name";
    EXPECT_TRUE(IsWindowVisible(window));

    LONG style = GetWindowLongW(window, GWL_STYLE);
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & WS_THICKFRAME);  // fixed single: cannot be sized
    // Off the task bar through an invisible owner window, with the ordinary title bar.
    const LONG ex_style = GetWindowLongW(window, GWL_EXSTYLE);
    EXPECT_FALSE(ex_style & (WS_EX_APPWINDOW | WS_EX_TOOLWINDOW));
    const HWND owner = GetWindow(window, GW_OWNER);
    ASSERT_NE(owner, nullptr);
    EXPECT_FALSE(IsWindowVisible(owner));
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

    // Placed at the nearest pixels of the design in twips (15 twips per pixel at 96 dpi).
    struct Placed {
        HWND control;
        const char* what;
        RECT expected;  // left, top, right, bottom in client pixels
    };
    const Placed placed[] = {
        {output, "txtOutPut", {15, 8, 15 + 363, 8 + 77}},
        {functions, "btnFunctionTrace", {74, 92, 74 + 99, 92 + 17}},
        {variables, "btnVariableTrace", {204, 92, 204 + 99, 92 + 17}},
        {name, "txtLogFileName", {96, 120, 96 + 277, 120 + 19}},
        {FindChildByText(window, L"Log File Name:"), "Label1", {14, 122, 14 + 93, 122 + 17}},
    };
    for (const auto& p : placed) {
        RECT r{};
        GetWindowRect(p.control, &r);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ((std::array{r.left, r.top, r.right, r.bottom}),
                  (std::array{p.expected.left, p.expected.top, p.expected.right, p.expected.bottom}))
            << p.what;
    }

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

    const std::wstring second = scratch / L"second.txt";
    tracker.SetFilename(U16(second));
    EXPECT_EQ(WindowText(name), second);
    // The switches act on the window only: the first file got every line.
    EXPECT_TRUE(ReadFileBytes(path).ends_with(
        "CT- Open\r\nVT- a = 1\r\nb = 2\r\nCT- held back\r\nVT- held back too\r\nCT- shown again\r\n"))
        << ReadFileBytes(path);

    tracker.Quit();
    EXPECT_EQ(tracker.ViewPort(), 0);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(ViewportWindow, CloseCommandMakesViewPortFalse) {
    torvane::tracing::CTracker tracker(torvane::platform::DefaultServices());
    tracker.SetFilename(U16(path));
    tracker.SetViewPort(-1);
    HWND window = OwnWindow(title);
    ASSERT_NE(window, nullptr);
    Click(FindChildByText(window, L"Tracing Functions"));

    PostMessageW(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return tracker.ViewPort() == 0; }));
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(window); }));
    tracker.CallTrace(u"to the file only");

    tracker.SetViewPort(-1);  // a new window, both switches on
    HWND again = OwnWindow(title);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(FindChildByText(again, L"Tracing Functions"), nullptr);
    EXPECT_NE(FindChildByText(again, L"Tracing Variables"), nullptr);
}

// Every line the switches let through is painted before CallTrace or VarTrace returns, with no
// message handled, however quickly the lines follow each other: nothing of the box is left to
// paint, and it holds the newest line. (scripts/screenshot-viewport-burst.sh checks the screen.)
TEST_F(ViewportWindow, EveryShownLineIsPaintedBeforeTheTraceCallReturns) {
    torvane::tracing::CTracker tracker(torvane::platform::DefaultServices());
    tracker.SetFilename(U16(path));
    tracker.SetViewPort(-1);
    HWND window = OwnWindow(title);
    ASSERT_NE(window, nullptr);
    HWND output = Edit(window, true);
    ASSERT_NE(output, nullptr);
    auto painted = [output] { return !GetUpdateRect(output, nullptr, FALSE); };
    ASSERT_TRUE(PumpUntil(painted));

    int unpainted = 0;
    for (int i = 0; i < 50; ++i) {
        const std::u16string text = u"line " + U16(std::to_wstring(i));
        if (i % 5 == 4) {
            tracker.VarTrace(text);
            EXPECT_EQ(WindowText(output), L"VT- " + std::wstring(text.begin(), text.end()));
        } else {
            tracker.CallTrace(text);
            EXPECT_EQ(WindowText(output), L"CT- " + std::wstring(text.begin(), text.end()));
        }
        unpainted += !painted();
    }
    EXPECT_EQ(unpainted, 0) << "lines left to paint when the call returned";

    Click(FindChildByText(window, L"Tracing Functions"));
    ASSERT_TRUE(PumpUntil(painted));
    tracker.CallTrace(u"held back");
    EXPECT_TRUE(painted()) << "a held-back line left something to paint";
    EXPECT_EQ(WindowText(output), L"VT- line 49");
}

// A long line does not hold the client's thread: CallTrace returns within a moment, the box
// shows the start of the line, and the file gets all of it.
TEST_F(ViewportWindow, LongLineShowsItsStartAtOnceAndReachesTheFileWhole) {
    torvane::tracing::CTracker tracker(torvane::platform::DefaultServices());
    tracker.SetFilename(U16(path));
    tracker.SetViewPort(-1);
    HWND window = OwnWindow(title);
    ASSERT_NE(window, nullptr);
    HWND output = Edit(window, true);
    ASSERT_NE(output, nullptr);
    std::string written;
    for (size_t length : {size_t{1} << 16, size_t{1} << 20}) {
        SCOPED_TRACE(length);
        std::u16string text;
        text.reserve(length);
        while (text.size() < length) text += u"abcdefghi ";
        text.resize(length);
        const ULONGLONG start = GetTickCount64();
        tracker.CallTrace(text);
        PumpUntil([] { return true; }, 0);
        EXPECT_LT(GetTickCount64() - start, 5000u) << "CallTrace held the thread";
        const std::u16string line = u"CT- " + text;
        const std::wstring shown = LongText(output);
        EXPECT_EQ(shown.size(), torvane::platform::kShownTextLimit);
        EXPECT_TRUE(shown == std::wstring(line.begin(), line.begin() + torvane::platform::kShownTextLimit));
        written += std::string(line.begin(), line.end()) + "\r\n";
    }
    tracker.Quit();
    const std::string file = ReadFileBytes(path);
    EXPECT_TRUE(file.size() >= written.size() && file.ends_with(written)) << "the file has " << file.size() << " bytes";
}

}  // namespace
