#include "component/module.h"

#include <atomic>

namespace torvane::component {
namespace {
HINSTANCE g_instance = nullptr;
std::atomic<long> g_instances{0};
std::atomic<long> g_locks{0};
std::atomic<long> g_class_object_references{0};

// Counts down, never below 0: an unbalanced call counts nothing.
bool Decrement(std::atomic<long>& count) noexcept {
    long n = count.load();
    while (n > 0)
        if (count.compare_exchange_weak(n, n - 1)) return true;
    return false;
}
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

bool RemoveLock() noexcept { return Decrement(g_locks); }
void AddClassObjectReference() noexcept { ++g_class_object_references; }
bool RemoveClassObjectReference() noexcept { return Decrement(g_class_object_references); }

bool ModuleInUse() noexcept {
    return g_instances.load() > 0 || g_locks.load() > 0 || g_class_object_references.load() > 0;
}

}  // namespace torvane::component
