#include "register/classes_root_views.h"

namespace torvane::registration {
namespace {

HKEY g_root = nullptr;

constexpr REGSAM kViews = KEY_WOW64_32KEY | KEY_WOW64_64KEY;

HKEY Mapped(HKEY key, REGSAM access) { return key == HKEY_CLASSES_ROOT && (access & kViews) ? g_root : key; }

LSTATUS WINAPI OpenKeyEx(HKEY key, LPCWSTR path, DWORD options, REGSAM access, PHKEY out) {
    return RegOpenKeyExW(Mapped(key, access), path, options, access, out);
}

LSTATUS WINAPI CreateKeyEx(HKEY key, LPCWSTR path, DWORD reserved, LPWSTR cls, DWORD options, REGSAM access,
                           const LPSECURITY_ATTRIBUTES security, PHKEY out, LPDWORD disposition) {
    return RegCreateKeyExW(Mapped(key, access), path, reserved, cls, options, access, security, out, disposition);
}

LSTATUS WINAPI DeleteKeyEx(HKEY key, LPCWSTR path, REGSAM access, DWORD reserved) {
    return RegDeleteKeyExW(Mapped(key, access), path, access, reserved);
}

struct Hook {
    const char* name;
    void* replacement;
};

const Hook kHooks[] = {
    {"RegOpenKeyExW", reinterpret_cast<void*>(&OpenKeyEx)},
    {"RegCreateKeyExW", reinterpret_cast<void*>(&CreateKeyEx)},
    {"RegDeleteKeyExW", reinterpret_cast<void*>(&DeleteKeyEx)},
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

}  // namespace torvane::registration
