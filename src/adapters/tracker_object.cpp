#include "adapters/tracker_object.h"

#include <string_view>

#include "component/owners.h"

namespace torvane::component {
TrackerObject::TrackerObject() : tracker_(platform::DefaultServices()) {}

HRESULT TrackerObject::get_ViewPort(VARIANT_BOOL* result) {
    if (!result) return NullResult();
    *result = VARIANT_FALSE;
    return Call([&] { *result = static_cast<VARIANT_BOOL>(tracker_.ViewPort()); });
}

HRESULT TrackerObject::put_ViewPort(VARIANT_BOOL value) {
    return Call([&] { tracker_.SetViewPort(static_cast<int16_t>(value)); });
}

HRESULT TrackerObject::get_Filename(BSTR* result) {
    if (!result) return NullResult();
    *result = nullptr;
    return Call([&] { *result = Bstr(tracker_.Filename()).Detach(); });
}

HRESULT TrackerObject::put_Filename(BSTR value) {
    return Call([&] { tracker_.SetFilename(ToU16(value)); });
}

HRESULT TrackerObject::CallTrace(BSTR method_name) {
    // The tracer copies the text into its line before anything runs that could free it.
    return Call([&] { tracker_.CallTrace(ViewOf(method_name)); });
}

HRESULT TrackerObject::VarTrace(BSTR var_string) {
    return Call([&] { tracker_.VarTrace(ViewOf(var_string)); });
}

HRESULT TrackerObject::Quit() {
    return Call([&] { tracker_.Quit(); });
}

}  // namespace torvane::component
