#include "component/module.h"

#include <atomic>

namespace torvane::component {
namespace {
HINSTANCE g_instance = nullptr;
std::atomic<long> g_instances{0};
std::atomic<long> g_locks{0};
}  // namespace

void SetModuleInstance(HINSTANCE instance) noexcept { g_instance = instance; }

HINSTANCE ModuleInstance() noexcept {
    if (g_instance) return g_instance;
    // Linked into a program rather than loaded as the DLL: the module that holds this code.
    HMODULE self = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ModuleInstance), &self);
    return self;
}

std::wstring ModulePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(ModuleInstance(), path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return {};
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        if (path.size() >= 32768) return {};
        path.resize(path.size() * 2);
    }
}

void AddInstance() noexcept { ++g_instances; }
void RemoveInstance() noexcept { --g_instances; }
void AddLock() noexcept { ++g_locks; }

bool RemoveLock() noexcept {
    long n = g_locks.load();
    while (n > 0)
        if (g_locks.compare_exchange_weak(n, n - 1)) return true;
    return false;
}

bool ModuleInUse() noexcept { return g_instances.load() > 0 || g_locks.load() > 0; }

}  // namespace torvane::component
