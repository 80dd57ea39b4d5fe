#include "component/boundary.h"

#include <oleauto.h>

#include <exception>
#include <new>

#include "common/failure.h"
#include "component/owners.h"

namespace torvane::component {
namespace {

void SetErrorInformation(const GUID& iid, const wchar_t* source, const wchar_t* description) noexcept {
    ComPtr<ICreateErrorInfo> create;
    if (FAILED(CreateErrorInfo(create.Put()))) return;
    create->SetGUID(iid);
    create->SetSource(const_cast<LPOLESTR>(source));
    create->SetDescription(const_cast<LPOLESTR>(description));
    ComPtr<IErrorInfo> info;
    if (SUCCEEDED(create.As(IID_IErrorInfo, info))) SetErrorInfo(0, info.Get());
}

// A named failure, from the table's static text: nothing is allocated.
HRESULT Report(const GUID& iid, const wchar_t* source, LibraryFailure failure) noexcept {
    SetErrorInformation(iid, source, reinterpret_cast<const wchar_t*>(TextOf(failure)));
    return static_cast<HRESULT>(NumberOf(failure));
}

}  // namespace

HRESULT HResultOfFailureNumber(int32_t number) noexcept {
    // 13 gives 0x800A000D; 0 and 70000 fit neither range and give E_FAIL, so the result is never a
    // success code.
    if (number < 0) return static_cast<HRESULT>(number);
    if (number > 0 && number <= 0xFFFF) return static_cast<HRESULT>(0x800A0000u | static_cast<uint32_t>(number));
    return E_FAIL;
}

int32_t FailureNumberOfHResult(HRESULT hr) noexcept {
    // 0x800A000D gives 13 again. A code of 0 keeps the whole HRESULT, since the number 0 would map
    // back to E_FAIL.
    if (HRESULT_FACILITY(hr) == FACILITY_CONTROL && HRESULT_CODE(hr) != 0) return HRESULT_CODE(hr);
    return static_cast<int32_t>(hr);
}

HRESULT ReportCurrentException(const GUID& iid, const wchar_t* source) noexcept {
    try {
        throw;
    } catch (const Failure& f) {
        // The description is NUL-terminated UTF-16, which is what SetDescription reads.
        const HRESULT hr = HResultOfFailureNumber(f.number());
        SetErrorInformation(iid, source, reinterpret_cast<const wchar_t*>(f.description().c_str()));
        return hr;
    } catch (const std::bad_alloc&) {
        return Report(iid, source, LibraryFailure::OutOfMemory);
    } catch (...) {
        return Report(iid, source, LibraryFailure::Unexpected);
    }
}

}  // namespace torvane::component
