#include "errors/cerr.h"

#include <new>
#include <utility>

#include "common/failure.h"
#include "common/failure_forms.h"
#include "errors/error_dump.h"
#include "errors/error_stack.h"
#include "errors/frm_err_dialog.h"

namespace torvane::errors {

namespace {

std::unique_ptr<FrmErrDialog> MakeErrDialog(platform::Services& services, std::function<void(int32_t)> finished) {
    return std::make_unique<FrmErrDialog>(services, std::move(finished));
}

}  // namespace

struct CErr::Impl {
    platform::Services& services;
    ErrDialogFactory make_dialog;
    ErrorStack error_stack;
    int32_t dialog_status = 0;
    std::u16string filename = u"Error.Log";
    // The dialog whose Finished event reaches this object; set only while Dlg runs.
    const FrmErrDialog* ErrDlgFrm = nullptr;

    Impl(platform::Services& s, ErrDialogFactory f) : services(s), make_dialog(std::move(f)) {}

    void ErrDlgFrmFinished(int32_t status) { dialog_status = status; }
};

CErr::CErr(platform::Services& services) : CErr(services, MakeErrDialog) {}

CErr::CErr(platform::Services& services, ErrDialogFactory make_dialog)
    : impl_(std::make_unique<Impl>(services, make_dialog ? std::move(make_dialog) : ErrDialogFactory(MakeErrDialog))) {}

CErr::~CErr() {
    if (impl_->error_stack.Count() > 0) Dump();
}

int16_t CErr::ErrorsLogged() const { return impl_->error_stack.Count(); }

const std::u16string& CErr::Filename() const { return impl_->filename; }

void CErr::SetFilename(std::u16string filename) { impl_->filename = std::move(filename); }

void CErr::Log(NamedObject* caller, std::u16string_view method_name, int32_t error_code) {
    platform::SavedPendingError saved(impl_->services.pending_error());
    if (!caller) return;
    // No readable Name: nothing is pushed.
    Absorb([&] {
        std::u16string source = caller->Name();  // read by name now, not when the caller was made
        source.reserve(source.size() + 1 + method_name.size());
        source += u'.';
        source += method_name;
        impl_->error_stack.PushError(std::move(source), error_code);
    });
}

void CErr::Dump() {
    platform::SavedPendingError saved(impl_->services.pending_error());
    DumpErrorStack(impl_->services, impl_->filename, impl_->error_stack);
}

int32_t CErr::Dlg(int32_t error_code, ErrorButtons buttons, const std::u16string& extra) {
    platform::SavedPendingError saved(impl_->services.pending_error());
    Impl& self = *impl_;

    // The window object stays owned here for the whole call: a nested Dlg on this object
    // takes over ErrDlgFrm, but this window keeps running until its Start returns.
    const FrmErrDialog* window = nullptr;
    std::unique_ptr<FrmErrDialog> dialog;
    try {
        dialog = self.make_dialog(self.services, [&self, &window](int32_t status) {
            if (window && self.ErrDlgFrm == window) self.ErrDlgFrmFinished(status);
        });
    } catch (const std::bad_alloc&) {
        throw Failure(LibraryFailure::OutOfMemory);
    }
    if (!dialog) throw Failure(LibraryFailure::ErrorDialogNotCreated);
    window = dialog.get();
    self.ErrDlgFrm = window;

    struct Disconnect {
        Impl& self;
        ~Disconnect() { self.ErrDlgFrm = nullptr; }
    } disconnect{self};

    dialog->Start(error_code, buttons, extra);
    return self.dialog_status;
}

}  // namespace torvane::errors
