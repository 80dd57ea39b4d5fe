// A client that shows the viewport and then traces in a loop without ever handling its messages,
// as a script or a macro does, for screenshots taken from outside while it loops.
// Usage: trace_without_pumping.exe TRACE_FILE READY_FILE DONE_FILE
// After the first lines READY_FILE gets the output box's client area on the screen as "x y width
// height"; the loop goes on until DONE_FILE appears (at most a minute).
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "viewport_client.h"

using torvane::testing::Exists;
using torvane::testing::U16;

int wmain(int argc, wchar_t** argv) {
    if (argc < 4) {
        fwprintf(stderr, L"usage: trace_without_pumping TRACE_FILE READY_FILE DONE_FILE\n");
        return 2;
    }
    const std::wstring trace = argv[1], ready = argv[2], done = argv[3];
    torvane::testing::ShownViewport viewport(trace);
    if (!viewport.box) {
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
        viewport.tracker.CallTrace(text);
        if (i == 20) torvane::testing::WriteScreenRectangle(ready, torvane::testing::OutputBoxOnScreen(viewport.box));
    }
    return Exists(done) ? 0 : 3;
}
