// The Win32 window toolkit: the window class, the module that owns it, and the toolkit object.
#include <windows.h>

#include "common/failure.h"
#include "platform/services.h"
#include "platform/win32/this_module.h"
#include "platform/win32/toolkit_window.h"

namespace torvane::platform::win32 {

namespace {

constexpr wchar_t kClassName[] = L"TorvaneWindow";

ATOM RegisterWindowClass(const WNDCLASSEXW& wc) {
    ATOM atom = RegisterClassExW(&wc);
    if (!atom && GetLastError() == ERROR_CLASS_ALREADY_EXISTS) {
        // Left behind by an earlier load of this module at another address.
        UnregisterClassW(kClassName, wc.hInstance);
        atom = RegisterClassExW(&wc);
    }
    return atom;
}

class Win32Toolkit final : public Toolkit {
public:
    std::unique_ptr<Window> Create(const WindowDesign& design, WindowEvents events) override {
        WindowClassName();
        return std::make_unique<Win32Window>(design, std::move(events));
    }
    void SetDefaultMousePointer() override { SetCursor(LoadCursorW(nullptr, IDC_ARROW)); }
};

}  // namespace

HINSTANCE ToolkitModule() {
    static const HINSTANCE module = win32::ThisModule();
    return module;
}

const wchar_t* WindowClassName() {
    static const ATOM atom = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = &Win32Window::WindowProcedure;
        wc.hInstance = ToolkitModule();
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = kClassName;
        return RegisterWindowClass(wc);
    }();
    if (!atom) throw Failure(LibraryFailure::WindowClassNotRegistered);
    return kClassName;
}

}  // namespace torvane::platform::win32

namespace torvane::platform {

Toolkit& DefaultToolkit() {
    static win32::Win32Toolkit toolkit;
    return toolkit;
}

}  // namespace torvane::platform
