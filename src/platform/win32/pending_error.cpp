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
#include "platform/win32/owners.h"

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

using win32::Bstr;
using win32::ComPtr;

// The snapshot's type-free hold on the error object: it owns the reference and points at the object.
std::shared_ptr<void> Hold(ComPtr<IErrorInfo> info) {
    if (!info) return nullptr;
    auto held = std::make_shared<ComPtr<IErrorInfo>>(std::move(info));
    return std::shared_ptr<void>(held, held->Get());
}

// The description the error object carries; the client may have set the object itself.
std::u16string DescriptionOf(IErrorInfo* info) {
    Bstr text;
    if (FAILED(info->GetDescription(text.Put())) || !text) return {};
    return text.Text();
}

// Puts a new error object with this description on the thread; none when it cannot be made,
// so that no older object stands for this error.
void SetErrorObject(const std::u16string& description) {
    ComPtr<ICreateErrorInfo> create;
    if (FAILED(::CreateErrorInfo(create.Put())) || !create) {
        ::SetErrorInfo(0, nullptr);
        return;
    }
    std::wstring text(description.begin(), description.end());
    create->SetDescription(text.data());
    ComPtr<IErrorInfo> info;
    ::SetErrorInfo(0, SUCCEEDED(create.As(IID_IErrorInfo, info)) ? info.Get() : nullptr);
}

// The description lives in the error object only: without one, the description is empty.
class ErrorObjectPendingError final : public PendingError {
public:
    PendingErrorSnapshot Save() override {
        ComPtr<IErrorInfo> info;  // taking it clears the thread's error object ...
        if (::GetErrorInfo(0, info.Put()) != S_OK) info.Reset();
        ::SetErrorInfo(0, info.Get());  // ... so it goes straight back
        std::u16string description = info ? DescriptionOf(info.Get()) : std::u16string();
        return {number_.Get(), std::move(description), Hold(std::move(info))};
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
