#include "tracing/viewport_design.h"

namespace torvane::tracing {

namespace {

platform::ControlDesign Make(platform::ControlKind kind, const char16_t* name, int tab, int left, int top, int width,
                             int height, const char16_t* text) {
    platform::ControlDesign c;
    c.kind = kind;
    c.name = name;
    c.tab_index = tab;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    c.text = text;
    return c;
}

platform::WindowDesign Build() {
    using platform::ControlKind;
    platform::WindowDesign d;
    d.name = u"frmTrackerViewPort";
    d.caption = u"Tracker";
    d.border = platform::BorderStyle::FixedSingle;
    // A modeless helper window of the client's: it gets no task-bar button of its own.
    d.show_in_taskbar = false;
    d.off_taskbar = platform::OffTaskbar::HiddenOwner;
    d.start_up = platform::StartUpPosition::WindowsDefault;
    d.client_width = 5910;
    d.client_height = 2160;

    auto output = Make(ControlKind::TextBox, kTxtOutPut, 0, 221, 120, 5445, 1155, u"");
    output.multi_line = true;
    output.scroll_bars = platform::ScrollBars::Vertical;
    output.read_only = true;

    auto functions = Make(ControlKind::CommandButton, kBtnFunctionTrace, 1, 1110, 1380, 1485, 255, kCaptionFunctionsOn);
    auto variables = Make(ControlKind::CommandButton, kBtnVariableTrace, 2, 3060, 1380, 1485, 255, kCaptionVariablesOn);

    auto file_name = Make(ControlKind::TextBox, kTxtLogFileName, 3, 1440, 1800, 4155, 285, u"");
    file_name.read_only = true;
    file_name.back_color = platform::SystemColor::ButtonFace;
    file_name.fore_color = platform::SystemColor::GrayText;

    auto label = Make(ControlKind::Label, kLabel1, 4, 210, 1830, 1395, 255, u"Log File Name:");

    d.controls = {output, functions, variables, file_name, label};
    return d;
}

}  // namespace

const platform::WindowDesign& ViewportDesign() {
    static const platform::WindowDesign design = Build();
    return design;
}

}  // namespace torvane::tracing
