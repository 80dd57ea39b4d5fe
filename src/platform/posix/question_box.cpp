// The modal question box (not built yet).
#include "common/failure.h"
#include "platform/services.h"

namespace torvane::platform {
namespace {
[[noreturn]] void Missing() { throw Failure(failure::kNotImplemented, u"Not implemented yet"); }
}  // namespace
QuestionBox& DefaultQuestionBox() { Missing(); }
}  // namespace torvane::platform
