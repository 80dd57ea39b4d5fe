#include "platform/headless/headless_toolkit.h"

#include <algorithm>

#include "common/failure.h"
#include "common/failure_forms.h"

namespace torvane::platform {

// ---- HeadlessControl ----

HeadlessControl::HeadlessControl(HeadlessWindow& window, ControlDesign design, int sequence)
    : window_(window),
      design_(std::move(design)),
      sequence_(sequence),
      text_(design_.text),
      painted_(Shown()),
      visible_(design_.visible),
      left_px_(TwipsToPixels(design_.left)),
      top_px_(TwipsToPixels(design_.top)),
      width_px_(TwipsToPixels(design_.width)),
      height_px_(TwipsToPixels(design_.height)),
      asked_left_(static_cast<float>(design_.left)),
      asked_top_(static_cast<float>(design_.top)),
      tab_index_(design_.tab_index),
      fore_color_(design_.fore_color) {}

void HeadlessControl::SetTextAndPaint(const std::u16string& text) {
    SetText(text);
    painted_ = Shown();
}

void HeadlessControl::SetVisible(bool visible) {
    visible_ = visible;
    // The flag must already be false here, because ControlHidden rebuilds the tab order from it
    // and could otherwise pick this same control again.
    if (!visible) window_.ControlHidden(*this);
}

void HeadlessControl::SetTabIndex(int tab_index) { tab_index_ = tab_index; }

// ---- HeadlessWindow ----

HeadlessWindow::HeadlessWindow(HeadlessToolkit* toolkit, const WindowDesign& design, WindowEvents events)
    : toolkit_(toolkit),
      design_(design),
      events_(std::move(events)),
      caption_(design.caption),
      client_width_px_(TwipsToPixels(design.client_width)),
      client_height_px_(TwipsToPixels(design.client_height)) {
    // The sequence equals the control's position in controls_; LoadElement continues it with the
    // vector's size.
    int sequence = 0;
    for (const auto& control : design.controls)
        controls_.push_back(std::make_unique<HeadlessControl>(*this, control, sequence++));
}

HeadlessWindow::~HeadlessWindow() {
    Absorb([&] { Unload(); });
    if (toolkit_) std::erase(toolkit_->windows_, this);
}

HeadlessControl* HeadlessWindow::FindControl(std::u16string_view name, int index) const {
    for (const auto& control : controls_)
        if (control->Index() == index && SameControlName(control->Name(), name)) return control.get();
    return nullptr;
}

Control& HeadlessWindow::Find(std::u16string_view name, int index) {
    if (auto* control = FindControl(name, index)) return *control;
    throw Failure(LibraryFailure::ControlNotFound, QuotedControlName(name, index));
}

Control& HeadlessWindow::LoadElement(std::u16string_view name, int index) {
    const HeadlessControl* first = FindControl(name, 0);
    if (!first) throw Failure(LibraryFailure::ControlArrayNotFound, QuotedControlName(name));
    if (index < 1 || index > 32767) throw Failure(LibraryFailure::InvalidControlArrayIndex);
    if (FindControl(name, index)) throw Failure(RuntimeError::ObjectAlreadyLoaded);

    // A copy of element 0 as it stands now, hidden, last in the tab order.
    ControlDesign design = first->Design();
    design.index = index;
    design.text = first->Text();
    design.left = 0;
    design.top = 0;
    design.visible = false;
    int last_tab = -1;
    for (const auto& control : controls_) last_tab = std::max(last_tab, control->TabIndex());
    design.tab_index = last_tab + 1;
    auto element = std::make_unique<HeadlessControl>(*this, design, static_cast<int>(controls_.size()));
    element->left_px_ = first->left_px_;
    element->top_px_ = first->top_px_;
    element->width_px_ = first->width_px_;
    element->height_px_ = first->height_px_;
    element->asked_left_ = first->asked_left_;
    element->asked_top_ = first->asked_top_;
    element->tag_ = first->tag_;
    element->fore_color_ = first->fore_color_;
    controls_.push_back(std::move(element));
    return *controls_.back();
}

std::vector<HeadlessControl*> HeadlessWindow::Controls() const {
    std::vector<HeadlessControl*> all;
    for (const auto& control : controls_) all.push_back(control.get());
    return all;
}

std::vector<HeadlessControl*> HeadlessWindow::TabOrder() const {
    std::vector<HeadlessControl*> order;
    for (const auto& control : controls_)
        if (control->CanTakeFocus()) order.push_back(control.get());
    // controls_ is in creation order and the sort is stable, so ties keep that order: A, B, C with
    // positions 2, 1, 1 become B, C, A.
    std::stable_sort(order.begin(), order.end(),
                     [](const HeadlessControl* a, const HeadlessControl* b) { return a->TabIndex() < b->TabIndex(); });
    return order;
}

void HeadlessWindow::Show(bool modal) {
    if (!loaded_) throw Failure(LibraryFailure::WindowUnloaded);
    if (shown_) throw Failure(RuntimeError::FormAlreadyDisplayed);
    if (toolkit_ && toolkit_->fail_show) throw Failure(RuntimeError::CantShowNonModal);
    shown_ = true;
    modal_ = modal;
    auto order = TabOrder();
    focused_ = order.empty() ? nullptr : order.front();
}

void HeadlessWindow::ShowModal() {
    Show(true);
    if (toolkit_ && toolkit_->on_show_modal) toolkit_->on_show_modal(*this);
    // The hook may have unloaded the window already.
    if (loaded_) Close();
}

void HeadlessWindow::ShowModeless() {
    Show(false);
    if (toolkit_ && toolkit_->on_show_modeless) toolkit_->on_show_modeless(*this);
}

void HeadlessWindow::Unload() {
    if (!loaded_ || unloading_) return;
    // Thrown before unloading_ is set, so the window stays loaded and a later call can try again.
    if (toolkit_ && toolkit_->fail_unload) throw Failure(RuntimeError::CantUnloadHere);
    unloading_ = true;
    // Resets the state on leaving, even when the handler throws. Until then the handler sees a
    // loaded window, and a nested Unload returns at once.
    struct Done {
        HeadlessWindow& w;
        ~Done() {
            w.loaded_ = false;
            w.shown_ = false;
            w.modal_ = false;
            w.focused_ = nullptr;
            w.unloading_ = false;
        }
    } done{*this};
    if (events_.unload) events_.unload();
}

bool HeadlessWindow::Click(std::u16string_view name, int index) {
    HeadlessControl* control = FindControl(name, index);
    if (!loaded_ || !shown_ || unloading_ || !control || control->Kind() != ControlKind::CommandButton ||
        !control->Visible())
        return false;
    // Focus moves first, so the click handler already sees the button focused.
    focused_ = control;
    if (events_.click) events_.click(control->Name(), control->Index());
    return true;
}

bool HeadlessWindow::Close() {
    if (!loaded_ || unloading_) return false;
    Unload();
    return true;
}

void HeadlessWindow::PressTab(bool backwards) {
    if (!loaded_ || !shown_) return;
    auto order = TabOrder();
    if (order.empty()) return;
    auto at = std::find(order.begin(), order.end(), focused_);
    // Nothing in the tab order has the focus, so Tab enters at the first control and Shift+Tab at
    // the last.
    if (at == order.end()) {
        focused_ = backwards ? order.back() : order.front();
        return;
    }
    const size_t i = static_cast<size_t>(at - order.begin());
    // Adding the size before subtracting keeps the unsigned index from wrapping below zero: of
    // three controls, going back from 0 gives (0 + 3 - 1) % 3 = 2.
    focused_ = backwards ? order[(i + order.size() - 1) % order.size()] : order[(i + 1) % order.size()];
}

void HeadlessWindow::ControlHidden(HeadlessControl& control) {
    if (focused_ != &control) return;
    auto order = TabOrder();
    // Focus restarts at the front of the tab order, not at the hidden control's neighbour.
    focused_ = order.empty() ? nullptr : order.front();
}

// ---- HeadlessToolkit ----

HeadlessToolkit::~HeadlessToolkit() {
    // Surviving windows test this pointer before using the toolkit.
    for (auto* window : windows_) window->toolkit_ = nullptr;
}

std::unique_ptr<Window> HeadlessToolkit::Create(const WindowDesign& design, WindowEvents events) {
    if (fail_create && fail_create(design)) throw Failure(LibraryFailure::WindowNotCreated);
    auto window = std::make_unique<HeadlessWindow>(this, design, std::move(events));
    windows_.push_back(window.get());
    ++windows_created;
    return window;
}

HeadlessWindow* HeadlessToolkit::FindWindow(std::u16string_view caption) const {
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
        if ((*it)->Loaded() && (*it)->Caption() == caption) return *it;
    return nullptr;
}

}  // namespace torvane::platform
