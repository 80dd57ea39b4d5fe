#include "adapters/dispatch_named_object.h"

#include <dispex.h>
#include <oleauto.h>

#include "common/failure.h"
#include "component/boundary.h"
#include "component/owners.h"

namespace torvane::component {
namespace {

// A failed call of the client's object, worded as the named failure.
template <class Name>
[[noreturn]] void Fail(HRESULT hr, Name worded_as) {
    throw Failure(FailureNumberOfHResult(hr), worded_as);
}

// The failure a client's property raised, as its EXCEPINFO describes it.
[[noreturn]] void FailFromException(EXCEPINFO& ei) {
    if (ei.pfnDeferredFillIn) ei.pfnDeferredFillIn(&ei);
    Bstr description = Bstr::Adopt(ei.bstrDescription);
    Bstr source = Bstr::Adopt(ei.bstrSource);
    Bstr help = Bstr::Adopt(ei.bstrHelpFile);
    const int32_t number = ei.wCode ? ei.wCode : FailureNumberOfHResult(ei.scode ? ei.scode : DISP_E_EXCEPTION);
    throw Failure(number, description.Text());
}

}  // namespace

std::u16string DispatchNamedObject::Name() {
    if (!object_) throw Failure(LibraryFailure::NoObject);
    wchar_t name[] = L"Name";

    // Script class instances may resolve names only through IDispatchEx.
    ComPtr<IDispatchEx> ex;
    DISPID id = DISPID_UNKNOWN;
    HRESULT hr = E_NOINTERFACE;
    if (SUCCEEDED(object_->QueryInterface(__uuidof(IDispatchEx), ex.PutVoid())) && ex) {
        const Bstr bname(u"Name");
        hr = ex->GetDispID(bname.Get(), fdexNameCaseInsensitive, &id);
    }
    if (FAILED(hr)) {
        LPOLESTR names[] = {name};
        hr = object_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    }
    if (FAILED(hr)) Fail(hr, RuntimeError::ObjectDoesntSupportMember);

    DISPPARAMS none{};
    Variant value;
    EXCEPINFO ei{};
    hr =
        ex ? ex->InvokeEx(id, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, value.Put(), &ei, nullptr)
           : object_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, value.Put(), &ei, nullptr);
    if (hr == DISP_E_EXCEPTION) FailFromException(ei);
    if (FAILED(hr)) Fail(hr, LibraryFailure::NameNotReadable);

    const VARTYPE vt = V_VT(value.Get());
    if (vt == VT_EMPTY || vt == VT_NULL) return {};
    Variant text;
    hr = VariantChangeType(text.Get(), value.Get(), 0, VT_BSTR);
    if (FAILED(hr)) Fail(hr, RuntimeError::TypeMismatch);
    return ToU16(V_BSTR(text.Get()));
}

}  // namespace torvane::component
