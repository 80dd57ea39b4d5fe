#include "errors/frm_err_dialog.h"
#include "common/failure.h"
namespace torvane::errors {
struct FrmErrDialog::Impl {};
FrmErrDialog::FrmErrDialog(platform::Services&, FinishedHandler) { throw Failure(failure::kNotImplemented, u"Not implemented yet"); }
FrmErrDialog::~FrmErrDialog() = default;
void FrmErrDialog::Start(int32_t, int32_t, const std::u16string&) { throw Failure(failure::kNotImplemented, u"Not implemented yet"); }
}  // namespace torvane::errors
