// Owner of one BSTR and the conversions to and from the core's UTF-16 text.
#pragma once
#include <windows.h>
#include <oleauto.h>

#include <new>
#include <string>
#include <string_view>
#include <utility>

namespace torvane::component {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "BSTR text must be UTF-16 code units");

// The text of a BSTR, without a copy; a NULL BSTR is the empty string. Embedded NULs are kept.
inline std::u16string_view ViewOf(BSTR b) noexcept {
    return {reinterpret_cast<const char16_t*>(b), b ? SysStringLen(b) : 0u};
}

// The same text as a string of its own.
inline std::u16string ToU16(BSTR b) { return std::u16string(ViewOf(b)); }

class Bstr {
public:
    Bstr() noexcept = default;
    // Throws std::bad_alloc when the string cannot be allocated.
    explicit Bstr(std::u16string_view text) {
        if (text.size() > 0x7FFFFFF0u) throw std::bad_alloc();
        b_ = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), static_cast<UINT>(text.size()));
        if (!b_) throw std::bad_alloc();
    }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    Bstr(Bstr&& other) noexcept : b_(std::exchange(other.b_, nullptr)) {}
    Bstr& operator=(Bstr&& other) noexcept {
        if (this != &other) {
            Reset();
            b_ = std::exchange(other.b_, nullptr);
        }
        return *this;
    }
    ~Bstr() { Reset(); }

    static Bstr Adopt(BSTR b) noexcept {
        Bstr r;
        r.b_ = b;
        return r;
    }

    BSTR Get() const noexcept { return b_; }
    BSTR* Put() noexcept {
        Reset();
        return &b_;
    }
    BSTR Detach() noexcept { return std::exchange(b_, nullptr); }
    void Reset() noexcept {
        if (b_) {
            SysFreeString(b_);
            b_ = nullptr;
        }
    }
    std::u16string Text() const { return ToU16(b_); }

private:
    BSTR b_ = nullptr;
};

}  // namespace torvane::component
