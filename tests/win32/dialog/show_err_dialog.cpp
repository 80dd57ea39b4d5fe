// Shows the error dialog with three buttons for a screenshot taken from outside, then presses
// "Abort". Usage: show_err_dialog.exe READY_FILE DONE_FILE
// Once the window shows with its focus, READY_FILE gets its screen rectangle as "x y width
// height"; the program waits (at most a minute) for DONE_FILE to appear before it presses.
#include <windows.h>

#include <cstdio>
#include <thread>

#include "common/error_codes.h"
#include "dialog_driver.h"
#include "errors/frm_err_dialog.h"
#include "support/fake_platform.h"
#include "support/win32/window_program.h"

using namespace torvane;

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        fwprintf(stderr, L"usage: show_err_dialog READY_FILE DONE_FILE\n");
        return 2;
    }
    const std::wstring ready = argv[1], done = argv[2];
    testing::FakePlatform services;
    services.toolkit = platform::DefaultToolkit();

    bool shown = false;
    std::thread driver([&] {
        HWND hwnd = nullptr;
        if (!dialog_test::WaitUntil([&] { return (hwnd = dialog_test::FindDialog()) != nullptr; })) return;
        dialog_test::WaitUntil([&] { return dialog_test::FocusOf(hwnd) != nullptr; }, 2000);
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Sleep(300);
        torvane::testing::WriteWindowRectangle(ready, hwnd);
        shown = true;
        dialog_test::WaitUntil([&] { return GetFileAttributesW(done.c_str()) != INVALID_FILE_ATTRIBUTES; }, 60000);
        const dialog_test::DialogInfo d = dialog_test::ReadDialog(hwnd);
        if (HWND abort = dialog_test::ButtonNamed(d, L"Abort")) PostMessageW(abort, BM_CLICK, 0, 0);
        if (!dialog_test::WaitUntil([&] { return !IsWindow(hwnd); }, 5000)) PostMessageW(hwnd, WM_CLOSE, 0, 0);
    });
    int32_t status = -1;
    {
        errors::FrmErrDialog dialog(services, [&](int32_t s) { status = s; });
        dialog.Start(ERR_FileNotFound_s, AbortRetryIgnore, u"C:\\data.txt");
    }
    driver.join();
    if (!shown) return 1;
    return status == STAT_Abort ? 0 : 3;
}
