// The window toolkit: top-level windows built from stored designs measured in twips.
#pragma once
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/failure.h"

namespace torvane::platform {

// Twips are 1/1440 inch: 15 twips per pixel at 96 pixels per inch.
constexpr int kTwipsPerInch = 1440;
constexpr int kStandardDpi = 96;

// The nearest pixel to a length in twips, halves rounded away from zero. Throws Failure (6,
// "Overflow") for a length that is not finite or has no pixel in the int range.
inline int TwipsToPixels(double twips, int dpi = kStandardDpi) {
    const double pixels = std::round(twips * dpi / kTwipsPerInch);
    if (!std::isfinite(pixels) || pixels < -2147483648.0 || pixels > 2147483647.0)
        throw Failure(RuntimeError::Overflow);
    return static_cast<int>(pixels);
}

inline float PixelsToTwips(int pixels, int dpi = kStandardDpi) {
    return static_cast<float>(static_cast<double>(pixels) * kTwipsPerInch / dpi);
}

enum class ControlKind { TextBox, CommandButton, Label };
enum class ScrollBars { None, Vertical, Horizontal, Both };
enum class SystemColor { Default, ButtonFace, ButtonText, GrayText, Window, WindowText };
enum class BorderStyle { FixedDialog, FixedSingle };
enum class StartUpPosition { CenterScreen, WindowsDefault };
// What keeps a window that is not shown in the task bar off it: an invisible owner window of the
// toolkit's, or, for a window that must have no owner, a tool-window title bar (a lower one, with
// a smaller caption font; the frame is as designed).
enum class OffTaskbar { HiddenOwner, ToolWindow };

struct Font {
    std::u16string face;  // empty: the toolkit's default dialog font
    float points = 0;
    int weight = 400;
};

struct ControlDesign {
    ControlKind kind = ControlKind::TextBox;
    std::u16string name;
    int index = -1;                                // element of a control array, -1 when the control is no array
    int left = 0, top = 0, width = 0, height = 0;  // twips
    std::u16string text;                           // caption of buttons and labels, text of text boxes
    std::optional<Font> font;
    SystemColor back_color = SystemColor::Default;
    SystemColor fore_color = SystemColor::Default;
    int tab_index = 0;
    bool visible = true;
    bool multi_line = false;
    bool read_only = false;
    ScrollBars scroll_bars = ScrollBars::None;
};

struct WindowDesign {
    std::u16string name;
    std::u16string caption;
    BorderStyle border = BorderStyle::FixedDialog;
    bool show_in_taskbar = false;
    OffTaskbar off_taskbar = OffTaskbar::HiddenOwner;  // when not shown in the task bar
    StartUpPosition start_up = StartUpPosition::CenterScreen;
    int client_width = 0, client_height = 0;  // twips
    std::vector<ControlDesign> controls;
};

class Control {
public:
    virtual ~Control() = default;
    virtual std::u16string Text() const = 0;  // caption or text
    // A text box keeps the whole text and shows its start (see shown_text.h).
    virtual void SetText(const std::u16string& text) = 0;
    // SetText, and the control is painted and on the screen with its new text before the call
    // returns, whatever the thread does next (also when it never handles its messages again).
    virtual void SetTextAndPaint(const std::u16string& text) = 0;
    virtual std::u16string Tag() const = 0;
    virtual void SetTag(const std::u16string& tag) = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    // Positions in twips: placed at the nearest pixel, read back from the placed control.
    virtual float Left() const = 0;
    virtual void SetLeft(float twips) = 0;
    virtual float Top() const = 0;
    virtual void SetTop(float twips) = 0;
    virtual float Width() const = 0;
    virtual float Height() const = 0;
    virtual int TabIndex() const = 0;
    virtual void SetTabIndex(int tab_index) = 0;
    virtual void SetForeColor(SystemColor color) = 0;
};

// Events a window delivers synchronously to its owner.
struct WindowEvents {
    std::function<void(std::u16string_view control, int index)> click;  // a button was pressed
    std::function<void()> unload;  // raised while the window unloads, whoever unloads it
};

// A control's name as a failure's text shows it: 'name', or 'name(index)' for an element of an
// array (index 0 or above).
inline std::u16string QuotedControlName(std::u16string_view name, int index = -1) {
    std::u16string text = u"'" + std::u16string(name);
    if (index >= 0) {
        const std::string digits = std::to_string(index);
        text += u"(" + std::u16string(digits.begin(), digits.end()) + u")";
    }
    return text + u"'";
}

// Controls are found by name without regard to ASCII case, as the designs' names are.
inline bool SameControlName(std::u16string_view a, std::u16string_view b) {
    auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; };
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

class Window {
public:
    virtual ~Window() = default;                                          // unloads a window that is still loaded
    virtual Control& Find(std::u16string_view name, int index = -1) = 0;  // throws Failure
    // Creates element `index` of a control array as a hidden copy of element 0. Throws Failure.
    virtual Control& LoadElement(std::u16string_view name, int index) = 0;
    virtual std::u16string Caption() const = 0;
    virtual void SetCaption(const std::u16string& caption) = 0;
    virtual void ShowModal() = 0;  // returns when the window has closed; keeps dispatching messages
    virtual void ShowModeless() = 0;
    virtual void Unload() = 0;  // raises unload once; nothing when already unloaded
    virtual bool Loaded() const = 0;
};

class Toolkit {
public:
    virtual ~Toolkit() = default;
    // Creates the window and its controls, hidden, from the design. Throws Failure.
    virtual std::unique_ptr<Window> Create(const WindowDesign& design, WindowEvents events) = 0;
    virtual void SetDefaultMousePointer() = 0;
};

}  // namespace torvane::platform
