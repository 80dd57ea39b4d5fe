// The viewport window on its own: stored design, initialization, Output, the switches, unload.
#include <gtest/gtest.h>

#include "tracing/frm_tracker_viewport.h"
#include "tracing/tracing_fixture.h"
#include "tracing/viewport_design.h"

namespace torvane::testing {
namespace {

using namespace tracing;

TEST(ViewportDesign, MatchesTheStoredForm) {
    const auto& d = ViewportDesign();
    EXPECT_EQ(d.caption, u"Tracker");
    EXPECT_EQ(d.border, platform::BorderStyle::FixedSingle);
    EXPECT_EQ(d.start_up, platform::StartUpPosition::WindowsDefault);
    EXPECT_FALSE(d.show_in_taskbar);
    EXPECT_EQ(d.off_taskbar, platform::OffTaskbar::HiddenOwner);
    EXPECT_EQ(d.client_width, 5910);
    EXPECT_EQ(d.client_height, 2160);

    struct Expected {
        std::u16string name;
        platform::ControlKind kind;
        int left, top, width, height;
        std::u16string text;
    };
    const Expected expected[] = {
        {u"txtOutPut", platform::ControlKind::TextBox, 221, 120, 5445, 1155, u""},
        {u"btnFunctionTrace", platform::ControlKind::CommandButton, 1110, 1380, 1485, 255, u"Tracing Functions"},
        {u"btnVariableTrace", platform::ControlKind::CommandButton, 3060, 1380, 1485, 255, u"Tracing Variables"},
        {u"txtLogFileName", platform::ControlKind::TextBox, 1440, 1800, 4155, 285, u""},
        {u"Label1", platform::ControlKind::Label, 210, 1830, 1395, 255, u"Log File Name:"},
    };
    ASSERT_EQ(d.controls.size(), std::size(expected));
    for (size_t i = 0; i < d.controls.size(); ++i) {
        const auto& c = d.controls[i];
        SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
        EXPECT_EQ(c.name, expected[i].name);
        EXPECT_EQ(c.kind, expected[i].kind);
        EXPECT_EQ(c.tab_index, static_cast<int>(i));
        EXPECT_EQ(c.index, -1);
        EXPECT_EQ((std::array{c.left, c.top, c.width, c.height}),
                  (std::array{expected[i].left, expected[i].top, expected[i].width, expected[i].height}));
        EXPECT_EQ(c.text, expected[i].text);
        EXPECT_FALSE(c.font.has_value());
        EXPECT_TRUE(c.visible);
    }
    const auto& out = d.controls[0];
    EXPECT_TRUE(out.multi_line && out.read_only);
    EXPECT_EQ(out.scroll_bars, platform::ScrollBars::Vertical);
    const auto& name = d.controls[3];
    EXPECT_FALSE(name.multi_line);
    EXPECT_TRUE(name.read_only);
    EXPECT_EQ(name.scroll_bars, platform::ScrollBars::None);
    EXPECT_EQ(name.back_color, platform::SystemColor::ButtonFace);
    EXPECT_EQ(name.fore_color, platform::SystemColor::GrayText);
}

class ViewportForm : public TracingTest {
protected:
    int unloaded = 0;
    int asked_name = 0;
    std::u16string answer = u"trace.log";

