// The pending error on Windows: the thread's automation error object, which the client sees and
// which carries the description, plus the number the library keeps per thread beside it (and a
// description for the times when there is no error object).
#include <windows.h>
#include <oaidl.h>
#include <oleauto.h>

#include <memory>

#include "platform/pending_error.h"
#include "platform/services.h"

namespace torvane::platform {

namespace {

thread_local int32_t t_number = 0;
thread_local std::u16string t_description;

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

class ErrorObjectPendingError final : public PendingError {
public:
    PendingErrorSnapshot Save() override {
        IErrorInfo* info = nullptr;  // taking it clears the thread's error object ...
        if (::GetErrorInfo(0, &info) != S_OK) info = nullptr;
        std::shared_ptr<void> held = Hold(info);
        ::SetErrorInfo(0, info);  // ... so it goes straight back
        return {t_number, info ? DescriptionOf(info) : t_description, std::move(held)};
    }

    void Restore(const PendingErrorSnapshot& saved) override {
        ::SetErrorInfo(0, static_cast<IErrorInfo*>(saved.native.get()));
        t_number = saved.number;
        t_description = saved.description;
    }

    void Set(int32_t number, const std::u16string& description) override {
        t_number = number;
        t_description = description;
        if (number == 0) {
            ::SetErrorInfo(0, nullptr);
            return;
        }
        ICreateErrorInfo* create = nullptr;
        if (FAILED(::CreateErrorInfo(&create)) || !create) {
            ::SetErrorInfo(0, nullptr);  // never leave an older error object standing for this one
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
};

}  // namespace

PendingError& DefaultPendingError() {
    static ErrorObjectPendingError pending;
    return pending;
}

}  // namespace torvane::platform
