// Plays the user of a script's error dialog: waits for the "Error Dialog" window of the process
// that started it, writes what the window shows to dialog_seen.txt in the current folder, and
// presses the button with the given caption. A window that does not close after the press is
// closed with the close command, so that the script cannot hang.
// Usage: press_dialog_button.exe CAPTION        exit code 0 pressed, 2 no window, 3 no button
#include <windows.h>
#include <tlhelp32.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/win32/owners.h"
#include "support/win32/window_finder.h"

namespace {

DWORD ParentProcess() {
    const DWORD self = GetCurrentProcessId();
    DWORD parent = 0;
    // A snapshot's "none" is INVALID_HANDLE_VALUE, as a file's is.
    const torvane::platform::win32::UniqueFileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return 0;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more; more = Process32NextW(snapshot.Get(), &entry))
        if (entry.th32ProcessID == self) parent = entry.th32ParentProcessID;
    return parent;
}

// The text of a control of another process, through a message with a timeout.
std::wstring TextOf(HWND hwnd) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length)) return {};
    std::wstring text(length + 1, L'\0');
    DWORD_PTR got = 0;
    SendMessageTimeoutW(hwnd, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 2000,
                        &got);
    text.resize(got);
    return text;
}

bool ClassIs(HWND hwnd, const wchar_t* name) {
    wchar_t cls[64] = {};
    GetClassNameW(hwnd, cls, 64);
    return _wcsicmp(cls, name) == 0;
}

bool WaitUntil(bool (*done)(HWND), HWND hwnd, int ms) {
    for (int waited = 0; waited < ms; waited += 20) {
        if (done(hwnd)) return true;
        Sleep(20);
    }
    return done(hwnd);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring wanted = argc > 1 ? argv[1] : L"OK";
    const DWORD parent = ParentProcess();
    HWND found = nullptr;
    for (int waited = 0; !found && waited < 60000; waited += 50) {
        found = torvane::testing::ProcessWindow(parent, L"Error Dialog");
        if (!found) Sleep(50);
    }
    FILE* seen = _wfopen(L"dialog_seen.txt", L"w");
    if (!found) {
        if (seen) fclose(seen);
        return 2;
    }
    const HWND dialog = found;
    Sleep(100);  // the controls are shown with the window; let it paint once

    HWND button = nullptr;
    std::vector<std::wstring> captions;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (ClassIs(child, L"Edit") && seen) fwprintf(seen, L"message: %ls\n", TextOf(child).c_str());
        if (ClassIs(child, L"Button") && IsWindowVisible(child)) {
            const std::wstring caption = TextOf(child);
            captions.push_back(caption);
            if (caption == wanted) button = child;
        }
    }
    if (seen) {
        for (const auto& caption : captions) fwprintf(seen, L"button: %ls\n", caption.c_str());
        fclose(seen);
    }
    if (button) PostMessageW(button, BM_CLICK, 0, 0);
    // What ended the dialog, for the script to show: the press, or the helper after waiting.
    const bool pressed = button && WaitUntil([](HWND h) { return !IsWindow(h) || !IsWindowVisible(h); }, dialog, 10000);
    if (!pressed) PostMessageW(dialog, WM_CLOSE, 0, 0);
    if (FILE* outcome = _wfopen(L"dialog_seen.txt", L"a")) {
        fwprintf(outcome, L"closed by: %ls\n", pressed ? wanted.c_str() : L"the helper, after waiting");
        fclose(outcome);
    }
    return pressed ? 0 : 3;
}
