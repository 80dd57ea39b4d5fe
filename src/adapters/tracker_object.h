// CTracker: the tracer.
#pragma once
#include "component/Torvane.h"
#include "component/com_object.h"
#include "tracing/ctracker.h"

namespace torvane::component {

class TrackerObject final : public DispatchObject<TrackerObject, _CTracker> {
public:
    TrackerObject();  // Class_Initialize
    static const typelib::Coclass& Class() { return typelib::TrackerClass(); }

    HRESULT __stdcall get_ViewPort(VARIANT_BOOL* result) override;
    HRESULT __stdcall put_ViewPort(VARIANT_BOOL value) override;
    HRESULT __stdcall get_Filename(BSTR* result) override;
    HRESULT __stdcall put_Filename(BSTR value) override;
    HRESULT __stdcall CallTrace(BSTR method_name) override;
    HRESULT __stdcall VarTrace(BSTR var_string) override;
    HRESULT __stdcall Quit() override;

private:
    tracing::CTracker tracker_;  // destroyed with the object: Class_Terminate
};

}  // namespace torvane::component
