// The clock of the Windows timing programs: seconds from the performance counter.
#pragma once
#include <windows.h>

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

}  // namespace torvane::bench
