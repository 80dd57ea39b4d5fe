#include "component/module.h"

#include <atomic>

#include "common/failure.h"
#include "platform/win32/this_module.h"

namespace torvane::component {
namespace {
HINSTANCE g_instance = nullptr;
// Instances, locks and class-object references in one count, so that one read answers whether
// anything is in use: a client that holds a class object while it creates an instance never lets
// it drop to 0 in between.
std::atomic<long> g_uses{0};
std::atomic<long> g_locks{0};  // the locks among them, so that an unbalanced unlock counts nothing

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
    return platform::win32::ThisModule();  // linked into a program rather than loaded as the DLL
}

std::wstring ModulePath() {
    try {
        return platform::win32::ModuleFileName(ModuleInstance());
    } catch (const Failure&) {
        return {};
    }
}

void AddInstance() noexcept { ++g_uses; }
void RemoveInstance() noexcept { --g_uses; }

void AddLock() noexcept {
    ++g_locks;
    ++g_uses;
}

bool RemoveLock() noexcept {
    if (!Decrement(g_locks)) return false;
    --g_uses;
    return true;
}

void AddClassObjectReference() noexcept { ++g_uses; }
void RemoveClassObjectReference() noexcept { --g_uses; }

bool ModuleInUse() noexcept { return g_uses.load() > 0; }

}  // namespace torvane::component
