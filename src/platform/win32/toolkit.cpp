// The window toolkit (not built yet).
#include "common/failure.h"
#include "platform/services.h"

namespace torvane::platform {
namespace {
[[noreturn]] void Missing() { throw Failure(failure::kNotImplemented, u"Not implemented yet"); }
}  // namespace
ui::Toolkit& DefaultToolkit() { Missing(); }
}  // namespace torvane::platform
