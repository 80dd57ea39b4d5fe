#include "tracing/frm_tracker_viewport.h"

#include "common/failure_forms.h"
#include "tracing/viewport_design.h"

namespace torvane::tracing {

namespace {
constexpr int16_t kTrue = -1;
constexpr int16_t kFalse = 0;
}  // namespace

FrmTrackerViewPort::FrmTrackerViewPort(platform::Toolkit& toolkit, platform::AppInfoSource& app_info, Events events)
    : events_(std::move(events)) {
    platform::WindowEvents window_events;
    window_events.click = [this](std::u16string_view control, int) { Click(control); };
    window_events.unload = [this] { FormUnload(); };
    window_ = toolkit.Create(ViewportDesign(), std::move(window_events));
    PassOn(
        [&] {
            output_ = &window_->Find(kTxtOutPut);

            // Form_Initialize
            mVariableTrace = kTrue;
            mFunctionTrace = kTrue;
            if (events_.file_log_name) events_.file_log_name(mLogName);
            auto& name_box = window_->Find(kTxtLogFileName);
            name_box.SetForeColor(platform::SystemColor::ButtonText);
            name_box.SetText(mLogName);
            window_->SetCaption(u"Tracking " + app_info.Get().module_name);
        },
        [&] {
            // The owner never got this window: destroying it must not tell the owner it unloaded.
            events_.unloaded = nullptr;
            output_ = nullptr;
            window_.reset();
        });
}

FrmTrackerViewPort::~FrmTrackerViewPort() {
    Absorb([&] {
        if (window_ && window_->Loaded()) window_->Unload();
    });
    // A window destroyed while loaded would raise its unload event into a half-destroyed form.
    events_.unloaded = nullptr;
    output_ = nullptr;
    window_.reset();
}

bool FrmTrackerViewPort::Loaded() const { return window_ && window_->Loaded(); }

void FrmTrackerViewPort::ShowModeless() { window_->ShowModeless(); }

void FrmTrackerViewPort::Unload() { window_->Unload(); }

void FrmTrackerViewPort::SetLogFileName(const std::u16string& name) { window_->Find(kTxtLogFileName).SetText(name); }

void FrmTrackerViewPort::Output(const std::u16string& newtext, int16_t bFunction) noexcept {
    Absorb([&] {
        if (!output_ || !window_->Loaded()) return;
        if (bFunction == kTrue && mFunctionTrace == kTrue) {
            output_->SetTextAndPaint(newtext);
        } else if (mVariableTrace == kTrue && bFunction == kFalse) {
            output_->SetTextAndPaint(newtext);
        }
    });
}

// A click arrives from the toolkit's message handling: nothing may escape back into it.
void FrmTrackerViewPort::Click(std::u16string_view control) {
    Absorb([&] {
        if (control == kBtnFunctionTrace)
            BtnFunctionTraceClick();
        else if (control == kBtnVariableTrace)
            BtnVariableTraceClick();
    });
}

void FrmTrackerViewPort::BtnFunctionTraceClick() {
    Toggle(kBtnFunctionTrace, mFunctionTrace, kCaptionFunctionsOn, kCaptionFunctionsOff);
}

void FrmTrackerViewPort::BtnVariableTraceClick() {
    Toggle(kBtnVariableTrace, mVariableTrace, kCaptionVariablesOn, kCaptionVariablesOff);
}

// Flips a switch; the button's caption names what the next press will do.
void FrmTrackerViewPort::Toggle(std::u16string_view button_name, int16_t& on, const char16_t* caption_when_on,
                                const char16_t* caption_when_off) {
    auto& button = window_->Find(button_name);
    if (on == kFalse) {
        button.SetText(caption_when_on);
        on = kTrue;
    } else {
        button.SetText(caption_when_off);
        on = kFalse;
    }
}

// Form_Unload: raises Unloaded and never cancels, so the window always closes.
void FrmTrackerViewPort::FormUnload() {
    output_ = nullptr;
    if (events_.unloaded) events_.unloaded();
}

}  // namespace torvane::tracing
