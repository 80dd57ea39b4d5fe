#include "errors/frm_err_dialog.h"

#include <cmath>
#include <string>

#include "common/failure.h"
#include "common/failure_forms.h"
#include "errors/message_lookup.h"
#include "errors/err_dialog_design.h"
#include "errors/err_dialog_text.h"

namespace torvane::errors {

namespace {

std::u16string Decimal(int32_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// A position computed in single precision; an overflow or invalid result fails the step.
float Checked(float twips) {
    if (!std::isfinite(twips)) throw Failure(RuntimeError::Overflow);
    return twips;
}

}  // namespace

struct FrmErrDialog::Impl {
    platform::Services& services;
    FinishedHandler finished;
    std::unique_ptr<platform::Window> window;

    Impl(platform::Services& s, FinishedHandler f) : services(s), finished(std::move(f)) {}

    // The first use of the window loads it from the stored design.
    platform::Window& Form() {
        if (!window) {
            platform::WindowEvents events;
            events.click = [this](std::u16string_view control, int index) {
                if (control == kBtnError) BtnErrorClick(static_cast<int16_t>(index));
            };
            window = services.toolkit().Create(ErrDialogDesign(), std::move(events));
        }
        return *window;
    }

    void BuildForm(const std::u16string& message, ErrorButtons buttons) {
        platform::Window& form = Form();
        platform::Control& text_box = form.Find(kTxtMsg);
        text_box.SetText(message);

        int16_t n = 0;
        if (const ButtonSet* set = ButtonSetFor(buttons)) {
            for (int16_t i = 0; i < set->count; ++i) {
                const DialogButton& b = set->buttons[static_cast<size_t>(i)];
                platform::Control& element = i == 0 ? form.Find(kBtnError, 0) : form.LoadElement(kBtnError, i);
                element.SetTag(Decimal(b.status));
                element.SetText(std::u16string(b.caption));
                element.SetVisible(true);
                if (i == 1) element.SetTabIndex(kElement1TabIndex);
                if (i == 2) element.SetTabIndex(kElement2TabIndex);
            }
            n = set->count;
        }

        platform::Control& first = form.Find(kBtnError, 0);
        const float left = text_box.Left();
        const float width = text_box.Width();
        const float button_width = first.Width();
        const int16_t gaps = static_cast<int16_t>((n - 1) * kButtonGap);
        first.SetLeft(Checked(left + (width - (static_cast<float>(n) * button_width + gaps)) / kCentreDivisor));
        if (n >= 2) {
            platform::Control& second = form.Find(kBtnError, 1);
            second.SetLeft(Checked(first.Left() + first.Width() + kButtonGap));
            second.SetTop(first.Top());
        }
        if (n >= 3) {
            platform::Control& second = form.Find(kBtnError, 1);
            platform::Control& third = form.Find(kBtnError, 2);
            third.SetLeft(Checked(second.Left() + second.Width() + kButtonGap));
            third.SetTop(first.Top());
        }
    }

    // Reports the pressed button's status, then closes the window. Runs inside the toolkit's
    // event delivery, so nothing may escape.
    void BtnErrorClick(int16_t index) {
        Absorb([&] {
            const int32_t status = StatusFromTag(Form().Find(kBtnError, index).Tag());
            if (finished) finished(status);
        });
        Absorb([&] {
            if (window) window->Unload();
        });
    }
};

FrmErrDialog::FrmErrDialog(platform::Services& services, FinishedHandler finished)
    : impl_(std::make_unique<Impl>(services, std::move(finished))) {}

FrmErrDialog::~FrmErrDialog() {
    if (!impl_->window) return;
    Absorb([&] { impl_->window->Unload(); });
    impl_->window.reset();
}

void FrmErrDialog::Start(int32_t error_code, ErrorButtons buttons, const std::u16string& extra) {
    platform::SavedPendingError saved(impl_->services.pending_error());

    // Each step that fails leaves the fallback text as the message and the next step runs.
    std::u16string message;
    const auto missing_text = [&message] { message = std::u16string(kMissingMessageText); };

    Repair(
        [&] {
            auto text = LookupMessage(impl_->services.messages(), error_code);
            if (!text) throw Failure(LibraryFailure::MessageNotFound);
            message = std::move(*text);
        },
        missing_text);
    if (!extra.empty()) Repair([&] { message = FillPlaceholders(std::move(message), extra); }, missing_text);
    Repair([&] { impl_->BuildForm(message, buttons); }, missing_text);
    Repair([&] { impl_->services.toolkit().SetDefaultMousePointer(); }, missing_text);
    Repair([&] { impl_->Form().ShowModal(); }, missing_text);
}

}  // namespace torvane::errors
