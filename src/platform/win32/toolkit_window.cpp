#include "platform/win32/toolkit_window.h"

#include <algorithm>

#include "common/failure.h"
#include "common/failure_forms.h"
#include "platform/shown_text.h"
#include "platform/win32/toolkit_font.h"

namespace torvane::platform::win32 {

namespace {

constexpr UINT kDestroyMessage = WM_APP + 0x54;  // deferred destruction after a click event

const wchar_t* W(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

// An edit control shows a line break only as CR LF.
std::u16string WithCrLf(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\r') {
            out += u"\r\n";
            if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        } else if (c == u'\n') {
            out += u"\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

// What the control's window gets of its text: a text box the start of a long text, a multi-line
// one with its line breaks as CR LF.
std::u16string ShownBy(const ControlDesign& design, const std::u16string& text) {
    if (design.kind != ControlKind::TextBox) return text;
    const std::u16string_view shown = ShownText(text);
    return design.multi_line ? WithCrLf(shown) : std::u16string(shown);
}

int SysColorIndex(SystemColor color, ControlKind kind, bool background) {
    switch (color) {
        case SystemColor::ButtonFace:
            return COLOR_BTNFACE;
        case SystemColor::ButtonText:
            return COLOR_BTNTEXT;
        case SystemColor::GrayText:
            return COLOR_GRAYTEXT;
        case SystemColor::Window:
            return COLOR_WINDOW;
        case SystemColor::WindowText:
            return COLOR_WINDOWTEXT;
        case SystemColor::Default:
            break;
    }
    if (kind == ControlKind::TextBox) return background ? COLOR_WINDOW : COLOR_WINDOWTEXT;
    return background ? COLOR_BTNFACE : COLOR_BTNTEXT;
}

[[noreturn]] void LastErrorFailure(LibraryFailure what) {
    const DWORD error = GetLastError();
    throw Failure(error ? static_cast<int32_t>(HRESULT_FROM_WIN32(error)) : NumberOf(what), what);
}

}  // namespace

// ---- Win32Control ----

Win32Control::Win32Control(Win32Window& window, ControlDesign design, int id, int sequence)
    : window_(window),
      design_(std::move(design)),
      id_(id),
      sequence_(sequence),
      text_(design_.text),
      visible_(design_.visible),
      tab_index_(design_.tab_index),
      fore_color_(design_.fore_color) {
    const int dpi = window.Dpi();
    left_px_ = TwipsToPixels(design_.left, dpi);
    top_px_ = TwipsToPixels(design_.top, dpi);
    width_px_ = TwipsToPixels(design_.width, dpi);
    height_px_ = TwipsToPixels(design_.height, dpi);
}

void Win32Control::CreateOn(HWND parent, const Win32Control* copy_of) {
    if (copy_of) {
        text_ = copy_of->text_;
        tag_ = copy_of->tag_;
        left_px_ = copy_of->left_px_;
        top_px_ = copy_of->top_px_;
        width_px_ = copy_of->width_px_;
        height_px_ = copy_of->height_px_;
        fore_color_ = copy_of->fore_color_;
    }
    const wchar_t* window_class = L"STATIC";
    DWORD style = WS_CHILD | (visible_ ? WS_VISIBLE : 0);
    DWORD ex_style = 0;
    std::u16string shown = ShownBy(design_, text_);
    switch (design_.kind) {
        case ControlKind::TextBox: {
            window_class = L"EDIT";
            style |= WS_TABSTOP | ES_LEFT;
            const bool vertical =
                design_.scroll_bars == ScrollBars::Vertical || design_.scroll_bars == ScrollBars::Both;
            const bool horizontal =
                design_.scroll_bars == ScrollBars::Horizontal || design_.scroll_bars == ScrollBars::Both;
            if (design_.multi_line) {
                // Without a horizontal scroll bar long lines wrap at the box's width.
                style |= ES_MULTILINE | ES_AUTOVSCROLL | (horizontal ? ES_AUTOHSCROLL : 0);
            } else {
                style |= ES_AUTOHSCROLL;
            }
            if (vertical) style |= WS_VSCROLL;
            if (horizontal) style |= WS_HSCROLL;
            if (design_.read_only) style |= ES_READONLY;
            ex_style |= WS_EX_CLIENTEDGE;
            break;
        }
        case ControlKind::CommandButton:
            window_class = L"BUTTON";
            style |= WS_TABSTOP | BS_PUSHBUTTON;
            break;
        case ControlKind::Label:
            // Where a label overlaps a control above it in z-order (later in tab order), the
            // control is seen: the label does not paint over it.
            style |= SS_LEFT | WS_CLIPSIBLINGS;
            break;
    }
    hwnd_ = CreateWindowExW(ex_style, window_class, W(shown), style, left_px_, top_px_, width_px_, height_px_, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_)), ToolkitModule(), nullptr);
    if (!hwnd_) LastErrorFailure(LibraryFailure::ControlNotCreated);

    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    if (design_.font && !design_.font->face.empty()) {
        font_ = CreateDesignFont(*design_.font, window_.Dpi());
        if (font_) font = font_.Get();
    }
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

