// The owner of one system handle: one template for every kind of handle, each kind named by an
// alias next to its platform (platform/win32/owners.h, and the POSIX ones where they are used).
#pragma once
#include <utility>

namespace torvane::platform {

// Traits of a handle kind: its type, the value meaning "none" and how it is closed.
template <typename H, auto CloseFn>
struct ClosedBy {
    using Handle = H;
    static constexpr Handle None() noexcept { return nullptr; }
    static void Close(Handle h) noexcept { CloseFn(h); }
};

// Closes its handle exactly once; moves, never copies.
template <typename Traits>
class UniqueAny {
public:
    using Handle = typename Traits::Handle;

    UniqueAny() noexcept = default;
    explicit UniqueAny(Handle h) noexcept : h_(h) {}  // takes over h
    UniqueAny(UniqueAny&& other) noexcept : h_(other.Detach()) {}
    UniqueAny& operator=(UniqueAny&& other) noexcept {
        if (this != &other) Reset(other.Detach());
        return *this;
    }
    UniqueAny(const UniqueAny&) = delete;
    UniqueAny& operator=(const UniqueAny&) = delete;
    ~UniqueAny() { Reset(); }

    Handle Get() const noexcept { return h_; }
    explicit operator bool() const noexcept { return h_ != Traits::None(); }
    // Closes what is held and hands out the slot for an out-parameter.
    Handle* Put() noexcept {
        Reset();
        return &h_;
    }
    // Gives the handle up without closing it.
    Handle Detach() noexcept { return std::exchange(h_, Traits::None()); }
    void Reset(Handle h = Traits::None()) noexcept {
        if (Handle old = std::exchange(h_, h); old != Traits::None()) Traits::Close(old);
    }

private:
    Handle h_ = Traits::None();
};

}  // namespace torvane::platform
