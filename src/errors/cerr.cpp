#include "errors/cerr.h"
#include "common/failure.h"
namespace torvane::errors {
struct CErr::Impl {};
CErr::CErr(platform::Services&) {}
CErr::~CErr() = default;
int16_t CErr::ErrorsLogged() const { throw Failure(failure::kNotImplemented, u"Not implemented yet"); }
const std::u16string& CErr::Filename() const { throw Failure(failure::kNotImplemented, u"Not implemented yet"); }
void CErr::SetFilename(std::u16string) { throw Failure(failure::kNotImplemented, u"Not implemented yet"); }
void CErr::Log(NamedObject*, std::u16string_view, int32_t) { throw Failure(failure::kNotImplemented, u"Not implemented yet"); }
void CErr::Dump() { throw Failure(failure::kNotImplemented, u"Not implemented yet"); }
int32_t CErr::Dlg(int32_t, int32_t, const std::u16string&) { throw Failure(failure::kNotImplemented, u"Not implemented yet"); }
}  // namespace torvane::errors
