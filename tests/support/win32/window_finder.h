// Finding windows from a test: top-level windows by a test of the caller's, or by title among a
// process's own (other test programs show their windows on the same display at the same time).
#pragma once
#include <windows.h>

#include <functional>
#include <string>

namespace torvane::testing {

using WindowTest = std::function<bool(HWND)>;

namespace detail {

struct WindowSearch {
    const WindowTest* test;
    HWND found;
};

// The system calls back through a stdcall function, which hands each window to the test until
// one matches.
inline BOOL CALLBACK TakeFirstMatch(HWND hwnd, LPARAM param) {
    auto* search = reinterpret_cast<WindowSearch*>(param);
    if ((*search->test)(hwnd)) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

}  // namespace detail

// The first top-level window that passes `test`, or null. A test that never passes visits them all.
inline HWND FindTopWindow(const WindowTest& test) {
    detail::WindowSearch search{&test, nullptr};
    EnumWindows(detail::TakeFirstMatch, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The first child window (at any depth) that passes `test`, or null.
inline HWND FindChild(HWND parent, const WindowTest& test) {
    detail::WindowSearch search{&test, nullptr};
    EnumChildWindows(parent, detail::TakeFirstMatch, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

inline std::wstring WindowText(HWND hwnd) {
    wchar_t buf[1024] = {};
    GetWindowTextW(hwnd, buf, 1024);
    return buf;
}

inline std::wstring ClassName(HWND hwnd) {
    wchar_t buf[64] = {};
    GetClassNameW(hwnd, buf, 64);
    return buf;
}

inline DWORD WindowProcess(HWND hwnd) {
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    return process;
}

inline bool OwnedByThisProcess(HWND hwnd) { return WindowProcess(hwnd) == GetCurrentProcessId(); }

// A top-level window of `process` with exactly this title (a visible one unless `visible_only`
// is false), or null.
inline HWND ProcessWindow(DWORD process, const std::wstring& title, bool visible_only = true) {
    return FindTopWindow([&](HWND hwnd) {
        return WindowProcess(hwnd) == process && (!visible_only || IsWindowVisible(hwnd)) && WindowText(hwnd) == title;
    });
}

// The same among this process's own windows.
inline HWND OwnWindow(const std::wstring& title, bool visible_only = true) {
    return ProcessWindow(GetCurrentProcessId(), title, visible_only);
}

}  // namespace torvane::testing
