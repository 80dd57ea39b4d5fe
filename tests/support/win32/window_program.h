// The side of a window program that scripts/window-program.sh starts for a screenshot: the ready
// file tells the script where the window is on the screen.
#pragma once
#include <windows.h>

#include <cstdio>
#include <string>

namespace torvane::testing {

// Writes a rectangle of the screen, "x y w h", into the ready file: what the script photographs.
inline void WriteScreenRectangle(const std::wstring& ready, const RECT& r) {
    if (FILE* f = _wfopen(ready.c_str(), L"w")) {
        std::fprintf(f, "%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
        std::fclose(f);
    }
}

// The same for a whole window, frame included.
inline void WriteWindowRectangle(const std::wstring& ready, HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    WriteScreenRectangle(ready, r);
}

}  // namespace torvane::testing
