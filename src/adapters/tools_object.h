// Tools: the application object.
#pragma once
#include "component/Torvane.h"
#include "component/com_object.h"
#include "tools/tools.h"

namespace torvane::component {

class ToolsObject final : public DispatchObject<ToolsObject, _Tools> {
public:
    ToolsObject();
    static const typelib::Coclass& Class() { return typelib::ToolsClass(); }

    HRESULT __stdcall FileExist(BSTR filename, VARIANT_BOOL* result) override;
    HRESULT __stdcall ConvertBin2Dec(BSTR bin_str, LONG* result) override;

private:
    tools::Tools tools_;
};

}  // namespace torvane::component
