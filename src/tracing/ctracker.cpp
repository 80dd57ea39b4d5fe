#include "tracing/ctracker.h"
#include "common/failure.h"
namespace torvane::tracing {
struct CTracker::Impl {};
CTracker::CTracker(platform::Services&) {}
CTracker::~CTracker() = default;
int16_t CTracker::ViewPort() const { throw Failure(failure::kNotImplemented, u"Not implemented yet"); }
void CTracker::SetViewPort(int16_t) { throw Failure(failure::kNotImplemented, u"Not implemented yet"); }
std::u16string CTracker::Filename() const { throw Failure(failure::kNotImplemented, u"Not implemented yet"); }
void CTracker::SetFilename(std::u16string) { throw Failure(failure::kNotImplemented, u"Not implemented yet"); }
void CTracker::CallTrace(std::u16string_view) { throw Failure(failure::kNotImplemented, u"Not implemented yet"); }
void CTracker::VarTrace(std::u16string_view) { throw Failure(failure::kNotImplemented, u"Not implemented yet"); }
void CTracker::Quit() { throw Failure(failure::kNotImplemented, u"Not implemented yet"); }
}  // namespace torvane::tracing
