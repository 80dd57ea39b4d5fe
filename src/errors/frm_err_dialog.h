// The modal error dialog window: composes the message, lays out the buttons, shows it.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "common/error_codes.h"
#include "platform/services.h"

namespace torvane::errors {

class FrmErrDialog {
public:
    using FinishedHandler = std::function<void(int32_t status)>;

    // `finished` receives the Finished event synchronously, before the window unloads.
    FrmErrDialog(platform::Services& services, FinishedHandler finished);
    ~FrmErrDialog();
    FrmErrDialog(const FrmErrDialog&) = delete;
    FrmErrDialog& operator=(const FrmErrDialog&) = delete;

    // Returns after the window has closed; absorbs every failure of its steps.
    void Start(int32_t error_code, ErrorButtons buttons, const std::u16string& extra);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace torvane::errors
