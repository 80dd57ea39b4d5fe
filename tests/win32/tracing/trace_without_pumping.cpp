// A client that shows the viewport and then traces in a loop without ever handling its messages,
// as a script or a macro does, for screenshots taken from outside while it loops.
// Usage: trace_without_pumping.exe TRACE_FILE READY_FILE DONE_FILE
// After the first lines READY_FILE gets the output box's client area on the screen as "x y width
// height"; the loop goes on until DONE_FILE appears (at most a minute).
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/services.h"
#include "support/win32/window_finder.h"
#include "support/win32/window_program.h"
#include "tracing/ctracker.h"

namespace {

std::u16string U16(const std::wstring& s) { return {s.begin(), s.end()}; }

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The multi-line edit of the viewport window.
HWND OutputBox(HWND window) {
    return torvane::testing::FindChild(window, [](HWND child) {
        return lstrcmpiW(torvane::testing::ClassName(child).c_str(), L"Edit") == 0 &&
               (GetWindowLongW(child, GWL_STYLE) & ES_MULTILINE);
    });
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 4) {
        fwprintf(stderr, L"usage: trace_without_pumping TRACE_FILE READY_FILE DONE_FILE\n");
        return 2;
    }
    const std::wstring trace = argv[1], ready = argv[2], done = argv[3];
    DeleteFileW(trace.c_str());
    auto module = torvane::platform::DefaultAppInfo().Get().module_name;
    const std::wstring title = L"Tracking " + std::wstring(module.begin(), module.end());

    torvane::tracing::CTracker tracker(torvane::platform::DefaultPlatform());
    tracker.SetFilename(U16(trace));
    tracker.SetViewPort(-1);
    HWND window = torvane::testing::OwnWindow(title);
    HWND box = window ? OutputBox(window) : nullptr;
    if (!box) {
        fwprintf(stderr, L"trace_without_pumping: no viewport window\n");
        return 1;
    }

    const ULONGLONG end = GetTickCount64() + 60000;
    for (int i = 0; GetTickCount64() < end && !Exists(done); ++i) {
        // Lines of different lengths look different on the screen. The length is scrambled from
        // the line's number: lengths that repeat with a period (i % 97) came out alike in pictures
        // taken a second apart whenever a second held a multiple of the period.
        const size_t length = (static_cast<uint32_t>(i) * 2654435761u >> 16) % 97 + 1;
        std::u16string text = u"line " + U16(std::to_wstring(i)) + u" " + std::u16string(length, u'#');
        tracker.CallTrace(text);
        if (i == 20) {
            RECT r{};
            GetClientRect(box, &r);
            MapWindowPoints(box, nullptr, reinterpret_cast<POINT*>(&r), 2);
            torvane::testing::WriteScreenRectangle(ready, r);
        }
    }
    return Exists(done) ? 0 : 3;
}
