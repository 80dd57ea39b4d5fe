#include "errors/err_dialog_design.h"

#include "common/error_codes.h"

namespace torvane::errors {

namespace {

platform::WindowDesign Build() {
    platform::WindowDesign d;
    d.name = u"frmErrDialog";
    d.caption = kErrDialogCaption;
    d.border = platform::BorderStyle::FixedDialog;
    // Shown with no owner window, and still off the task bar.
    d.show_in_taskbar = false;
    d.off_taskbar = platform::OffTaskbar::ToolWindow;
    d.start_up = platform::StartUpPosition::CenterScreen;
    d.client_width = 7500;
    d.client_height = 3075;

    platform::ControlDesign message;
    message.kind = platform::ControlKind::TextBox;
    message.name = kTxtMsg;
    message.left = 360;
    message.top = 210;
    message.width = 6765;
    message.height = 2115;
    message.font = platform::Font{u"MS Sans Serif", 12, 400};
    message.tab_index = 1;
    message.multi_line = true;
    message.read_only = true;
    message.scroll_bars = platform::ScrollBars::None;

    platform::ControlDesign button;
    button.kind = platform::ControlKind::CommandButton;
    button.name = kBtnError;
    button.index = 0;
    button.left = 1260;
    button.top = 2550;
    button.width = 1185;
    button.height = 405;
    button.text = u"OK";
    button.font = platform::Font{u"MS Sans Serif", 9.75f, 700};
    button.tab_index = 0;
    button.visible = false;

    d.controls = {message, button};
    return d;
}

constexpr DialogButton kOk{u"OK", STAT_Ok};
constexpr DialogButton kCancel{u"Cancel", STAT_Cancel};
constexpr DialogButton kAbort{u"Abort", STAT_Abort};
constexpr DialogButton kRetry{u"Retry", STAT_Retry};
constexpr DialogButton kIgnore{u"Ignore", STAT_Ignore};
constexpr DialogButton kYes{u"Yes", STAT_Yes};
constexpr DialogButton kNo{u"No", STAT_No};

// Indexed by the ErrorButtons value.
constexpr std::array<ButtonSet, 6> kButtonSets{{
    {1, {kOk}},                      // OKOnly
    {2, {kOk, kCancel}},             // OKCancel
    {3, {kAbort, kRetry, kIgnore}},  // AbortRetryIgnore
    {3, {kYes, kNo, kCancel}},       // YesNoCancel
    {2, {kYes, kNo}},                // YesNo
    {2, {kRetry, kCancel}},          // RetryCancel
}};

}  // namespace

const platform::WindowDesign& ErrDialogDesign() {
    static const platform::WindowDesign design = Build();
    return design;
}

const ButtonSet* ButtonSetFor(ErrorButtons buttons) {
    if (buttons < 0 || buttons >= static_cast<int32_t>(kButtonSets.size())) return nullptr;
    return &kButtonSets[static_cast<size_t>(buttons)];
}

}  // namespace torvane::errors
