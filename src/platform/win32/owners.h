// Owners of everything the library takes from the system on Windows: one alias of UniqueAny per
// handle kind, the COM pointer, BSTR and VARIANT. Every handle lives in one of these, so no path
// can leak it or close it twice.
#pragma once
#include <windows.h>
#include <oleauto.h>
#include <unknwn.h>

#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "platform/unique_any.h"

namespace torvane::platform::win32 {

// Kernel handles whose "none" is INVALID_HANDLE_VALUE rather than NULL.
template <auto CloseFn>
struct InvalidIsNone {
    using Handle = HANDLE;
    static Handle None() noexcept { return INVALID_HANDLE_VALUE; }
    static void Close(Handle h) noexcept { CloseFn(h); }
};

inline void ReleaseScreenDc(HDC dc) noexcept { ::ReleaseDC(nullptr, dc); }

using UniqueFileHandle = UniqueAny<InvalidIsNone<::CloseHandle>>;  // CreateFileW
using UniqueFindHandle = UniqueAny<InvalidIsNone<::FindClose>>;    // FindFirstFileW
using UniqueHandle = UniqueAny<ClosedBy<HANDLE, ::CloseHandle>>;   // processes, threads, events: none is NULL
using UniqueModule = UniqueAny<ClosedBy<HMODULE, ::FreeLibrary>>;  // LoadLibraryW
using UniqueHkey = UniqueAny<ClosedBy<HKEY, ::RegCloseKey>>;
using UniqueHwnd = UniqueAny<ClosedBy<HWND, ::DestroyWindow>>;
using UniqueHfont = UniqueAny<ClosedBy<HFONT, ::DeleteObject>>;
using UniqueScreenDc = UniqueAny<ClosedBy<HDC, ReleaseScreenDc>>;  // GetDC(nullptr)
template <typename T>
using UniqueLocal = UniqueAny<ClosedBy<T*, ::LocalFree>>;  // memory the system allocated with LocalAlloc

// Sets the thread's error mode for its lifetime and puts the previous one back.
class ScopedThreadErrorMode {
public:
    explicit ScopedThreadErrorMode(DWORD mode) { ok_ = ::SetThreadErrorMode(mode, &previous_); }
    ~ScopedThreadErrorMode() {
        if (ok_) ::SetThreadErrorMode(previous_, nullptr);
    }
    ScopedThreadErrorMode(const ScopedThreadErrorMode&) = delete;
    ScopedThreadErrorMode& operator=(const ScopedThreadErrorMode&) = delete;

private:
    DWORD previous_ = 0;
    BOOL ok_ = FALSE;
};

// One reference to a COM interface.
template <class T>
class ComPtr {
public:
    ComPtr() noexcept = default;
    ComPtr(std::nullptr_t) noexcept {}
    // Takes a new reference to p.
    explicit ComPtr(T* p) noexcept : p_(p) {
        if (p_) p_->AddRef();
    }
    ComPtr(const ComPtr& other) noexcept : ComPtr(other.p_) {}
    ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    ~ComPtr() { Reset(); }
    ComPtr& operator=(ComPtr other) noexcept {
        std::swap(p_, other.p_);
        return *this;
    }

    // Takes over a reference the caller already owns.
    static ComPtr Adopt(T* p) noexcept {
        ComPtr r;
        r.p_ = p;
        return r;
    }

    T* Get() const noexcept { return p_; }
    T* operator->() const noexcept { return p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }
    // Releases what is held and hands out the slot for an out-parameter.
    T** Put() noexcept {
        Reset();
        return &p_;
    }
    void** PutVoid() noexcept { return reinterpret_cast<void**>(Put()); }
    T* Detach() noexcept { return std::exchange(p_, nullptr); }
    void Reset() noexcept {
        if (T* p = std::exchange(p_, nullptr)) p->Release();
    }

    template <class U>
    HRESULT As(REFIID iid, ComPtr<U>& out) const noexcept {
        if (!p_) return E_POINTER;
        return p_->QueryInterface(iid, out.PutVoid());
    }

private:
    T* p_ = nullptr;
};

static_assert(sizeof(wchar_t) == sizeof(char16_t), "BSTR text must be UTF-16 code units");

// The text of a BSTR, without a copy; a NULL BSTR is the empty string. Embedded NULs are kept.
inline std::u16string_view ViewOf(BSTR b) noexcept {
    return {reinterpret_cast<const char16_t*>(b), b ? SysStringLen(b) : 0u};
}

// The same text as a string of its own.
inline std::u16string ToU16(BSTR b) { return std::u16string(ViewOf(b)); }

// One BSTR, made from the core's text or taken over from a call.
class Bstr : public UniqueAny<ClosedBy<BSTR, ::SysFreeString>> {
public:
    Bstr() noexcept = default;
    // Throws std::bad_alloc when the string cannot be allocated.
    explicit Bstr(std::u16string_view text) {
        if (text.size() > 0x7FFFFFF0u) throw std::bad_alloc();
        Reset(SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), static_cast<UINT>(text.size())));
        if (!Get()) throw std::bad_alloc();
    }
    static Bstr Adopt(BSTR b) noexcept {
        Bstr r;
        r.Reset(b);
        return r;
    }
    std::u16string Text() const { return ToU16(Get()); }
};

// One VARIANT, cleared when it goes.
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

}  // namespace torvane::platform::win32
