// Whether the registry has a 32-bit and a 64-bit view: a 64-bit program, or a 32-bit one on a
// 64-bit system.
#pragma once
#include <windows.h>

namespace torvane::register_tool {

inline bool SystemHasTwoViews() {
#ifdef _WIN64
    return true;
#else
    BOOL wow64 = FALSE;
    return IsWow64Process(GetCurrentProcess(), &wow64) && wow64;
#endif
}

}  // namespace torvane::register_tool
