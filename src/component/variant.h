// Owner of one VARIANT.
#pragma once
#include <windows.h>
#include <oleauto.h>

namespace torvane::component {

class Variant {
public:
    Variant() noexcept { VariantInit(&v_); }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
    ~Variant() { VariantClear(&v_); }

    VARIANT* Get() noexcept { return &v_; }
    const VARIANT* Get() const noexcept { return &v_; }
    VARIANT* operator->() noexcept { return &v_; }
    // Clears what is held and hands out the VARIANT for an out-parameter.
    VARIANT* Put() noexcept {
        VariantClear(&v_);
        return &v_;
    }

private:
    VARIANT v_;
};

}  // namespace torvane::component
