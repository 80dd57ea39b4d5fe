// The one place where a failure inside the library becomes an HRESULT plus error information.
#pragma once
#include <windows.h>

#include <cstdint>

namespace torvane::component {

// The HRESULT a client sees for a failure number: failure HRESULTs stand as they are, small
// positive numbers (BASIC run-time errors) become 0x800A0000 | n, anything else E_FAIL.
HRESULT HResultOfFailureNumber(int32_t number) noexcept;

// The other way: a failure HRESULT as a failure number, a wrapped run-time error as its number.
int32_t FailureNumberOfHResult(HRESULT hr) noexcept;

// Call from inside a catch block: classifies the exception in flight, sets the thread's
// error information (iid and source name the failing interface) and returns the HRESULT.
HRESULT ReportCurrentException(const GUID& iid, const wchar_t* source) noexcept;

// Runs body; success leaves the thread's error information untouched.
template <class F>
HRESULT Boundary(const GUID& iid, const wchar_t* source, F&& body) noexcept {
    try {
        body();
        return S_OK;
    } catch (...) {
        return ReportCurrentException(iid, source);
    }
}

}  // namespace torvane::component
