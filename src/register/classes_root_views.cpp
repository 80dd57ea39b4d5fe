#include "register/classes_root_views.h"

#include <string>

#include "register/classes_view_paths.h"

namespace torvane::register_tool {
namespace {

HKEY g_root = nullptr;
bool g_two_views = false;

constexpr REGSAM kViews = KEY_WOW64_32KEY | KEY_WOW64_64KEY;

#ifdef _WIN64
constexpr View kOwnView = View::Bits64;
#else
constexpr View kOwnView = View::Bits32;
#endif

View ViewOf(REGSAM access) {
    if (access & KEY_WOW64_32KEY) return View::Bits32;
    if (access & KEY_WOW64_64KEY) return View::Bits64;
    return kOwnView;
}

bool Mapped(HKEY key) { return key == HKEY_CLASSES_ROOT && g_root; }

// The path below g_root of the key a call names below the classes root, and the access to open it with.
std::wstring PathBelowRoot(LPCWSTR path, REGSAM access) {
    const std::wstring_view given = path ? path : L"";
    return g_two_views ? Bits64ViewPath(given, ViewOf(access)) : std::wstring(given);
}

REGSAM AccessBelowRoot(REGSAM access) { return g_two_views ? (access & ~kViews) | KEY_WOW64_64KEY : access; }

// The hooks are called from C code: nothing may be thrown through them.
template <typename Call>
LSTATUS Guarded(Call call) noexcept {
    try {
        return call();
    } catch (...) {
        return ERROR_OUTOFMEMORY;
    }
}

LSTATUS WINAPI OpenKeyEx(HKEY key, LPCWSTR path, DWORD options, REGSAM access, PHKEY out) {
    if (!Mapped(key)) return RegOpenKeyExW(key, path, options, access, out);
    return Guarded([&] {
        return RegOpenKeyExW(g_root, PathBelowRoot(path, access).c_str(), options, AccessBelowRoot(access), out);
    });
}

LSTATUS WINAPI CreateKeyEx(HKEY key, LPCWSTR path, DWORD reserved, LPWSTR cls, DWORD options, REGSAM access,
                           const LPSECURITY_ATTRIBUTES security, PHKEY out, LPDWORD disposition) {
    if (!Mapped(key)) return RegCreateKeyExW(key, path, reserved, cls, options, access, security, out, disposition);
    return Guarded([&] {
        return RegCreateKeyExW(g_root, PathBelowRoot(path, access).c_str(), reserved, cls, options,
                               AccessBelowRoot(access), security, out, disposition);
    });
}

LSTATUS DeleteBelowRoot(LPCWSTR path, REGSAM access) {
    const std::wstring below = PathBelowRoot(path, access);
    if (below.empty()) return ERROR_ACCESS_DENIED;  // the classes key itself stays
    return RegDeleteKeyExW(g_root, below.c_str(), AccessBelowRoot(access) & kViews, 0);
}

LSTATUS WINAPI DeleteKeyEx(HKEY key, LPCWSTR path, REGSAM access, DWORD reserved) {
    if (!Mapped(key)) return RegDeleteKeyExW(key, path, access, reserved);
    return Guarded([&] { return DeleteBelowRoot(path, access); });
}

LSTATUS WINAPI DeleteKey(HKEY key, LPCWSTR path) {
    if (!Mapped(key)) return RegDeleteKeyW(key, path);
    return Guarded([&] { return DeleteBelowRoot(path, 0); });
}

struct Hook {
    const char* name;
    void* replacement;
};

const Hook kHooks[] = {
    {"RegOpenKeyExW", reinterpret_cast<void*>(&OpenKeyEx)},
    {"RegCreateKeyExW", reinterpret_cast<void*>(&CreateKeyEx)},
    {"RegDeleteKeyExW", reinterpret_cast<void*>(&DeleteKeyEx)},
    {"RegDeleteKeyW", reinterpret_cast<void*>(&DeleteKey)},
};

// What an import entry of the function holds once the loader has bound it: the address of the
// export it resolves to, from advapi32 or, where that forwards, from kernelbase.
std::vector<std::pair<void*, void*>> BoundAddresses() {
    std::vector<std::pair<void*, void*>> bound;
    for (const wchar_t* dll : {L"advapi32.dll", L"kernelbase.dll"}) {
        const HMODULE exporter = GetModuleHandleW(dll);
        if (!exporter) continue;
        for (const Hook& hook : kHooks)
            if (FARPROC address = GetProcAddress(exporter, hook.name))
                bound.emplace_back(reinterpret_cast<void*>(address), hook.replacement);
    }
    return bound;
}

bool Write(void** slot, void* value) {
    DWORD protection = 0;
    if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection)) return false;
    *slot = value;
    VirtualProtect(slot, sizeof *slot, protection, &protection);
    return true;
}

}  // namespace

ClassesRootViews::ClassesRootViews(HKEY root, std::initializer_list<HMODULE> modules) {
    g_root = root;
    g_two_views = SystemHasTwoViews();
    const auto bound = BoundAddresses();
    for (HMODULE module : modules) {
        if (!module) continue;
        auto* const base = reinterpret_cast<BYTE*>(module);
        const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
        const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
        const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        if (imports.VirtualAddress == 0) continue;
        for (auto* d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); d->Name; ++d) {
            for (auto* t = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk); t->u1.Function; ++t) {
                void** slot = reinterpret_cast<void**>(&t->u1.Function);
                for (const auto& [address, replacement] : bound) {
                    if (*slot != address) continue;
                    if (Write(slot, replacement)) patches_.push_back({slot, address});
                    break;
                }
            }
        }
    }
}

ClassesRootViews::~ClassesRootViews() {
    for (const Patch& p : patches_) Write(p.slot, p.original);
    g_root = nullptr;
}

}  // namespace torvane::register_tool
