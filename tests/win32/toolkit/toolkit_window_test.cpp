// The Win32 toolkit on its own: the toolkit contract, and with a small design of every kind of
// control what the window and its children are made of, colours, control arrays in z-order, and
// what the screen shows while a window unloads. Everything runs on the test's thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/services.h"
#include "platform/shown_text.h"
#include "platform/win32/owners.h"
#include "platform/win32/toolkit_window.h"
#include "support/win32/window_dc.h"
#include "toolkit/toolkit_contract.h"

namespace torvane::platform::win32 {
namespace {

std::wstring TextOf(HWND hwnd) {
    wchar_t buffer[256] = {};
    GetWindowTextW(hwnd, buffer, 256);
    return buffer;
}

std::wstring LongTextOf(HWND hwnd) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring ClassOf(HWND hwnd) {
    wchar_t buffer[64] = {};
    GetClassNameW(hwnd, buffer, 64);
    return buffer;
}

RECT ChildRect(HWND parent, HWND child) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Handles what is waiting in the thread's queue, as a client's message loop would.
void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// The Win32 toolkit in the toolkit contract: messages play the user, pixels are read from the
// child windows.
struct Win32Backend {
    Toolkit& TheToolkit() { return platform::DefaultToolkit(); }
    static HWND H(Window& w) { return static_cast<Win32Window&>(w).Handle(); }
    static HWND H(Control& c) { return static_cast<Win32Control&>(c).Handle(); }
    void Click(Window& w, std::u16string_view name, int index) { SendMessageW(H(w.Find(name, index)), BM_CLICK, 0, 0); }
    void Close(Window& w) { SendMessageW(H(w), WM_CLOSE, 0, 0); }
    void Settle() { Pump(); }
    int LeftPixels(Window& w, Control& c) { return ChildRect(H(w), H(c)).left; }
    int TopPixels(Window& w, Control& c) { return ChildRect(H(w), H(c)).top; }
    int WidthPixels(Window& w, Control& c) {
        const RECT r = ChildRect(H(w), H(c));
        return r.right - r.left;
    }
    // The window holds the text and has no part of it left to paint.
    bool ShowsPainted(Control& c, std::u16string_view text) {
        return LongTextOf(H(c)) == std::wstring(text.begin(), text.end()) && !GetUpdateRect(H(c), nullptr, FALSE);
    }
};

}  // namespace
}  // namespace torvane::platform::win32

namespace torvane::platform::testing {
INSTANTIATE_TYPED_TEST_SUITE_P(Win32, ToolkitContract, win32::Win32Backend);
}  // namespace torvane::platform::testing

namespace torvane::platform::win32 {
namespace {

class ToolkitWindow : public ::testing::Test {
protected:
    ToolkitWindow() {
        design.caption = u"Toolkit Sample";
        design.border = BorderStyle::FixedSingle;
        design.start_up = StartUpPosition::WindowsDefault;
        design.show_in_taskbar = true;
        design.client_width = 5910;
        design.client_height = 2160;
        ControlDesign out;
        out.kind = ControlKind::TextBox;
        out.name = u"txtOut";
        out.left = 221;
        out.top = 120;
        out.width = 5445;
        out.height = 1155;
        out.multi_line = true;
        out.read_only = true;
        out.scroll_bars = ScrollBars::Vertical;
        out.tab_index = 0;
        ControlDesign go;
        go.kind = ControlKind::CommandButton;
        go.name = u"btnGo";
        go.index = 0;
        go.left = 1110;
        go.top = 1380;
        go.width = 1485;
        go.height = 255;
        go.text = u"Go";
        go.tab_index = 1;
        ControlDesign name;
        name.kind = ControlKind::TextBox;
        name.name = u"txtName";
        name.left = 1440;
        name.top = 1800;
        name.width = 4155;
        name.height = 285;
        name.read_only = true;
        name.back_color = SystemColor::ButtonFace;
        name.fore_color = SystemColor::GrayText;
        name.tab_index = 2;
        ControlDesign label;
        label.kind = ControlKind::Label;
        label.name = u"Label1";
        label.left = 210;
        label.top = 1830;
        label.width = 1395;
        label.height = 255;
        label.text = u"Log File Name:";
        label.tab_index = 3;
        design.controls = {out, go, name, label};
    }

