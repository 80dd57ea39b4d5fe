// Owner of one registry key handle.
#pragma once
#include <windows.h>

#include <utility>

namespace torvane::component {

class RegKey {
public:
    RegKey() noexcept = default;
    RegKey(const RegKey&) = delete;
    RegKey& operator=(const RegKey&) = delete;
    RegKey(RegKey&& other) noexcept : h_(std::exchange(other.h_, nullptr)) {}
    RegKey& operator=(RegKey&& other) noexcept {
        if (this != &other) {
            Reset();
            h_ = std::exchange(other.h_, nullptr);
        }
        return *this;
    }
    ~RegKey() { Reset(); }

    HKEY Get() const noexcept { return h_; }
    HKEY* Put() noexcept {
        Reset();
        return &h_;
    }
    explicit operator bool() const noexcept { return h_ != nullptr; }
    void Reset() noexcept {
        if (h_) {
            RegCloseKey(h_);
            h_ = nullptr;
        }
    }

private:
    HKEY h_ = nullptr;
};

}  // namespace torvane::component
