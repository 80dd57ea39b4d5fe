// The pending error on Windows: the thread's automation error object, which the client sees and
// which carries the description, plus the number the library keeps per thread beside it.
//
// The number sits in a thread-local slot of the system's own, as the slot's value: nothing is
// allocated per thread, so nothing has to be freed when a thread ends. (A C++ thread_local with
// a destructor would be torn down by the static runtime at thread exit, under the loader lock,
// after the thread's apartment has gone, and pins the DLL until then.)
#include <windows.h>
#include <oaidl.h>
#include <oleauto.h>

#include <cstdint>
#include <memory>

#include "platform/pending_error.h"
#include "platform/services.h"

namespace torvane::platform {

namespace {

// One slot index for the module's lifetime; every thread's value starts as 0.
class NumberSlot {
public:
    NumberSlot() noexcept : index_(::TlsAlloc()) {}
    ~NumberSlot() {
        if (index_ != TLS_OUT_OF_INDEXES) ::TlsFree(index_);
    }
    NumberSlot(const NumberSlot&) = delete;
    NumberSlot& operator=(const NumberSlot&) = delete;

    int32_t Get() const noexcept {
        if (index_ == TLS_OUT_OF_INDEXES) return 0;
        const DWORD last_error = ::GetLastError();  // reading the slot clears it
        const auto number = static_cast<int32_t>(reinterpret_cast<intptr_t>(::TlsGetValue(index_)));
        ::SetLastError(last_error);
        return number;
    }
    void Set(int32_t number) noexcept {
        if (index_ == TLS_OUT_OF_INDEXES) return;
        ::TlsSetValue(index_, reinterpret_cast<void*>(static_cast<intptr_t>(number)));
    }

private:
    DWORD index_;
};

std::shared_ptr<void> Hold(IErrorInfo* info) {
    if (!info) return nullptr;
    return std::shared_ptr<void>(info, [](void* p) { static_cast<IErrorInfo*>(p)->Release(); });
}

// The description the error object carries; the client may have set the object itself.
std::u16string DescriptionOf(IErrorInfo* info) {
    BSTR raw = nullptr;
    HRESULT hr = info->GetDescription(&raw);
    std::unique_ptr<OLECHAR, decltype(&::SysFreeString)> text(raw, &::SysFreeString);
    if (FAILED(hr) || !text) return {};
    return std::u16string(reinterpret_cast<const char16_t*>(text.get()), ::SysStringLen(text.get()));
}

// Puts a new error object with this description on the thread; none when it cannot be made,
// so that no older object stands for this error.
void SetErrorObject(const std::u16string& description) {
    ICreateErrorInfo* create = nullptr;
    if (FAILED(::CreateErrorInfo(&create)) || !create) {
        ::SetErrorInfo(0, nullptr);
        return;
    }
    std::wstring text(description.begin(), description.end());
    create->SetDescription(text.data());
    IErrorInfo* info = nullptr;
    if (SUCCEEDED(create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info))) && info) {
        ::SetErrorInfo(0, info);
        info->Release();
    } else {
        ::SetErrorInfo(0, nullptr);
    }
    create->Release();
}

// The description lives in the error object only: without one, the description is empty.
class ErrorObjectPendingError final : public PendingError {
public:
    PendingErrorSnapshot Save() override {
        IErrorInfo* info = nullptr;  // taking it clears the thread's error object ...
        if (::GetErrorInfo(0, &info) != S_OK) info = nullptr;
        std::shared_ptr<void> held = Hold(info);
        ::SetErrorInfo(0, info);  // ... so it goes straight back
        return {number_.Get(), info ? DescriptionOf(info) : std::u16string(), std::move(held)};
    }

    void Restore(const PendingErrorSnapshot& saved) override {
        number_.Set(saved.number);
        ::SetErrorInfo(0, static_cast<IErrorInfo*>(saved.native.get()));
    }

    void Set(int32_t number, const std::u16string& description) override {
        number_.Set(number);
        if (number == 0) {
            ::SetErrorInfo(0, nullptr);
            return;
        }
        SetErrorObject(description);
    }

private:
    NumberSlot number_;
};

}  // namespace

PendingError& DefaultPendingError() {
    static ErrorObjectPendingError pending;
    return pending;
}

}  // namespace torvane::platform
