// A window toolkit without a screen: the same designs, pixel arithmetic and events as the real
// one, with a scripted user. Tests drive it through the windows it hands out; it is also the
// toolkit of platforms that have no windows.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/shown_text.h"
#include "platform/window.h"

namespace torvane::platform {

class HeadlessToolkit;
class HeadlessWindow;

class HeadlessControl final : public Control {
public:
    HeadlessControl(HeadlessWindow& window, ControlDesign design, int sequence);

    std::u16string Text() const override { return text_; }
    void SetText(const std::u16string& text) override {
        text_ = text;
        ++text_sets_;
    }
    void SetTextAndPaint(const std::u16string& text) override;
    std::u16string Tag() const override { return tag_; }
    void SetTag(const std::u16string& tag) override { tag_ = tag; }
    bool Visible() const override { return visible_; }
    void SetVisible(bool visible) override;
    float Left() const override { return PixelsToTwips(left_px_); }
    void SetLeft(float twips) override {
        left_px_ = TwipsToPixels(twips);
        asked_left_ = twips;
    }
    float Top() const override { return PixelsToTwips(top_px_); }
    void SetTop(float twips) override {
        top_px_ = TwipsToPixels(twips);
        asked_top_ = twips;
    }
    float Width() const override { return PixelsToTwips(width_px_); }
    float Height() const override { return PixelsToTwips(height_px_); }
    int TabIndex() const override { return tab_index_; }
    void SetTabIndex(int tab_index) override;
    void SetForeColor(SystemColor color) override { fore_color_ = color; }

    // What a test inspects: the design it was made from and its placement in pixels.
    const ControlDesign& Design() const { return design_; }
    ControlKind Kind() const { return design_.kind; }
    // What the screen would show of the text: a text box the start of a long one.
    std::u16string Shown() const {
        return design_.kind == ControlKind::TextBox ? std::u16string(ShownText(text_)) : text_;
    }
    const std::u16string& Name() const { return design_.name; }
    int Index() const { return design_.index; }
    int LeftPixels() const { return left_px_; }
    int TopPixels() const { return top_px_; }
    int WidthPixels() const { return width_px_; }
    int HeightPixels() const { return height_px_; }
    // The position last asked for, in twips, before it was placed on a pixel.
    float AskedLeft() const { return asked_left_; }
    float AskedTop() const { return asked_top_; }
    SystemColor ForeColor() const { return fore_color_; }
    SystemColor BackColor() const { return design_.back_color; }
    // Buttons and text boxes take the focus when visible; labels never do.
    bool CanTakeFocus() const { return visible_ && design_.kind != ControlKind::Label; }
    int Sequence() const { return sequence_; }
    // How often the text has been set since the control was made.
    int TextSets() const { return text_sets_; }
    // What the screen shows of the control: its text as SetTextAndPaint last painted it (the
    // design's text before that). A text set without a paint is not on it.
    const std::u16string& Painted() const { return painted_; }

private:
    friend class HeadlessWindow;
    HeadlessWindow& window_;
    ControlDesign design_;
    int sequence_;  // creation order, breaks ties between equal tab positions
    std::u16string text_;
    int text_sets_ = 0;
    std::u16string painted_;
    std::u16string tag_;
    bool visible_;
    int left_px_, top_px_, width_px_, height_px_;
    float asked_left_, asked_top_;
    int tab_index_;
    SystemColor fore_color_;
};

class HeadlessWindow final : public Window {
public:
    HeadlessWindow(HeadlessToolkit* toolkit, const WindowDesign& design, WindowEvents events);
    ~HeadlessWindow() override;

    Control& Find(std::u16string_view name, int index = -1) override;
    Control& LoadElement(std::u16string_view name, int index) override;
    std::u16string Caption() const override { return caption_; }
    void SetCaption(const std::u16string& caption) override { caption_ = caption; }
    // Shows the window, lets the toolkit's on_show_modal play the user, and returns once the
    // window is unloaded. A user that leaves the window open closes it with the close command,
    // so that a modal display always ends.
    void ShowModal() override;
    void ShowModeless() override;
    void Unload() override;
    bool Loaded() const override { return loaded_; }

    // The scripted user. Each acts only on a loaded, shown window, as a person could.
    // Presses a visible button: focus moves to it, then the click event. False when nothing
    // was pressed (hidden, no button, window not shown).
    bool Click(std::u16string_view name, int index = -1);
    // The window manager's close command (Alt+F4, the title bar's close button).
    bool Close();
    // The Tab key (Shift+Tab when `backwards`): focus moves along the tab order.
    void PressTab(bool backwards = false);

    const WindowDesign& Design() const { return design_; }
    bool Shown() const { return shown_; }
    bool Modal() const { return modal_; }
    int ClientWidthPixels() const { return client_width_px_; }
    int ClientHeightPixels() const { return client_height_px_; }
    HeadlessControl* Focused() const { return focused_; }
    HeadlessControl* FindControl(std::u16string_view name, int index = -1) const;
    // Every control in creation order, and the ones that can take the focus in tab order.
    std::vector<HeadlessControl*> Controls() const;
    std::vector<HeadlessControl*> TabOrder() const;

private:
    friend class HeadlessToolkit;
    friend class HeadlessControl;
    void Show(bool modal);
    void ControlHidden(HeadlessControl& control);

    HeadlessToolkit* toolkit_;
    WindowDesign design_;
    WindowEvents events_;
    std::u16string caption_;
    std::vector<std::unique_ptr<HeadlessControl>> controls_;
    HeadlessControl* focused_ = nullptr;
    int client_width_px_, client_height_px_;
    bool loaded_ = true;
    bool unloading_ = false;
    bool shown_ = false;
    bool modal_ = false;
};

class HeadlessToolkit final : public Toolkit {
public:
    HeadlessToolkit() = default;
    ~HeadlessToolkit() override;
    HeadlessToolkit(const HeadlessToolkit&) = delete;
    HeadlessToolkit& operator=(const HeadlessToolkit&) = delete;

    std::unique_ptr<Window> Create(const WindowDesign& design, WindowEvents events) override;
    void SetDefaultMousePointer() override { ++default_pointer_calls; }

    // The user of a modal window: called once the window shows. Nested modal windows call it
    // again from inside.
    std::function<void(HeadlessWindow&)> on_show_modal;
    // Called after a window shows modeless.
    std::function<void(HeadlessWindow&)> on_show_modeless;
    // When set and true for a design, Create fails as a toolkit without windows would.
    std::function<bool(const WindowDesign&)> fail_create;
    // While true, showing a window fails, and so does unloading one (a window in a state that
    // refuses it); the destructor of a window still releases it.
    bool fail_show = false;
    bool fail_unload = false;

    int default_pointer_calls = 0;
    int windows_created = 0;

    // Window objects that still exist (loaded or not), oldest first.
    const std::vector<HeadlessWindow*>& Windows() const { return windows_; }
    // The newest loaded window with this caption, or null.
    HeadlessWindow* FindWindow(std::u16string_view caption) const;

private:
    friend class HeadlessWindow;
    std::vector<HeadlessWindow*> windows_;
};

}  // namespace torvane::platform