    std::unique_ptr<FrmTrackerViewPort> Make() {
        FrmTrackerViewPort::Events events;
        events.unloaded = [this] { ++unloaded; };
        events.file_log_name = [this](std::u16string& n) {
            ++asked_name;
            EXPECT_EQ(n, u"");
            n = answer;
        };
        return std::make_unique<FrmTrackerViewPort>(toolkit, app, std::move(events));
    }
};

TEST_F(ViewportForm, InitializationAsksForTheNameAndSetsCaptionAndColours) {
    auto form = Make();
    EXPECT_EQ(asked_name, 1);
    EXPECT_EQ(Text(kTxtLogFileName), u"trace.log");
    EXPECT_EQ(Window()->FindControl(kTxtLogFileName)->ForeColor(), platform::SystemColor::ButtonText);
    EXPECT_EQ(Window()->Caption(), u"Tracking Torvane");
    EXPECT_EQ(form->FunctionTrace(), -1);
    EXPECT_EQ(form->VariableTrace(), -1);
    EXPECT_FALSE(Window()->Shown());  // made hidden; the owner shows it
    form->ShowModeless();
    EXPECT_TRUE(Window()->Shown());
}

TEST_F(ViewportForm, WindowWithoutANameHandlerShowsAnEmptyName) {
    FrmTrackerViewPort form(toolkit, app, {});
    EXPECT_EQ(Text(kTxtLogFileName), u"");
}

TEST_F(ViewportForm, OutputActsOnlyOnExactBooleansUnderTheSwitches) {
    struct Case {
        bool functions_on, variables_on;
        int16_t bFunction;
        bool shown;
    };
    const Case cases[] = {
        {true, true, -1, true},   {true, true, 0, true},     {true, true, 1, false},   {true, true, -2, false},
        {true, true, 255, false}, {false, true, -1, false},  {false, true, 0, true},   {true, false, -1, true},
        {true, false, 0, false},  {false, false, -1, false}, {false, false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.functions_on << c.variables_on << " " << c.bFunction);
        auto form = Make();
        form->ShowModeless();
        if (!c.functions_on) Window()->Click(kBtnFunctionTrace);
        if (!c.variables_on) Window()->Click(kBtnVariableTrace);
        form->Output(u"before", -1);
        form->Output(u"before", 0);
        Window()->FindControl(kTxtOutPut)->SetText(u"before");
        form->Output(u"new\r\nline", c.bFunction);
        EXPECT_EQ(Text(kTxtOutPut), c.shown ? u"new\r\nline" : u"before");
    }
}

// Every line the switches let through is on the screen when Output returns, however close
// together the lines come; a line they hold back leaves the screen as it was.
TEST_F(ViewportForm, OutputPaintsEveryShownLineBeforeItReturns) {
    struct Line {
        const char16_t* text;
        int16_t bFunction;
        const char16_t* on_screen;
    };
    const Line lines[] = {
        {u"CT- first", -1, u"CT- first"}, {u"CT- second", -1, u"CT- second"}, {u"VT- x = 1", 0, u"VT- x = 1"},
        {u"CT- other", 1, u"VT- x = 1"},  {u"CT- third", -1, u"CT- third"},
    };
    auto form = Make();
    form->ShowModeless();
    const auto& box = *Window()->FindControl(kTxtOutPut);
    EXPECT_EQ(box.Painted(), u"");
    for (size_t i = 0; i < std::size(lines); ++i) {
        form->Output(lines[i].text, lines[i].bFunction);
        EXPECT_EQ(box.Painted(), lines[i].on_screen) << "line " << i;
    }

    ASSERT_TRUE(Window()->Click(kBtnVariableTrace));
    form->Output(u"VT- held back", 0);
    EXPECT_EQ(box.Painted(), u"CT- third");
    form->Output(u"CT- shown", -1);
    EXPECT_EQ(box.Painted(), u"CT- shown");
}

TEST_F(ViewportForm, ButtonsToggleTheirSwitchAndCaption) {
    struct Case {
        const char16_t* button;
        const char16_t* on;
        const char16_t* off;
        int16_t (FrmTrackerViewPort::*state)() const;
    };
    const Case cases[] = {
        {kBtnFunctionTrace, u"Tracing Functions", u"Function Trace", &FrmTrackerViewPort::FunctionTrace},
        {kBtnVariableTrace, u"Tracing Variables", u"Variable Trace", &FrmTrackerViewPort::VariableTrace},
    };
    for (const auto& c : cases) {
        auto form = Make();
        form->ShowModeless();
        form->Output(u"kept", -1);
        form->Output(u"kept", 0);
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(Window()->Click(c.button));
            EXPECT_EQ(Text(c.button), c.off);
            EXPECT_EQ(((*form).*c.state)(), 0);
            EXPECT_EQ(Text(kTxtOutPut), u"kept");  // switching off does not clear the box
            ASSERT_TRUE(Window()->Click(c.button));
            EXPECT_EQ(Text(c.button), c.on);
            EXPECT_EQ(((*form).*c.state)(), -1);
        }
    }
}

TEST_F(ViewportForm, UnloadRaisesUnloadedOnceWhoeverUnloads) {
    {
        auto form = Make();
        form->ShowModeless();
        form->Unload();
        form->Unload();
        EXPECT_EQ(unloaded, 1);
        EXPECT_FALSE(form->Loaded());
        form->Output(u"after unload", -1);  // ignored
    }
    EXPECT_EQ(unloaded, 1);

    unloaded = 0;
    {
        auto form = Make();
        form->ShowModeless();
        ASSERT_TRUE(Window()->Close());
        EXPECT_EQ(unloaded, 1);
    }
    unloaded = 0;
    { auto form = Make(); }  // released while loaded
    EXPECT_EQ(unloaded, 1);
}

// A window that fails while it initializes was never handed to its owner: the failure reaches
// the owner, the half-built window is gone, and no Unloaded tells the owner it was closed.
TEST_F(ViewportForm, FailureDuringInitializationRaisesNoUnloaded) {
    struct ThrowingAppInfo final : platform::AppInfoSource {
        const platform::AppInfo& Get() override { throw Failure(RuntimeError::OutOfMemory); }
    } no_app_info;
    struct Case {
        const char* what;
        platform::AppInfoSource* app_info;
        bool name_handler_fails;
    };
    const Case cases[] = {
        {"module name cannot be read", &no_app_info, false},
        {"owner's name handler fails", &app, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        unloaded = 0;
        FrmTrackerViewPort::Events events;
        events.unloaded = [this] { ++unloaded; };
        events.file_log_name = [&c](std::u16string&) {
            if (c.name_handler_fails) throw Failure(RuntimeError::InvalidProcedureCall);
        };
        EXPECT_THROW((FrmTrackerViewPort{toolkit, *c.app_info, std::move(events)}), Failure);
        EXPECT_EQ(unloaded, 0);
        EXPECT_TRUE(toolkit.Windows().empty());
    }
}

TEST_F(ViewportForm, FailureToCreateReachesTheOwner) {
    toolkit.fail_create = [](const platform::WindowDesign& d) { return d.name == u"frmTrackerViewPort"; };
    EXPECT_THROW(Make(), Failure);
    EXPECT_EQ(asked_name, 0);
}

}  // namespace
}  // namespace torvane::testing
