// A client that shows the viewport, handles its messages for a moment, traces a burst of lines and
// then stops handling messages, as a script that hangs or a long computation after its last call
// does. scripts/screenshot-viewport-burst.sh photographs the output box in that state, then lets
// the client handle its messages until the box is painted the ordinary way, and photographs it
// again: the two pictures must be the same.
// Usage: burst_then_hang.exe CASE TRACE_FILE NEXT_FILE PUMPED_FILE READY_FILE DONE_FILE
// CASE: two | fifty-last | three-hundred | switch-off (see Burst). READY_FILE gets the box's client
// area on the screen as "x y width height" once the burst is over; the client then handles no
// message until NEXT_FILE appears. It then handles its messages, writes the same rectangle into
// PUMPED_FILE once the box is painted, and goes on until DONE_FILE appears (at most a minute each).
#include <windows.h>

#include <cstdio>
#include <string>

#include "viewport_client.h"

namespace {

using torvane::testing::Exists;
using torvane::testing::U16;
using torvane::tracing::CTracker;

std::u16string Number(int i) { return U16(std::to_wstring(i)); }

void HandleMessagesFor(DWORD ms) {
    const ULONGLONG end = GetTickCount64() + ms;
    do {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(10);
    } while (GetTickCount64() < end);
}

// Waits for a file without handling a message. False after a minute.
bool HangUntil(const std::wstring& path) {
    const ULONGLONG end = GetTickCount64() + 60000;
    while (!Exists(path)) {
        if (GetTickCount64() > end) return false;
        Sleep(10);
    }
    return true;
}

// The case's lines, traced back to back; returns the line the box must show, empty for an
// unknown case.
std::wstring Burst(const std::wstring& name, CTracker& tracker, HWND window) {
    if (name == L"two") {
        tracker.CallTrace(u"Form_Load");
        tracker.CallTrace(u"OpenDatabase");
        return L"CT- OpenDatabase";
    }
    if (name == L"fifty-last") {
        for (int i = 1; i <= 50; ++i) tracker.CallTrace(u"Loop.Step" + Number(i));
        tracker.CallTrace(u"LAST");
        return L"CT- LAST";
    }
    if (name == L"three-hundred") {
        for (int i = 1; i <= 300; ++i) tracker.CallTrace(u"Loop.Step" + Number(i));
        return L"CT- Loop.Step300";
    }
    if (name == L"switch-off") {  // function lines switched off: the variable line is the newest shown
        SendMessageW(torvane::testing::FindChild(
                         window, [](HWND c) { return torvane::testing::WindowText(c) == L"Tracing Functions"; }),
                     BM_CLICK, 0, 0);
        HandleMessagesFor(300);
        tracker.CallTrace(u"Before");
        tracker.VarTrace(u"Total = 42");
        tracker.CallTrace(u"After");
        return L"VT- Total = 42";
    }
    return {};
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 7) {
        fwprintf(stderr, L"usage: burst_then_hang CASE TRACE_FILE NEXT_FILE PUMPED_FILE READY_FILE DONE_FILE\n");
        return 2;
    }
    const std::wstring name = argv[1], trace = argv[2], next = argv[3], pumped = argv[4], ready = argv[5],
                       done = argv[6];
    torvane::testing::ShownViewport viewport(trace);
    CTracker& tracker = viewport.tracker;
    const HWND window = viewport.window, box = viewport.box;
    if (!box) {
        fwprintf(stderr, L"burst_then_hang: no viewport window\n");
        return 1;
    }
    // The focus on a button: no caret blinks in the box between the two pictures.
    SetFocus(GetNextDlgTabItem(window, box, FALSE));
    HandleMessagesFor(300);  // shown and idle, as a client is right before its next calls

    const std::wstring newest = Burst(name, tracker, window);
    if (newest.empty()) {
        fwprintf(stderr, L"burst_then_hang: unknown case %ls\n", name.c_str());
        return 2;
    }
    if (torvane::testing::WindowText(box) != newest) {
        fwprintf(stderr, L"burst_then_hang: the box holds \"%ls\", not \"%ls\"\n",
                 torvane::testing::WindowText(box).c_str(), newest.c_str());
        return 4;
    }
    const RECT r = torvane::testing::OutputBoxOnScreen(box);
    torvane::testing::WriteScreenRectangle(ready, r);
    if (!HangUntil(next)) return 3;

    HandleMessagesFor(300);
    torvane::testing::WriteScreenRectangle(pumped, r);
    const ULONGLONG end = GetTickCount64() + 60000;
    while (!Exists(done) && GetTickCount64() < end) HandleMessagesFor(10);
    return Exists(done) ? 0 : 3;
}