    std::unique_ptr<Window> Make() {
        WindowEvents events;
        events.click = [this](std::u16string_view control, int index) {
            clicks.push_back(std::u16string(control) + u"#" + char16_t(u'0' + index));
            if (on_click) on_click();
        };
        events.unload = [this] { ++unloads; };
        return platform::DefaultToolkit().Create(design, std::move(events));
    }
    static HWND H(Window& w) { return static_cast<Win32Window&>(w).Handle(); }
    static HWND H(Control& c) { return static_cast<Win32Control&>(c).Handle(); }

    WindowDesign design;
    std::vector<std::u16string> clicks;
    std::function<void()> on_click;
    int unloads = 0;
};

TEST_F(ToolkitWindow, BuildsTheWindowAndItsControlsFromTheDesign) {
    auto window = Make();
    const HWND hwnd = H(*window);
    ASSERT_TRUE(IsWindow(hwnd));
    EXPECT_FALSE(IsWindowVisible(hwnd));  // hidden until shown
    window->ShowModeless();
    EXPECT_TRUE(IsWindowVisible(hwnd));
    EXPECT_EQ(TextOf(hwnd), L"Toolkit Sample");

    // A single fixed border with a title bar, listed in the task bar, owned by nobody.
    const LONG style = GetWindowLongW(hwnd, GWL_STYLE), ex_style = GetWindowLongW(hwnd, GWL_EXSTYLE);
    EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
    EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    EXPECT_FALSE(ex_style & WS_EX_DLGMODALFRAME);
    EXPECT_TRUE(ex_style & WS_EX_APPWINDOW);
    EXPECT_EQ(GetWindow(hwnd, GW_OWNER), nullptr);
    RECT client{};
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, 394);
    EXPECT_EQ(client.bottom, 144);

    struct Expected {
        std::u16string name;
        const wchar_t* cls;
        RECT rect;
        LONG has, lacks;
    } cases[] = {
        {u"txtOut", L"Edit", {15, 8, 378, 85}, ES_MULTILINE | ES_READONLY | WS_VSCROLL, WS_HSCROLL | ES_AUTOHSCROLL},
        {u"txtName", L"Edit", {96, 120, 373, 139}, ES_READONLY | ES_AUTOHSCROLL, ES_MULTILINE | WS_VSCROLL},
        {u"Label1", L"Static", {14, 122, 107, 139}, 0, WS_TABSTOP},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
        const HWND child = H(window->Find(c.name));
        EXPECT_EQ(_wcsicmp(ClassOf(child).c_str(), c.cls), 0);
        const RECT r = ChildRect(hwnd, child);
        EXPECT_EQ(std::vector<LONG>({r.left, r.top, r.right, r.bottom}),
                  std::vector<LONG>({c.rect.left, c.rect.top, c.rect.right, c.rect.bottom}));
        const LONG child_style = GetWindowLongW(child, GWL_STYLE);
        EXPECT_EQ(child_style & c.has, c.has);
        EXPECT_EQ(child_style & c.lacks, 0);
    }
    EXPECT_EQ(TextOf(H(window->Find(u"Label1"))), L"Log File Name:");
    Control& go = window->Find(u"btnGo", 0);
    EXPECT_FLOAT_EQ(go.Left(), 1110);  // 74 pixels
    EXPECT_FLOAT_EQ(go.Width(), 1485);
    // No font in the design: the toolkit's default dialog font.
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(H(window->Find(u"btnGo", 0)), WM_GETFONT, 0, 0)),
              static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
}

// The colours a read-only box paints with: the design's system colours, and a text colour that
// can change later.
TEST_F(ToolkitWindow, BoxesPaintInTheirSystemColours) {
    auto window = Make();
    Control& name = window->Find(u"txtName");
    const HWND box = H(name);
    const torvane::testing::WindowDc box_dc(box);
    const HDC dc = box_dc.Get();
    auto paint = [&] {
        return SendMessageW(H(*window), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(box));
    };
    EXPECT_EQ(paint(), reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE)));
    EXPECT_EQ(GetTextColor(dc), GetSysColor(COLOR_GRAYTEXT));
    EXPECT_EQ(GetBkColor(dc), GetSysColor(COLOR_BTNFACE));
    name.SetForeColor(SystemColor::ButtonText);
    paint();
    EXPECT_EQ(GetTextColor(dc), GetSysColor(COLOR_BTNTEXT));
}

