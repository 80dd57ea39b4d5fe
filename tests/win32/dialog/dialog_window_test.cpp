// The error dialog as a real window: its frame, controls, fonts, keyboard and buttons.
#include <gtest/gtest.h>

#include <atomic>

#include "common/error_codes.h"
#include "dialog_driver.h"
#include "errors/frm_err_dialog.h"
#include "support/fake_platform.h"

namespace torvane::dialog_test {
namespace {

class DialogWindow : public ::testing::Test {
protected:
    DialogWindow() { services.toolkit = platform::DefaultToolkit(); }

    // Shows the dialog and lets `user` act on it; returns what the window looked like.
    std::optional<DialogInfo> Run(int32_t code, int32_t set, const std::u16string& extra,
                                  const std::function<void(const DialogInfo&)>& user) {
        auto seen = WhileShown(
            [&] {
                errors::FrmErrDialog dialog(services, [this](int32_t status) { finished.push_back(status); });
                dialog.Start(code, static_cast<ErrorButtons>(set), extra);
            },
            user);
        EXPECT_FALSE(seen && seen->left_open) << "the dialog stayed open after the user's action";
        EXPECT_EQ(FindDialog(false), nullptr) << "the window outlived the dialog";
        EXPECT_EQ(ToolkitWindowCount(), 0) << "a window of the dialog was left behind";
        return seen;
    }

    testing::FakePlatform services;
    std::vector<int32_t> finished;
};

void Press(HWND button) { PostMessageW(button, BM_CLICK, 0, 0); }

TEST_F(DialogWindow, ShowsTheStoredDesignInPixels) {
    auto seen = Run(ERR_FileNotFound_s, AbortRetryIgnore, u"C:\\data.txt",
                    [](const DialogInfo& d) { Press(ButtonNamed(d, L"Ignore")); });
    ASSERT_TRUE(seen);
    const DialogInfo& d = *seen;
    EXPECT_EQ(d.caption, L"Error Dialog");

    // A fixed dialog frame: caption and system menu, no sizing border, no minimize or maximize.
    EXPECT_EQ(d.style & WS_CAPTION, WS_CAPTION);
    EXPECT_TRUE(d.style & WS_SYSMENU);
    EXPECT_FALSE(d.style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CHILD));
    EXPECT_TRUE(d.ex_style & WS_EX_DLGMODALFRAME);
    // A top-level window with no owner window, none of the toolkit's either; kept off the task
    // bar as a tool window, not an app window.
    EXPECT_EQ(d.owner, nullptr);
    EXPECT_TRUE(d.top_level);
    EXPECT_EQ(d.toolkit_windows, 1);
    EXPECT_TRUE(d.ex_style & WS_EX_TOOLWINDOW);
    EXPECT_FALSE(d.ex_style & WS_EX_APPWINDOW);

