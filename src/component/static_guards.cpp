// First-use initialisation of function-local statics, for the whole DLL. The runtime's own
// version waits on a POSIX condition variable and so sets up per-thread state of the threads
// library, which takes a TLS index that is never given back. This one waits on a slim lock and a
// condition variable of the system, which need no set-up or clean-up.
//
// The guard's first byte says the static is ready (the compilers test it inline); its second
// byte that some thread is initialising it. The lock is not held while a static is built, so one
// static's initialiser may use others.
#include <windows.h>

#include <cxxabi.h>

namespace {

SRWLOCK g_lock = SRWLOCK_INIT;
CONDITION_VARIABLE g_changed = CONDITION_VARIABLE_INIT;

unsigned char* Bytes(__cxxabiv1::__guard* g) noexcept { return reinterpret_cast<unsigned char*>(g); }

// Marks the static as ready or as free for another try, and wakes whoever waits for it.
void Settle(__cxxabiv1::__guard* g, bool ready) noexcept {
    AcquireSRWLockExclusive(&g_lock);
    Bytes(g)[1] = 0;
    if (ready) __atomic_store_n(&Bytes(g)[0], 1, __ATOMIC_RELEASE);
    ReleaseSRWLockExclusive(&g_lock);
    WakeAllConditionVariable(&g_changed);
}

}  // namespace

namespace __cxxabiv1 {

// 1: the caller initialises the static and then calls release (or abort when it throws);
// 0: it is ready.
extern "C" int __cxa_guard_acquire(__guard* g) {
    if (__atomic_load_n(&Bytes(g)[0], __ATOMIC_ACQUIRE)) return 0;
    AcquireSRWLockExclusive(&g_lock);
    while (!Bytes(g)[0] && Bytes(g)[1]) SleepConditionVariableSRW(&g_changed, &g_lock, INFINITE, 0);
    const bool ready = Bytes(g)[0] != 0;
    if (!ready) Bytes(g)[1] = 1;
    ReleaseSRWLockExclusive(&g_lock);
    return ready ? 0 : 1;
}

extern "C" void __cxa_guard_release(__guard* g) noexcept { Settle(g, true); }

extern "C" void __cxa_guard_abort(__guard* g) noexcept { Settle(g, false); }

}  // namespace __cxxabiv1
