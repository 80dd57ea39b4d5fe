// What the Windows timing programs share: the performance-counter clock, the message pump, UTF-16
// names (tests/support's U16).
#pragma once
#include <windows.h>

#include "support/win32/u16.h"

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

using torvane::testing::U16;

}  // namespace torvane::bench