    EXPECT_EQ(d.client_rect.right, 500);   // 7500 twips
    EXPECT_EQ(d.client_rect.bottom, 205);  // 3075 twips
    const int centre_x = (d.window_rect.left + d.window_rect.right) / 2;
    const int centre_y = (d.window_rect.top + d.window_rect.bottom) / 2;
    EXPECT_NEAR(centre_x, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
    EXPECT_NEAR(centre_y, GetSystemMetrics(SM_CYSCREEN) / 2, 1);

    ASSERT_EQ(d.edits.size(), 1u);
    const ChildInfo& msg = d.edits[0];
    EXPECT_EQ(msg.text, L"File C:\\data.txt was not found.");
    EXPECT_EQ(msg.rect.left, 24);
    EXPECT_EQ(msg.rect.top, 14);
    EXPECT_EQ(msg.rect.right - msg.rect.left, 451);
    EXPECT_EQ(msg.rect.bottom - msg.rect.top, 141);
    EXPECT_TRUE(msg.style & ES_MULTILINE);
    EXPECT_TRUE(msg.style & ES_READONLY);
    EXPECT_FALSE(msg.style & (WS_VSCROLL | WS_HSCROLL | ES_AUTOHSCROLL));  // wraps, no scroll bars
    EXPECT_EQ(msg.font.lfHeight, -16);                                     // 12 point at 96 dpi
    EXPECT_EQ(msg.font.lfWeight, 400);
    EXPECT_STREQ(msg.font.lfFaceName, L"MS Sans Serif");

    std::vector<std::wstring> captions;
    for (const auto& b : d.buttons) {
        if (!b.visible) continue;
        captions.push_back(b.text);
        EXPECT_EQ(b.rect.top, 170);  // 2550 twips
        EXPECT_EQ(b.rect.right - b.rect.left, 79);
        EXPECT_EQ(b.rect.bottom - b.rect.top, 27);
        EXPECT_EQ(b.font.lfHeight, -13);  // 9.75 point
        EXPECT_EQ(b.font.lfWeight, 700);
        EXPECT_STREQ(b.font.lfFaceName, L"MS Sans Serif");
        EXPECT_FALSE(b.style & BS_DEFPUSHBUTTON);
    }
    EXPECT_EQ(captions, (std::vector<std::wstring>{L"Abort", L"Retry", L"Ignore"}));
    ASSERT_EQ(d.buttons.size(), 3u);
    EXPECT_EQ(d.buttons[0].rect.left, 130);  // 1955 twips on the nearest pixel
    EXPECT_EQ(d.buttons[1].rect.left, 210);
    EXPECT_EQ(d.buttons[2].rect.left, 290);
    // The test prefix has the face, so nothing is substituted.
    EXPECT_EQ(d.buttons[0].realized_face, L"MS Sans Serif");
    EXPECT_EQ(msg.realized_face, L"MS Sans Serif");
    EXPECT_EQ(finished, std::vector<int32_t>{STAT_Ignore});
}

// Every button of every set, pressed on the real window, reports the status of its caption.
TEST_F(DialogWindow, EachButtonReportsItsStatus) {
    struct Case {
        int32_t set;
        std::wstring caption;
        int32_t status;
        int left_px;
    } cases[] = {
        {OKOnly, L"OK", STAT_Ok, 210},
        {OKCancel, L"OK", STAT_Ok, 170},
        {OKCancel, L"Cancel", STAT_Cancel, 250},
        {AbortRetryIgnore, L"Abort", STAT_Abort, 130},
        {AbortRetryIgnore, L"Retry", STAT_Retry, 210},
        {AbortRetryIgnore, L"Ignore", STAT_Ignore, 290},
        {YesNoCancel, L"Yes", STAT_Yes, 130},
        {YesNoCancel, L"No", STAT_No, 210},
        {YesNoCancel, L"Cancel", STAT_Cancel, 290},
        {YesNo, L"Yes", STAT_Yes, 170},
        {YesNo, L"No", STAT_No, 250},
        {RetryCancel, L"Retry", STAT_Retry, 170},
        {RetryCancel, L"Cancel", STAT_Cancel, 250},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.set) + " " + std::string(c.caption.begin(), c.caption.end()));
        finished.clear();
        int left = -1;
        auto seen = Run(ERR_None, c.set, u"", [&](const DialogInfo& d) {
            HWND button = ButtonNamed(d, c.caption);
            ASSERT_NE(button, nullptr);
            RECT r;
            GetWindowRect(button, &r);
            MapWindowPoints(nullptr, d.hwnd, reinterpret_cast<POINT*>(&r), 2);
            left = r.left;
            Press(button);
        });
        ASSERT_TRUE(seen);
        EXPECT_EQ(left, c.left_px);
        EXPECT_EQ(finished, std::vector<int32_t>{c.status});
    }
}