// The label reaches 11 pixels into the file name box, which comes before it in tab order: the
// box's edge and first letter stay visible on the screen, also when the label paints after the box.
TEST_F(ToolkitWindow, ALabelDoesNotPaintOverTheBoxItOverlaps) {
    auto window = Make();
    Control& name = window->Find(u"txtName");
    name.SetText(u"MMMMMMMMMM");
    window->ShowModeless();
    // Read from the screen: above the windows of tests running beside this one.
    SetWindowPos(H(*window), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Pump();
    // The label repaints alone, as when a window that covered it moves away.
    RedrawWindow(H(window->Find(u"Label1")), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    Pump();
    RECT overlap{};
    const RECT label_rect = ChildRect(H(*window), H(window->Find(u"Label1")));
    const RECT box_rect = ChildRect(H(*window), H(name));
    ASSERT_TRUE(IntersectRect(&overlap, &label_rect, &box_rect));
    MapWindowPoints(H(*window), nullptr, reinterpret_cast<POINT*>(&overlap), 2);
    const UniqueScreenDc screen(GetDC(nullptr));
    const COLORREF background = GetPixel(screen.Get(), overlap.left - 3, overlap.top + 3);  // the label's own
    int other_pixels = 0;
    for (int y = overlap.top; y < overlap.bottom; ++y)
        for (int x = overlap.left; x < overlap.right; ++x)
            if (GetPixel(screen.Get(), x, y) != background) ++other_pixels;
    EXPECT_GT(other_pixels, 0) << "the label hides the box where the two overlap";
}

TEST_F(ToolkitWindow, ControlArrayElementsAreHiddenCopiesInTabOrder) {
    auto window = Make();
    Control& first = window->Find(u"btnGo", 0);
    first.SetText(u"Now");
    first.SetTag(u"7");
    first.SetLeft(1500);
    Control& copy = window->LoadElement(u"btnGo", 1);
    EXPECT_NE(H(copy), H(first));
    EXPECT_FALSE(IsWindowVisible(H(copy)));
    EXPECT_EQ(TextOf(H(copy)), L"Now");
    EXPECT_EQ(SendMessageW(H(copy), WM_GETFONT, 0, 0), SendMessageW(H(first), WM_GETFONT, 0, 0));

    // The dialog manager walks the children in z-order, which follows the tab positions: the
    // new element comes last, and a control given a later position moves behind it.
    EXPECT_EQ(copy.TabIndex(), 4);
    window->Find(u"txtOut").SetTabIndex(10);
    std::vector<HWND> order;
    for (HWND child = GetWindow(H(*window), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        order.push_back(child);
    EXPECT_EQ(order, (std::vector<HWND>{H(first), H(window->Find(u"txtName")), H(window->Find(u"Label1")), H(copy),
                                        H(window->Find(u"txtOut"))}));
}

// Every way of closing destroys the window; one unloaded from inside its click lives on until
// the event has returned.
TEST_F(ToolkitWindow, ClosingDestroysTheWindowOnceTheEventIsOver) {
    // The close command.
    auto window = Make();
    HWND hwnd = H(*window);
    window->ShowModeless();
    SendMessageW(hwnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(hwnd));

    // Unload from inside the click.
    window = Make();
    hwnd = H(*window);
    window->ShowModeless();
    bool alive_in_event = false;
    on_click = [&] {
        window->Unload();
        alive_in_event = IsWindow(hwnd) != FALSE;
    };
    SendMessageW(H(window->Find(u"btnGo", 0)), BM_CLICK, 0, 0);
    EXPECT_TRUE(alive_in_event);
    Pump();
    EXPECT_FALSE(IsWindow(hwnd));
    on_click = nullptr;

    // Released while still loaded.
    window = Make();
    hwnd = H(*window);
    window.reset();
    EXPECT_FALSE(IsWindow(hwnd));
}

// Refuses the creation of every button on this thread while it lives.
class RefuseButtons {
public:
    RefuseButtons() : hook_(SetWindowsHookExW(WH_CBT, &Hook, nullptr, GetCurrentThreadId())) {}
    ~RefuseButtons() {
        if (hook_) UnhookWindowsHookEx(hook_);
    }
    RefuseButtons(const RefuseButtons&) = delete;
    RefuseButtons& operator=(const RefuseButtons&) = delete;
    bool Active() const { return hook_ != nullptr; }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wparam, LPARAM lparam) {
        if (code == HCBT_CREATEWND) {
            const auto* create = reinterpret_cast<CBT_CREATEWNDW*>(lparam)->lpcs;
            if (!IS_INTRESOURCE(create->lpszClass) && lstrcmpiW(create->lpszClass, L"Button") == 0) return 1;
        }
        return CallNextHookEx(nullptr, code, wparam, lparam);
    }
    HHOOK hook_;
};

BOOL CALLBACK CountWindow(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

int ThreadWindows() {
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), &CountWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

TEST_F(ToolkitWindow, AControlThatCannotBeCreatedFailsTheWholeWindowCleanly) {
    const int before = ThreadWindows();
    {
        RefuseButtons refuse;
        ASSERT_TRUE(refuse.Active());
        EXPECT_THROW(Make(), Failure);
    }
    EXPECT_EQ(unloads, 0);  // never loaded for its owner: no unload event
    EXPECT_EQ(ThreadWindows(), before);
    auto window = Make();  // and the next window is whole
    EXPECT_TRUE(window->Loaded());
}

// A text box hands its edit control the start of a long text, cut before a CR LF pair that the
// limit would split, and still gives back the whole text; one that the user has typed into
// gives back what it holds.
TEST_F(ToolkitWindow, TextBoxesShowTheStartOfALongTextAndKeepItWhole) {
    design.controls[2].read_only = false;  // txtName: a box the user can type into
    auto window = Make();
    window->ShowModeless();
    const std::u16string text = std::u16string(kShownTextLimit - 1, u'a') + u"\r\nthe rest";
    const std::wstring shown(kShownTextLimit - 1, L'a');
    for (const char16_t* name : {u"txtOut", u"txtName"}) {
        SCOPED_TRACE(std::string(name, name + std::char_traits<char16_t>::length(name)));
        Control& box = window->Find(name);
        box.SetText(text);
        EXPECT_TRUE(box.Text() == text);
        const std::wstring in_window = LongTextOf(H(box));
        EXPECT_EQ(in_window.size(), shown.size());
        EXPECT_TRUE(in_window == shown);
    }
    Control& name = window->Find(u"txtName");
    SendMessageW(H(name), EM_SETSEL, 0, -1);
    SendMessageW(H(name), WM_CHAR, L'x', 0);
    EXPECT_EQ(name.Text(), u"x");
    name.SetText(u"given");
    EXPECT_EQ(name.Text(), u"given");
}

TEST_F(ToolkitWindow, ModalDisplayEndsWithTheWindow) {
    // A click that unloads ends the modal loop.
    auto window = Make();
    on_click = [&] { window->Unload(); };
    PostMessageW(H(window->Find(u"btnGo", 0)), BM_CLICK, 0, 0);
    window->ShowModal();
    EXPECT_FALSE(window->Loaded());
    EXPECT_EQ(clicks.size(), 1u);

    // The thread is told to quit: the window closes and the quit is left for the outer loop.
    unloads = 0;
    window = Make();
    PostQuitMessage(3);
    window->ShowModal();
    EXPECT_FALSE(window->Loaded());
    EXPECT_EQ(unloads, 1);
    MSG msg{};
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);

    // A modal window opened from an event of another: the inner display ends first, then the
    // outer one, each with its own window.
    window = Make();
    std::unique_ptr<Window> inner;
    std::vector<std::string> events;
    on_click = [&] {
        if (!inner) {
            events.push_back("outer click");
            inner = Make();
            PostMessageW(H(inner->Find(u"btnGo", 0)), BM_CLICK, 0, 0);
            inner->ShowModal();
            events.push_back("inner closed");
            window->Unload();
        } else {
            events.push_back("inner click");
            inner->Unload();
        }
    };
    PostMessageW(H(window->Find(u"btnGo", 0)), BM_CLICK, 0, 0);
    window->ShowModal();
    EXPECT_EQ(events, (std::vector<std::string>{"outer click", "inner click", "inner closed"}));
    EXPECT_FALSE(window->Loaded());
    EXPECT_FALSE(inner->Loaded());
    on_click = nullptr;
}

}  // namespace
}  // namespace torvane::platform::win32
