// What the screenshot clients share: a tracker with its viewport shown, found on the screen.
#pragma once
#include <windows.h>

#include <string>

#include "platform/services.h"
#include "support/win32/u16.h"
#include "support/win32/window_finder.h"
#include "support/win32/window_program.h"
#include "tracing/ctracker.h"

namespace torvane::testing {

inline bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The output box's client area in screen coordinates, as the screenshot scripts want it.
inline RECT OutputBoxOnScreen(HWND box) {
    RECT r{};
    GetClientRect(box, &r);
    MapWindowPoints(box, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// A tracker tracing into `trace` (deleted first) with its viewport shown, the viewport's window
// and its multi-line output box; box is null when no viewport window was found.
struct ShownViewport {
    explicit ShownViewport(const std::wstring& trace) : tracker(platform::DefaultServices()) {
        DeleteFileW(trace.c_str());
        const auto module = platform::DefaultAppInfo().Get().module_name;
        tracker.SetFilename(U16(trace));
        tracker.SetViewPort(-1);
        window = OwnWindow(L"Tracking " + std::wstring(module.begin(), module.end()));
        if (window)
            box = FindChild(window, [](HWND child) {
                return lstrcmpiW(ClassName(child).c_str(), L"Edit") == 0 &&
                       (GetWindowLongW(child, GWL_STYLE) & ES_MULTILINE);
            });
    }

    tracing::CTracker tracker;
    HWND window = nullptr;
    HWND box = nullptr;
};

}  // namespace torvane::testing