TEST_F(DialogWindow, TheCloseCommandEndsTheDialogWithoutAStatus) {
    struct Case {
        const char* how;
        int32_t set;
        UINT message;
        WPARAM wparam;
    } cases[] = {
        {"WM_CLOSE", YesNoCancel, WM_CLOSE, 0},
        {"Alt+F4", OKOnly, WM_SYSCOMMAND, SC_CLOSE},
        {"no buttons", 6, WM_CLOSE, 0},
        {"negative set", -1, WM_SYSCOMMAND, SC_CLOSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        finished.clear();
        auto seen =
            Run(ERR_None, c.set, u"", [&](const DialogInfo& d) { PostMessageW(d.hwnd, c.message, c.wparam, 0); });
        ASSERT_TRUE(seen);
        EXPECT_TRUE(finished.empty());
        if (c.set == 6 || c.set == -1) {
            for (const auto& b : seen->buttons) EXPECT_FALSE(b.visible);
            ASSERT_EQ(seen->edits.size(), 1u);
            EXPECT_EQ(seen->edits[0].text, L"No Error was recorded");
        }
    }
}

// The keyboard focus needs the window to stay the active one, which another test program's
// window could take: these run alone (see CMakeLists.txt).
using DialogFocus = DialogWindow;

// The focus opens on the lowest tab position that can take it: element 0 when shown, else the
// message box.
TEST_F(DialogFocus, OpensOnTheFirstVisibleControl) {
    struct Case {
        int32_t set;
        const wchar_t* focused;  // caption of the button, or null for the message box
    } cases[] = {{OKOnly, L"OK"}, {AbortRetryIgnore, L"Abort"}, {YesNo, L"Yes"}, {6, nullptr}, {-1, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        auto seen = Run(ERR_None, c.set, u"", [](const DialogInfo& d) { PostMessageW(d.hwnd, WM_CLOSE, 0, 0); });
        ASSERT_TRUE(seen);
        ASSERT_EQ(seen->edits.size(), 1u);
        EXPECT_EQ(seen->focus, c.focused ? ButtonNamed(*seen, c.focused) : seen->edits[0].hwnd);
    }
}

// Tab goes button 0, message box, button 1, button 2 and round again. Enter presses the focused
// button; Escape presses none and, like Enter in the message box, leaves the window open.
TEST_F(DialogFocus, KeyboardFollowsTheTabOrder) {
    std::vector<HWND> visited;
    auto seen = Run(ERR_None, YesNoCancel, u"", [&](const DialogInfo& d) {
        auto key = [&](UINT vk) { PostMessageW(FocusOf(d.hwnd), WM_KEYDOWN, vk, 0); };
        // Posted keys are handled in order, so a Tab that has moved the focus shows that
        // every key before it has been handled too.
        auto tab = [&] {
            HWND before = FocusOf(d.hwnd);
            key(VK_TAB);
            WaitUntil([&] { return FocusOf(d.hwnd) != before; }, 2000);
            return FocusOf(d.hwnd);
        };
        visited.push_back(d.focus);
        for (int i = 0; i < 4; ++i) visited.push_back(tab());
        key(VK_ESCAPE);  // on "Yes"
        tab();
        key(VK_ESCAPE);  // in the message box
        key(VK_RETURN);
        tab();
        key(VK_RETURN);  // on "No"
    });
    ASSERT_TRUE(seen);
    const DialogInfo& d = *seen;
    ASSERT_EQ(d.buttons.size(), 3u);
    ASSERT_EQ(d.edits.size(), 1u);
    EXPECT_EQ(visited, (std::vector<HWND>{d.buttons[0].hwnd, d.edits[0].hwnd, d.buttons[1].hwnd, d.buttons[2].hwnd,
                                          d.buttons[0].hwnd}));
    EXPECT_EQ(finished, std::vector<int32_t>{STAT_No});
}

std::atomic<int> client_ticks{0};
void CALLBACK CountClientTick(HWND, UINT, UINT_PTR, DWORD) { ++client_ticks; }

// While the window is shown the thread goes on dispatching the client's messages: a timer of
// the client's fires, and the call returns once the button has closed the window.
TEST_F(DialogWindow, TheClientsMessagesAreDispatchedWhileItIsShown) {
    client_ticks = 0;
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, &CountClientTick);
    ASSERT_NE(timer, 0u);
    int ticks_seen = 0;
    auto seen = Run(ERR_None, OKOnly, u"", [&](const DialogInfo& d) {
        WaitUntil([] { return client_ticks >= 3; }, 5000);
        ticks_seen = client_ticks;
        Press(ButtonNamed(d, L"OK"));
    });
    KillTimer(nullptr, timer);
    ASSERT_TRUE(seen);
    EXPECT_GE(ticks_seen, 3);
    EXPECT_EQ(finished, std::vector<int32_t>{STAT_Ok});
}

TEST_F(DialogWindow, LongAndMultiLineMessagesStayInsideTheBox) {
    std::u16string long_text;
    for (int i = 0; i < 40; ++i) long_text += u"word ";
    auto seen = Run(ERR_System_s, OKOnly, long_text + u"\nsecond line", [](const DialogInfo& d) {
        ASSERT_EQ(d.edits.size(), 1u);
        HWND box = d.edits[0].hwnd;
        EXPECT_GE(SendMessageW(box, EM_GETLINECOUNT, 0, 0), 3);  // wrapped, and the break shown
        Press(ButtonNamed(d, L"OK"));
    });
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->edits[0].rect.bottom - seen->edits[0].rect.top, 141);
    EXPECT_EQ(finished, std::vector<int32_t>{STAT_Ok});
}

TEST_F(DialogWindow, ASecondDialogStartsFromTheStoredDesign) {
    Run(ERR_None, AbortRetryIgnore, u"", [](const DialogInfo& d) { Press(ButtonNamed(d, L"Abort")); });
    auto seen = Run(ERR_None, OKOnly, u"", [](const DialogInfo& d) { Press(ButtonNamed(d, L"OK")); });
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->buttons.size(), 1u);
    EXPECT_EQ(finished, (std::vector<int32_t>{STAT_Abort, STAT_Ok}));
}

}  // namespace
}  // namespace torvane::dialog_test
