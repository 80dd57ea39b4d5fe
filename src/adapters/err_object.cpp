#include "adapters/err_object.h"

#include "component/owners.h"
#include "adapters/dispatch_named_object.h"

namespace torvane::component {

ErrObject::ErrObject() : err_(platform::DefaultServices()) {}

HRESULT ErrObject::get_ErrorsLogged(SHORT* result) {
    if (!result) return NullResult();
    *result = 0;
    return Call([&] { *result = err_.ErrorsLogged(); });
}

HRESULT ErrObject::get_Filename(BSTR* result) {
    if (!result) return NullResult();
    *result = nullptr;
    return Call([&] { *result = Bstr(err_.Filename()).Detach(); });
}

HRESULT ErrObject::put_Filename(BSTR value) {
    return Call([&] { err_.SetFilename(ToU16(value)); });
}

HRESULT ErrObject::Dlg(::ErrorCodes error_code, ::ErrorButtons buttons, BSTR extra, ::StatusCodes* result) {
    if (!result) return NullResult();
    *result = ::STAT_Ok;
    return Call([&] {
        *result =
            static_cast<::StatusCodes>(err_.Dlg(error_code, static_cast<torvane::ErrorButtons>(buttons), ToU16(extra)));
    });
}

HRESULT ErrObject::Dump() {
    return Call([&] { err_.Dump(); });
}

HRESULT ErrObject::Log(IDispatch* caller, BSTR method_name, LONG error_code) {
    return Call([&] {
        DispatchNamedObject named(caller);
        err_.Log(caller ? &named : nullptr, ToU16(method_name), error_code);
    });
}

}  // namespace torvane::component
