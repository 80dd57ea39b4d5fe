// CErr: the error stack.
#pragma once
#include "component/Torvane.h"
#include "component/com_object.h"
#include "errors/cerr.h"

namespace torvane::component {

class ErrObject final : public DispatchObject<ErrObject, _CErr> {
public:
    ErrObject();  // Class_Initialize
    static const typelib::Coclass& Class() { return typelib::ErrClass(); }

    HRESULT __stdcall get_ErrorsLogged(SHORT* result) override;
    HRESULT __stdcall get_Filename(BSTR* result) override;
    HRESULT __stdcall put_Filename(BSTR value) override;
    HRESULT __stdcall Dlg(::ErrorCodes error_code, ::ErrorButtons buttons, BSTR extra, ::StatusCodes* result) override;
    HRESULT __stdcall Dump() override;
    HRESULT __stdcall Log(IDispatch* caller, BSTR method_name, LONG error_code) override;

private:
    errors::CErr err_;  // destroyed with the object: Class_Terminate
};

}  // namespace torvane::component
