#include "tools/tools.h"
#include "common/failure.h"
namespace torvane::tools {
bool Tools::FileExist(const std::u16string&) { throw Failure(failure::kNotImplemented, u"Not implemented yet"); }
int32_t Tools::ConvertBin2Dec(std::u16string_view) { throw Failure(failure::kNotImplemented, u"Not implemented yet"); }
}  // namespace torvane::tools
