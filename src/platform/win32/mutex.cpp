#include "platform/mutex.h"

#include <windows.h>

namespace torvane::platform {

static_assert(sizeof(SRWLOCK) == sizeof(void*), "Mutex keeps an SRWLOCK in one pointer");

void Mutex::lock() noexcept { AcquireSRWLockExclusive(reinterpret_cast<SRWLOCK*>(&state_)); }

void Mutex::unlock() noexcept { ReleaseSRWLockExclusive(reinterpret_cast<SRWLOCK*>(&state_)); }

}  // namespace torvane::platform