    if (design_.kind == ControlKind::TextBox && design_.multi_line) {
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        edit_proc_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Win32Control::EditProc)));
    }
}

// A multi-line edit asks for every key. Tab is left to the window, which moves on to the next
// control; so is Escape, which the edit would otherwise turn into a close command.
LRESULT CALLBACK Win32Control::EditProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* self = reinterpret_cast<Win32Control*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    WNDPROC original = self ? self->edit_proc_ : nullptr;
    if (!original) return DefWindowProcW(hwnd, message, wparam, lparam);
    LRESULT result = CallWindowProcW(original, hwnd, message, wparam, lparam);
    if (message == WM_GETDLGCODE && (wparam == VK_TAB || wparam == VK_ESCAPE))
        result &= ~(DLGC_WANTTAB | DLGC_WANTALLKEYS);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->edit_proc_ = nullptr;
    }
    return result;
}

std::u16string Win32Control::Text() const {
    // A box the user has typed into says what it holds now; otherwise it holds the text it was
    // given, which may be longer than what it shows.
    if (hwnd_ && design_.kind == ControlKind::TextBox && !design_.read_only &&
        SendMessageW(hwnd_, EM_GETMODIFY, 0, 0)) {
        const int length = GetWindowTextLengthW(hwnd_);
        std::u16string text(static_cast<size_t>(length) + 1, u'\0');
        const int got = GetWindowTextW(hwnd_, reinterpret_cast<wchar_t*>(text.data()), length + 1);
        text.resize(static_cast<size_t>(std::max(got, 0)));
        return text;
    }
    return text_;
}

void Win32Control::SetText(const std::u16string& text) {
    text_ = text;
    if (hwnd_) SetWindowTextW(hwnd_, W(ShownBy(design_, text_)));
}

// Setting the text only invalidates the control; UpdateWindow paints it (the control alone) at
// once. Wine puts what a thread painted on the screen when the thread waits for messages, and at
// the end of a paint only once the thread has not waited for 50 ms: a wait of no time for no kind
// of input puts the box there now, and handles no message. On Windows the wait returns at once.
void Win32Control::SetTextAndPaint(const std::u16string& text) {
    SetText(text);
    if (!hwnd_) return;
    UpdateWindow(hwnd_);
    MsgWaitForMultipleObjectsEx(0, nullptr, 0, 0, 0);
}

void Win32Control::SetVisible(bool visible) {
    visible_ = visible;
    if (hwnd_) ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE);
}

float Win32Control::Left() const { return PixelsToTwips(left_px_, window_.Dpi()); }
float Win32Control::Top() const { return PixelsToTwips(top_px_, window_.Dpi()); }
float Win32Control::Width() const { return PixelsToTwips(width_px_, window_.Dpi()); }
float Win32Control::Height() const { return PixelsToTwips(height_px_, window_.Dpi()); }

void Win32Control::SetLeft(float twips) {
    left_px_ = TwipsToPixels(twips, window_.Dpi());
    Place();
}

void Win32Control::SetTop(float twips) {
    top_px_ = TwipsToPixels(twips, window_.Dpi());
    Place();
}

void Win32Control::Place() {
    if (hwnd_) MoveWindow(hwnd_, left_px_, top_px_, width_px_, height_px_, TRUE);
}

void Win32Control::SetTabIndex(int tab_index) {
    tab_index_ = tab_index;
    window_.ApplyTabOrder();
}

void Win32Control::SetForeColor(SystemColor color) {
    fore_color_ = color;
    if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
}

LRESULT Win32Control::Paint(HDC dc) const {
    const int back = SysColorIndex(design_.back_color, design_.kind, true);
    SetTextColor(dc, GetSysColor(SysColorIndex(fore_color_, design_.kind, false)));
    SetBkColor(dc, GetSysColor(back));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(back));
}

// ---- Win32Window ----

