#include "adapters/tools_object.h"

#include <string_view>

#include "component/owners.h"

namespace torvane::component {
ToolsObject::ToolsObject() : tools_(platform::DefaultServices()) {}

HRESULT ToolsObject::FileExist(BSTR filename, VARIANT_BOOL* result) {
    if (!result) return NullResult();
    *result = VARIANT_FALSE;
    return Call([&] { *result = tools_.FileExist(ToU16(filename)) ? VARIANT_TRUE : VARIANT_FALSE; });
}

HRESULT ToolsObject::ConvertBin2Dec(BSTR bin_str, LONG* result) {
    if (!result) return NullResult();
    *result = 0;
    return Call([&] { *result = tools::Tools::ConvertBin2Dec(ViewOf(bin_str)); });
}

}  // namespace torvane::component
