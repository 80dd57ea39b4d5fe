// The stored design of the error dialog and the button sets it can show.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "common/error_codes.h"
#include "platform/window.h"

namespace torvane::errors {

inline constexpr std::u16string_view kErrDialogCaption = u"Error Dialog";
inline constexpr std::u16string_view kTxtMsg = u"txtMsg";
inline constexpr std::u16string_view kBtnError = u"btnError";

// Layout of the button row, in twips.
inline constexpr int16_t kButtonGap = 10;
inline constexpr float kCentreDivisor = 2;
inline constexpr int kElement1TabIndex = 2;
inline constexpr int kElement2TabIndex = 3;

struct DialogButton {
    std::u16string_view caption;
    int32_t status;
};

struct ButtonSet {
    int16_t count;
    std::array<DialogButton, 3> buttons;  // elements 0..count-1, left to right
};

const platform::WindowDesign& ErrDialogDesign();

// The buttons of an ErrorButtons value; null for a value outside 0..5.
const ButtonSet* ButtonSetFor(ErrorButtons buttons);

}  // namespace torvane::errors
