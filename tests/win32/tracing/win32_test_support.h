// Small helpers for the tracer's Windows tests: reading files back,
// pumping the calling thread's messages, and waiting for windows of this process.
#pragma once
#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/win32/owners.h"
#include "support/narrow.h"
#include "support/temp_folder.h"
#include "support/win32/u16.h"
#include "support/win32/window_finder.h"

namespace tracing_test {

using torvane::platform::win32::UniqueFileHandle;
using torvane::testing::ClassName;
using torvane::testing::FindChild;
using torvane::testing::FindTopWindow;
using torvane::testing::Narrow;
using torvane::testing::OwnedByThisProcess;
using torvane::testing::OwnWindow;
using torvane::testing::TempFolder;
using torvane::testing::U16;
using torvane::testing::WindowTest;
using torvane::testing::WindowText;

inline std::string ReadFileBytes(const std::wstring& path) {
    std::string out;
    const UniqueFileHandle h(CreateFileW(path.c_str(), GENERIC_READ,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                         0, nullptr));
    if (!h) return "<none>";
    char buf[4096];
    DWORD got = 0;
    while (ReadFile(h.Get(), buf, sizeof buf, &got, nullptr) && got) out.append(buf, got);
    return out;
}

inline void WriteFileBytes(const std::wstring& path, const std::string& bytes) {
    const UniqueFileHandle h(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD put = 0;
    if (h) WriteFile(h.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr);
}

// Dispatches this thread's messages until `done` holds or the time is up.
inline bool PumpUntil(const std::function<bool()>& done, int milliseconds = 5000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!done()) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// The same, waited for up to `milliseconds` (for a driver thread while the window is made).
inline HWND WaitForOwnWindow(const std::wstring& title, int milliseconds = 10000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        if (HWND hwnd = OwnWindow(title)) return hwnd;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return nullptr;
}

// The child window whose text is `text` (a button or label caption), or null.
inline HWND FindChildByText(HWND parent, const std::wstring& text) {
    return FindChild(parent, [&](HWND child) { return WindowText(child) == text; });
}

}  // namespace tracing_test
