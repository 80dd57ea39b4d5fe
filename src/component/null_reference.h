// Entry points take their GUIDs by reference, but a C client passes a pointer and may pass
// NULL. The address is hidden from the optimizer, which may otherwise assume a reference is
// never null and drop the test.
#pragma once
#include <windows.h>

namespace torvane::component {

inline bool IsNullReference(const GUID& g) noexcept {
    const GUID* p = &g;
    __asm__("" : "+r"(p));
    return p == nullptr;
}

}  // namespace torvane::component
