// The Windows systems the library is built for: the type library's SYSKIND and entry sizes,
// the registry's name for each, and its registry view. A 64-bit Windows keeps a separate view
// of most of HKEY_CLASSES_ROOT for 32-bit programs, so the two builds register side by side.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <cwchar>
#include <initializer_list>

namespace torvane::component {

struct TargetSystem {
    SYSKIND syskind;
    const wchar_t* key;  // the type library's path key below its locale: "win32", "win64"
    UINT pointer_size;   // bytes per virtual-table entry
    REGSAM view;         // KEY_WOW64_32KEY or KEY_WOW64_64KEY
};

inline constexpr TargetSystem kWin32System{SYS_WIN32, L"win32", 4, KEY_WOW64_32KEY};
inline constexpr TargetSystem kWin64System{SYS_WIN64, L"win64", 8, KEY_WOW64_64KEY};

#ifdef _WIN64
inline constexpr const TargetSystem& kThisSystem = kWin64System;
inline constexpr const TargetSystem& kOtherSystem = kWin32System;
#else
inline constexpr const TargetSystem& kThisSystem = kWin32System;
inline constexpr const TargetSystem& kOtherSystem = kWin64System;
#endif

// The system of the given registry name, or nullptr.
inline const TargetSystem* TargetSystemNamed(const wchar_t* key) {
    for (const TargetSystem* s : {&kWin32System, &kWin64System})
        if (std::wcscmp(s->key, key) == 0) return s;
    return nullptr;
}

}  // namespace torvane::component