Win32Window::Win32Window(const WindowDesign& design, WindowEvents events)
    : design_(design), events_(std::move(events)), caption_(design.caption) {
    {
        UniqueScreenDc screen(GetDC(nullptr));
        if (screen) dpi_ = std::max(1, GetDeviceCaps(screen.Get(), LOGPIXELSX));
    }
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    DWORD ex_style = WS_EX_CONTROLPARENT;
    if (design.border == BorderStyle::FixedDialog) ex_style |= WS_EX_DLGMODALFRAME;
    if (design.start_up == StartUpPosition::WindowsDefault)
        style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;

    // An unowned top-level window gets a task-bar button unless it is a tool window.
    HWND owner = nullptr;
    if (design.show_in_taskbar) {
        ex_style |= WS_EX_APPWINDOW;
    } else if (design.off_taskbar == OffTaskbar::ToolWindow) {
        ex_style |= WS_EX_TOOLWINDOW;
    } else {
        owner_.Reset(CreateWindowExW(0, WindowClassName(), L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, ToolkitModule(),
                                     nullptr));
        if (!owner_) LastErrorFailure(LibraryFailure::WindowNotCreated);
        owner = owner_.Get();
    }

    RECT frame{0, 0, TwipsToPixels(design.client_width, dpi_), TwipsToPixels(design.client_height, dpi_)};
    AdjustWindowRectEx(&frame, style, FALSE, ex_style);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    int x = CW_USEDEFAULT, y = CW_USEDEFAULT;
    if (design.start_up == StartUpPosition::CenterScreen) {
        x = std::max(0, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
        y = std::max(0, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);
    }
    HWND hwnd = CreateWindowExW(ex_style, WindowClassName(), W(caption_), style, x, y, width, height, owner, nullptr,
                                ToolkitModule(), this);
    if (!hwnd) LastErrorFailure(LibraryFailure::WindowNotCreated);
    hwnd_.Reset(hwnd);

    PassOn(
        [&] {
            int sequence = 0;
            for (const auto& control : design.controls) {
                controls_.push_back(std::make_unique<Win32Control>(*this, control, next_id_++, sequence++));
                controls_.back()->CreateOn(hwnd, nullptr);
            }
            ApplyTabOrder();
        },
        [&] {
            // No destructor runs for a half-built window: destroy it while its controls still
            // exist, and without an unload event, since it was never loaded for its owner.
            loaded_ = false;
            Destroy();
        });
}

Win32Window::~Win32Window() {
    Absorb([&] { Unload(); });
    Destroy();
    *alive_ = false;  // tells frames of this window still on the stack that it is gone
}

Win32Control* Win32Window::FindControl(std::u16string_view name, int index) const {
    for (const auto& control : controls_)
        if (control->Design().index == index && SameControlName(control->Design().name, name)) return control.get();
    return nullptr;
}

Win32Control* Win32Window::ControlOf(HWND hwnd) const {
    if (!hwnd) return nullptr;
    for (const auto& control : controls_)
        if (control->Handle() == hwnd) return control.get();
    return nullptr;
}

Control& Win32Window::Find(std::u16string_view name, int index) {
    if (auto* control = FindControl(name, index)) return *control;
    throw Failure(LibraryFailure::ControlNotFound, QuotedControlName(name, index));
}

Control& Win32Window::LoadElement(std::u16string_view name, int index) {
    const Win32Control* first = FindControl(name, 0);
    if (!first) throw Failure(LibraryFailure::ControlArrayNotFound, QuotedControlName(name));
    if (index < 1 || index > 32767) throw Failure(LibraryFailure::InvalidControlArrayIndex);
    if (FindControl(name, index)) throw Failure(RuntimeError::ObjectAlreadyLoaded);

    ControlDesign design = first->Design();
    design.index = index;
    design.visible = false;
    int last_tab = -1;
    for (const auto& control : controls_) last_tab = std::max(last_tab, control->TabIndex());
    design.tab_index = last_tab + 1;
    auto element = std::make_unique<Win32Control>(*this, design, next_id_++, static_cast<int>(controls_.size()));
    if (hwnd_) element->CreateOn(hwnd_.Get(), first);
    controls_.push_back(std::move(element));
    ApplyTabOrder();
    return *controls_.back();
}

// The dialog manager walks the children in z-order: keep it in tab order.
void Win32Window::ApplyTabOrder() {
    if (!hwnd_) return;
    std::vector<Win32Control*> order;
    for (const auto& control : controls_)
        if (control->Handle()) order.push_back(control.get());
    std::stable_sort(order.begin(), order.end(),
                     [](const Win32Control* a, const Win32Control* b) { return a->TabIndex() < b->TabIndex(); });
    HWND after = HWND_TOP;
    for (auto* control : order) {
        SetWindowPos(control->Handle(), after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        after = control->Handle();
    }
}

void Win32Window::SetCaption(const std::u16string& caption) {
    caption_ = caption;
    if (hwnd_) SetWindowTextW(hwnd_.Get(), W(caption_));
}

void Win32Window::Show() {
    if (!loaded_ || !hwnd_) throw Failure(LibraryFailure::WindowUnloaded);
    if (shown_) throw Failure(RuntimeError::FormAlreadyDisplayed);
    shown_ = true;
    ShowWindow(hwnd_.Get(), SW_SHOW);
    SetForegroundWindow(hwnd_.Get());
    std::vector<Win32Control*> order;
    for (const auto& control : controls_)
        if (control->CanTakeFocus() && control->Handle()) order.push_back(control.get());
    auto first = std::min_element(order.begin(), order.end(), [](const Win32Control* a, const Win32Control* b) {
        return a->TabIndex() < b->TabIndex() || (a->TabIndex() == b->TabIndex() && a->Sequence() < b->Sequence());
    });
    if (first != order.end()) SetFocus((*first)->Handle());
    UpdateWindow(hwnd_.Get());
}

void Win32Window::ShowModeless() { Show(); }

void Win32Window::ShowModal() {
    Show();
    auto alive = alive_;
    MSG msg;
    while (*alive && loaded_) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == -1 || !*alive) break;
        if (got == 0) {  // the thread is quitting: close, and leave the quit for the outer loop
            Unload();
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (hwnd_ && IsDialogMessageW(hwnd_.Get(), &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (!*alive) return;
    if (destroy_pending_ && dispatching_ == 0) Destroy();
}

void Win32Window::Unload() {
    if (!loaded_ || unloading_) return;
    unloading_ = true;
    auto alive = alive_;
    struct Finish {
        Win32Window& w;
        std::shared_ptr<bool> alive;
        ~Finish() {
            if (!*alive) return;
            w.unloading_ = false;
            w.loaded_ = false;
            w.shown_ = false;
            // Wakes a modal loop whose last message was sent rather than posted.
            PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
            if (w.dispatching_ > 0) {
                w.destroy_pending_ = true;
                if (w.hwnd_) PostMessageW(w.hwnd_.Get(), kDestroyMessage, 0, 0);
            } else {
                w.Destroy();
            }
        }
    } finish{*this, alive};
    if (events_.unload) events_.unload();
}

void Win32Window::Destroy() {
    destroy_pending_ = false;
    hwnd_.Reset();  // WM_NCDESTROY detaches the controls
    for (auto& control : controls_) control->Detach();
    owner_.Reset();
}

void Win32Window::Click(Win32Control& button) {
    if (!loaded_ || unloading_ || !button.Visible() || !events_.click) return;
    auto alive = alive_;
    ++dispatching_;
    Absorb([&] { events_.click(button.Design().name, button.Design().index); });
    if (!*alive) return;
    --dispatching_;
}

LRESULT CALLBACK Win32Window::WindowProcedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcW(hwnd, message, wparam, lparam);
    // The boundary of the window's message handling: the system calls in, nothing may be
    // thrown back through it.
    try {
        return self->Handle(hwnd, message, wparam, lparam);
    } catch (...) {
        return DefWindowProcW(hwnd, message, wparam, lparam);
    }
}

LRESULT Win32Window::Handle(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_COMMAND: {
            if (auto* control = ControlOf(reinterpret_cast<HWND>(lparam))) {
                if (control->IsButton() && HIWORD(wparam) == BN_CLICKED) Click(*control);
                return 0;
            }
            // Enter and Escape from the dialog manager: Enter presses the focused button only.
            if (LOWORD(wparam) == IDOK) {
                auto* focused = ControlOf(GetFocus());
                if (focused && focused->IsButton()) Click(*focused);
            }
            return 0;
        }
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
            if (auto* control = ControlOf(reinterpret_cast<HWND>(lparam)))
                return control->Paint(reinterpret_cast<HDC>(wparam));
            break;
        case WM_ACTIVATE:
            if (LOWORD(wparam) == WA_INACTIVE) {
                if (ControlOf(GetFocus())) last_focus_ = GetFocus();
            } else if (last_focus_ && ControlOf(last_focus_)) {
                SetFocus(last_focus_);
                return 0;
            }
            break;
        case WM_NEXTDLGCTL: {  // Tab and Shift+Tab from the dialog manager
            HWND next = lparam ? reinterpret_cast<HWND>(wparam) : GetNextDlgTabItem(hwnd, GetFocus(), wparam != 0);
            if (auto* control = ControlOf(next)) {
                SetFocus(next);
                if (control->Design().kind == ControlKind::TextBox) SendMessageW(next, EM_SETSEL, 0, -1);
            }
            return 0;
        }
        case WM_CLOSE:  // the window manager's close command
            Unload();
            return 0;
        case kDestroyMessage:
            if (destroy_pending_ && dispatching_ == 0) Destroy();
            return 0;
        case WM_DESTROY:
            if (loaded_ && !unloading_) {  // destroyed from outside: still an unload
                unloading_ = true;
                loaded_ = false;
                shown_ = false;
                Absorb([&] {
                    if (events_.unload) events_.unload();
                });
                unloading_ = false;
                PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
            }
            break;
        case WM_NCDESTROY:
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
            for (auto& control : controls_) control->Detach();
            (void)hwnd_.Detach();
            return DefWindowProcW(hwnd, message, wparam, lparam);
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace torvane::platform::win32
