// Plays the user of the error dialog from a second thread: finds the window, reads its controls,
// presses keys and buttons. Windows only: serves tests of the core and of the DLL alike.
#pragma once
#include <windows.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/win32/window_dc.h"
#include "support/win32/window_finder.h"

namespace torvane::dialog_test {

struct ChildInfo {
    HWND hwnd = nullptr;
    std::wstring cls, text;
    RECT rect{};  // client coordinates of the parent, in pixels
    LONG style = 0, ex_style = 0;
    LOGFONTW font{};
    std::wstring realized_face;
    bool visible = false;
};

struct DialogInfo {
    HWND hwnd = nullptr;
    std::wstring caption;
    LONG style = 0, ex_style = 0;
    RECT window_rect{}, client_rect{};
    HWND owner = nullptr;
    bool owner_visible = false;
    bool top_level = false;                 // its own root, with no parent window
    int toolkit_windows = 0;                // top-level windows of the toolkit's class while it is shown
    std::vector<ChildInfo> edits, buttons;  // buttons in left-to-right order
    HWND focus = nullptr;
    bool left_open = false;  // the user's action did not close it: the driver had to
};

inline bool WaitUntil(const std::function<bool()>& done, int ms = 10000) {
    for (int waited = 0; waited < ms; waited += 10) {
        if (done()) return true;
        Sleep(10);
    }
    return done();
}

// A top-level window of this process with the dialog's title. Other test programs show theirs on
// the same display at the same time: their windows are never taken.
inline HWND FindDialog(bool visible_only = true) { return testing::OwnWindow(L"Error Dialog", visible_only); }

// Top-level windows of the toolkit's class in this process, hidden ones included.
inline int ToolkitWindowCount() {
    int count = 0;
    testing::FindTopWindow([&count](HWND hwnd) {
        if (testing::OwnedByThisProcess(hwnd) && testing::ClassName(hwnd) == L"TorvaneWindow") ++count;
        return false;
    });
    return count;
}

inline HWND FocusOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
    return info.hwndFocus;
}

inline ChildInfo ReadChild(HWND parent, HWND child) {
    ChildInfo c;
    c.hwnd = child;
    wchar_t buffer[512];
    GetClassNameW(child, buffer, 512);
    c.cls = buffer;
    const int length = GetWindowTextLengthW(child);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    GetWindowTextW(child, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    c.text = text;
    GetWindowRect(child, &c.rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&c.rect), 2);
    c.style = GetWindowLongW(child, GWL_STYLE);
    c.ex_style = GetWindowLongW(child, GWL_EXSTYLE);
    c.visible = IsWindowVisible(child) != FALSE;
    if (auto font = reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0))) {
        GetObjectW(font, sizeof c.font, &c.font);
        if (const torvane::testing::WindowDc dc(child); dc) {
            HGDIOBJ old = SelectObject(dc.Get(), font);
            wchar_t face[LF_FACESIZE] = {};
            GetTextFaceW(dc.Get(), LF_FACESIZE, face);
            c.realized_face = face;
            SelectObject(dc.Get(), old);
        }
    }
    return c;
}

inline DialogInfo ReadDialog(HWND hwnd) {
    DialogInfo d;
    d.hwnd = hwnd;
    wchar_t caption[256] = {};
    GetWindowTextW(hwnd, caption, 256);
    d.caption = caption;
    d.style = GetWindowLongW(hwnd, GWL_STYLE);
    d.ex_style = GetWindowLongW(hwnd, GWL_EXSTYLE);
    GetWindowRect(hwnd, &d.window_rect);
    GetClientRect(hwnd, &d.client_rect);
    d.owner = GetWindow(hwnd, GW_OWNER);
    d.owner_visible = d.owner && IsWindowVisible(d.owner);
    d.top_level = GetAncestor(hwnd, GA_ROOT) == hwnd && GetAncestor(hwnd, GA_PARENT) == GetDesktopWindow();
    d.toolkit_windows = ToolkitWindowCount();
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        ChildInfo c = ReadChild(hwnd, child);
        if (_wcsicmp(c.cls.c_str(), L"Edit") == 0) d.edits.push_back(c);
        if (_wcsicmp(c.cls.c_str(), L"Button") == 0) d.buttons.push_back(c);
    }
    std::sort(d.buttons.begin(), d.buttons.end(),
              [](const ChildInfo& a, const ChildInfo& b) { return a.rect.left < b.rect.left; });
    d.focus = FocusOf(hwnd);
    return d;
}

// The visible button with this caption, or null.
inline HWND ButtonNamed(const DialogInfo& d, const std::wstring& caption) {
    for (const auto& b : d.buttons)
        if (b.visible && b.text == caption) return b.hwnd;
    return nullptr;
}

// Runs `user` on a second thread once the dialog is visible and has its focus, while `show`
// runs the modal dialog on this thread. A user whose action leaves the window open gets it
// closed after the wait, so that a failing test cannot hang, and `left_open` says so.
inline std::optional<DialogInfo> WhileShown(const std::function<void()>& show,
                                            const std::function<void(const DialogInfo&)>& user) {
    std::optional<DialogInfo> seen;
    std::thread driver([&] {
        HWND hwnd = nullptr;
        if (!WaitUntil([&] { return (hwnd = FindDialog()) != nullptr; })) return;
        WaitUntil([&] { return FocusOf(hwnd) != nullptr; }, 2000);
        seen = ReadDialog(hwnd);
        user(*seen);
        if (!WaitUntil([&] { return !IsWindow(hwnd); })) {
            seen->left_open = true;
            PostMessageW(hwnd, WM_CLOSE, 0, 0);
        }
    });
    show();
    driver.join();
    return seen;
}

}  // namespace torvane::dialog_test
