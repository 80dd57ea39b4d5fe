// The Windows systems the library is built for, one per row of architectures.h (written from
// cmake/architectures.txt): the type library's SYSKIND and entry sizes, the registry's name for
// each, and its registry view. A 64-bit Windows keeps a separate view of most of
// HKEY_CLASSES_ROOT for 32-bit programs, so the two builds register side by side.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <cstddef>
#include <cwchar>
#include <iterator>

#include "architectures.h"

namespace torvane::component {

struct TargetSystem {
    SYSKIND syskind;
    const wchar_t* key;  // the type library's path key below its locale: "win32", "win64"
    UINT pointer_size;   // bytes per virtual-table entry
    REGSAM view;         // KEY_WOW64_32KEY or KEY_WOW64_64KEY
};

// kWin32System, kWin64System: one per row of the table.
#define TORVANE_TARGET_SYSTEM(name, bits, kit, manifest, machine) \
    inline constexpr TargetSystem kWin##bits##System{SYS_WIN##bits, L"" name, bits / 8, KEY_WOW64_##bits##KEY};
TORVANE_ARCHITECTURES(TORVANE_TARGET_SYSTEM)
#undef TORVANE_TARGET_SYSTEM

#define TORVANE_TARGET_SYSTEM(name, bits, kit, manifest, machine) &kWin##bits##System,
inline constexpr const TargetSystem* kTargetSystems[] = {TORVANE_ARCHITECTURES(TORVANE_TARGET_SYSTEM)};
#undef TORVANE_TARGET_SYSTEM
// The registry has two views, one for each.
static_assert(std::size(kTargetSystems) == 2, "one target system per registry view");

// The system of this build's pointer size, and the other one.
constexpr size_t ThisSystemIndex() {
    for (size_t i = 0; i < std::size(kTargetSystems); ++i)
        if (kTargetSystems[i]->pointer_size == sizeof(void*)) return i;
    throw "no target system has this build's pointer size";
}
inline constexpr const TargetSystem& kThisSystem = *kTargetSystems[ThisSystemIndex()];
inline constexpr const TargetSystem& kOtherSystem = *kTargetSystems[1 - ThisSystemIndex()];

// The system of the given registry name, or nullptr.
inline const TargetSystem* TargetSystemNamed(const wchar_t* key) {
    for (const TargetSystem* s : kTargetSystems)
        if (std::wcscmp(s->key, key) == 0) return s;
    return nullptr;
}

}  // namespace torvane::component
