// Owners of what automation calls hand a test or a timing program, beside the library's own
// (platform/win32/owners.h): the texts of an EXCEPINFO, a type library's attributes, an array,
// memory from the task allocator, the argument VARIANTs of a call, a member's names.
#pragma once
#include <windows.h>
#include <oaidl.h>
#include <oleauto.h>

#include <string>
#include <vector>

#include "platform/win32/owners.h"

namespace torvane::testing {

// An EXCEPINFO for a call to fill; its three texts are freed when it goes or is handed out again.
class ExcepInfo {
public:
    ExcepInfo() = default;
    ExcepInfo(const ExcepInfo&) = delete;
    ExcepInfo& operator=(const ExcepInfo&) = delete;
    ~ExcepInfo() { Clear(); }

    EXCEPINFO* Get() noexcept { return &info_; }
    const EXCEPINFO* operator->() const noexcept { return &info_; }
    // Frees what a call left and hands out an empty EXCEPINFO for the next.
    EXCEPINFO* Put() noexcept {
        Clear();
        return &info_;
    }
    // Fills in what the callee left for later.
    void FillDeferred() {
        if (info_.pfnDeferredFillIn) info_.pfnDeferredFillIn(&info_);
    }

private:
    void Clear() noexcept {
        SysFreeString(info_.bstrSource);
        SysFreeString(info_.bstrDescription);
        SysFreeString(info_.bstrHelpFile);
        info_ = EXCEPINFO{};
    }
    EXCEPINFO info_{};
};

// A type library's attributes, given back to it when they go. Used as the library's type
// description owners are: `TLibAttr attr(lib); lib->GetLibAttr(attr.Put());`.
class TLibAttr {
public:
    explicit TLibAttr(ITypeLib* lib) noexcept : lib_(lib) {}
    TLibAttr(const TLibAttr&) = delete;
    TLibAttr& operator=(const TLibAttr&) = delete;
    ~TLibAttr() {
        if (attr_) lib_->ReleaseTLibAttr(attr_);
    }

    TLIBATTR** Put() noexcept { return &attr_; }  // for the Get call, on an empty owner
    const TLIBATTR* operator->() const noexcept { return attr_; }
    explicit operator bool() const noexcept { return attr_ != nullptr; }

private:
    platform::win32::ComPtr<ITypeLib> lib_;
    TLIBATTR* attr_ = nullptr;
};

using UniqueSafeArray = platform::UniqueAny<platform::ClosedBy<SAFEARRAY*, ::SafeArrayDestroy>>;
using UniqueCoTaskText = platform::UniqueAny<platform::ClosedBy<wchar_t*, ::CoTaskMemFree>>;  // ProgIDFromCLSID

// VARIANTs side by side, as DISPPARAMS takes its arguments; each is cleared when the array goes.
class VariantArray {
public:
    VariantArray() = default;
    VariantArray(const VariantArray&) = delete;
    VariantArray& operator=(const VariantArray&) = delete;
    ~VariantArray() { Clear(); }

    // Clears what is held and holds `count` empty VARIANTs.
    void Reset(size_t count) {
        Clear();
        values_.resize(count);
        for (VARIANT& v : values_) VariantInit(&v);
    }
    // Holds one more, empty, VARIANT before the others (DISPPARAMS lists arguments last first).
    VARIANT& PushFront() {
        VARIANT& v = *values_.insert(values_.begin(), VARIANT{});
        VariantInit(&v);
        return v;
    }
    VARIANT* data() noexcept { return values_.empty() ? nullptr : values_.data(); }
    size_t size() const noexcept { return values_.size(); }
    bool empty() const noexcept { return values_.empty(); }
    VARIANT* begin() noexcept { return values_.data(); }
    VARIANT* end() noexcept { return values_.data() + values_.size(); }

private:
    void Clear() noexcept {
        for (VARIANT& v : values_) VariantClear(&v);
        values_.clear();
    }
    std::vector<VARIANT> values_;
};

// The names GetNames gives for a member: its own, then its parameters' (at most `most`); a
// missing name is the empty string.
inline std::vector<std::wstring> MemberNames(ITypeInfo* info, MEMBERID id, UINT most = 16) {
    std::vector<BSTR> raw(most, nullptr);
    UINT got = 0;
    info->GetNames(id, raw.data(), most, &got);
    std::vector<std::wstring> names;
    for (UINT k = 0; k < most; ++k) {
        const platform::win32::Bstr name = platform::win32::Bstr::Adopt(raw[k]);
        if (k < got) names.emplace_back(name.Get() ? name.Get() : L"");
    }
    return names;
}

}  // namespace torvane::testing
