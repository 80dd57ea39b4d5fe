// Real top-level windows and their child controls, built from stored designs.
#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/win32/owners.h"
#include "platform/window.h"

namespace torvane::platform::win32 {

using win32::UniqueHfont;
using win32::UniqueHwnd;

class Win32Window;

class Win32Control final : public Control {
public:
    Win32Control(Win32Window& window, ControlDesign design, int id, int sequence);

    std::u16string Text() const override;
    void SetText(const std::u16string& text) override;
    void SetTextAndPaint(const std::u16string& text) override;
    std::u16string Tag() const override { return tag_; }
    void SetTag(const std::u16string& tag) override { tag_ = tag; }
    bool Visible() const override { return visible_; }
    void SetVisible(bool visible) override;
    float Left() const override;
    void SetLeft(float twips) override;
    float Top() const override;
    void SetTop(float twips) override;
    float Width() const override;
    float Height() const override;
    int TabIndex() const override { return tab_index_; }
    void SetTabIndex(int tab_index) override;
    void SetForeColor(SystemColor color) override;

    const ControlDesign& Design() const { return design_; }
    HWND Handle() const { return hwnd_; }
    int Id() const { return id_; }
    int Sequence() const { return sequence_; }
    bool IsButton() const { return design_.kind == ControlKind::CommandButton; }
    bool CanTakeFocus() const { return visible_ && design_.kind != ControlKind::Label; }
    // The colours of WM_CTLCOLOR*: text, background and its brush (a system brush).
    LRESULT Paint(HDC dc) const;

    // Makes the child window on the parent; `copy_of` gives a loaded element its state.
    void CreateOn(HWND parent, const Win32Control* copy_of);
    void Detach() { hwnd_ = nullptr; }

private:
    friend class Win32Window;
    void Place();
    static LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

    Win32Window& window_;
    ControlDesign design_;
    int id_;
    int sequence_;
    HWND hwnd_ = nullptr;  // a child: destroyed with its parent
    WNDPROC edit_proc_ = nullptr;
    UniqueHfont font_;
    std::u16string text_;
    std::u16string tag_;
    bool visible_;
    int left_px_ = 0, top_px_ = 0, width_px_ = 0, height_px_ = 0;
    int tab_index_;
    SystemColor fore_color_;
};

class Win32Window final : public Window {
public:
    Win32Window(const WindowDesign& design, WindowEvents events);  // throws Failure
    ~Win32Window() override;

    Control& Find(std::u16string_view name, int index = -1) override;
    Control& LoadElement(std::u16string_view name, int index) override;
    std::u16string Caption() const override { return caption_; }
    void SetCaption(const std::u16string& caption) override;
    void ShowModal() override;
    void ShowModeless() override;
    void Unload() override;
    bool Loaded() const override { return loaded_; }

    int Dpi() const { return dpi_; }
    HWND Handle() const { return hwnd_.Get(); }
    void ApplyTabOrder();
    static LRESULT CALLBACK WindowProcedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

private:
    LRESULT Handle(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    Win32Control* FindControl(std::u16string_view name, int index) const;
    Win32Control* ControlOf(HWND hwnd) const;
    void Show();
    void Click(Win32Control& button);
    void Destroy();

    WindowDesign design_;
    WindowEvents events_;
    std::u16string caption_;
    int dpi_ = kStandardDpi;
    UniqueHwnd owner_;  // invisible: keeps an unlisted window off the task bar
    UniqueHwnd hwnd_;
    std::vector<std::unique_ptr<Win32Control>> controls_;
    HWND last_focus_ = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    int next_id_ = 100;
    int dispatching_ = 0;  // depth of click events being delivered
    bool loaded_ = true;
    bool unloading_ = false;
    bool shown_ = false;
    bool destroy_pending_ = false;
};

// The module whose code holds the toolkit (the DLL, or the test program linking the core).
HINSTANCE ToolkitModule();
// The toolkit's window class, registered once in that module.
const wchar_t* WindowClassName();

}  // namespace torvane::platform::win32
