// What the Windows timing programs share: the performance-counter clock, the message pump, UTF-16 names.
#pragma once
#include <windows.h>

#include <string>

namespace torvane::bench {

inline double Now() {
    static const LARGE_INTEGER frequency = [] {
        LARGE_INTEGER v;
        QueryPerformanceFrequency(&v);
        return v;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return double(t.QuadPart) / double(frequency.QuadPart);
}

// Handles every message waiting for this thread.
inline void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

inline std::u16string U16(const std::wstring& s) { return {s.begin(), s.end()}; }

}  // namespace torvane::bench
