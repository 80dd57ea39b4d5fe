// The lock of the platform layer's shared state. On Windows a slim reader/writer lock: it needs
// no set-up or clean-up and takes nothing from the process, so the DLL has nothing to give back
// for it. Elsewhere std::mutex.
#pragma once
#if defined(_WIN32)

namespace torvane::platform {

class Mutex {
public:
    constexpr Mutex() noexcept = default;
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void lock() noexcept;
    void unlock() noexcept;

private:
    void* state_ = nullptr;  // an SRWLOCK, whose initial state is all zero
};

}  // namespace torvane::platform

#else
#include <mutex>

namespace torvane::platform {
using Mutex = std::mutex;
}  // namespace torvane::platform

#endif
