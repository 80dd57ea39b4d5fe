// Shows the viewport window of Torvane.dll as a client sees it after a few trace calls, for the user guide's
// picture taken from outside. Usage: show_viewport.exe FOLDER READY_FILE DONE_FILE
// Traces into Import-Trace.txt in FOLDER; once the window is painted READY_FILE gets its screen
// rectangle as "x y width height", and the program handles its messages until DONE_FILE appears
// (at most a minute).
#include <windows.h>
#include <oleauto.h>

#include <cstdio>
#include <string>

#include "component/Torvane.h"
#include "platform/win32/owners.h"
#include "support/win32/apartment.h"
#include "support/win32/torvane_dll.h"
#include "support/win32/window_finder.h"
#include "support/win32/window_program.h"

namespace {

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void HandleMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 4) {
        fwprintf(stderr, L"usage: show_viewport FOLDER READY_FILE DONE_FILE\n");
        return 2;
    }
    const std::wstring ready = argv[2], done = argv[3];
    if (!SetCurrentDirectoryW(argv[1])) return 1;
    DeleteFileW(L"Import-Trace.txt");  // a new file: no question about overwriting
    const torvane::testing::Apartment apartment;
    if (!apartment.ok()) return 1;
    auto tracker = torvane::testing::CreateFromDll<_CTracker>(CLSID_CTracker, IID__CTracker);
    if (!tracker) {
        fwprintf(stderr, L"show_viewport: no tracker from the DLL\n");
        return 1;
    }
    using torvane::platform::win32::Bstr;
    tracker->put_Filename(Bstr(u"Import-Trace.txt").Get());
    tracker->put_ViewPort(VARIANT_TRUE);
    tracker->CallTrace(Bstr(u"RunImport").Get());
    tracker->CallTrace(Bstr(u"ImportOrders").Get());
    tracker->VarTrace(Bstr(u"path = C:\\Data\\orders.csv").Get());
    HWND window = torvane::testing::OwnWindow(L"Tracking Torvane");
    if (!window) {
        fwprintf(stderr, L"show_viewport: no viewport window\n");
        return 1;
    }
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const ULONGLONG painted = GetTickCount64() + 300;
    while (GetTickCount64() < painted) {
        HandleMessages();
        Sleep(10);
    }
    torvane::testing::WriteWindowRectangle(ready, window);
    const ULONGLONG end = GetTickCount64() + 60000;
    while (GetTickCount64() < end && !Exists(done)) {
        HandleMessages();
        Sleep(10);
    }
    const bool finished = Exists(done);
    tracker.Reset();  // closes the window and the trace file
    return finished ? 0 : 3;
}
