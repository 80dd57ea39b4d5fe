// The error stack: Log, ErrorsLogged, Filename, Dump and the modal error dialog.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/error_codes.h"
#include "errors/named_object.h"
#include "platform/services.h"

namespace torvane::errors {

class FrmErrDialog;

// Makes the window object of one Dlg call, connected to its Finished handler. Throws when the
// window object cannot be made.
using ErrDialogFactory = std::function<std::unique_ptr<FrmErrDialog>(platform::Services& services,
                                                                     std::function<void(int32_t status)> finished)>;

class CErr {
public:
    explicit CErr(platform::Services& services);  // Class_Initialize
    CErr(platform::Services& services, ErrDialogFactory make_dialog);
    ~CErr();  // Class_Terminate
    CErr(const CErr&) = delete;
    CErr& operator=(const CErr&) = delete;

    int16_t ErrorsLogged() const;
    const std::u16string& Filename() const;
    void SetFilename(std::u16string filename);
    // caller may be null (no object); nothing reaches the caller of Log.
    void Log(NamedObject* caller, std::u16string_view method_name, int32_t error_code);
    void Dump();
    // Throws Failure only when the dialog window cannot be created.
    int32_t Dlg(int32_t error_code, ErrorButtons buttons = OKOnly, const std::u16string& extra = {});

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace torvane::errors
