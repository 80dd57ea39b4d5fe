// Fonts of the toolkit's controls. A face that is not installed is replaced by an installed
// sans-serif face, at the same size and weight.
#pragma once
#include <windows.h>

#include <cmath>
#include <string>

#include "platform/win32/owners.h"
#include "platform/window.h"

namespace torvane::platform::win32 {

using win32::UniqueHfont;
using win32::UniqueScreenDc;

inline int CALLBACK NoteFaceFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;  // one is enough
}

inline bool FaceInstalled(const std::wstring& face) {
    if (face.empty() || face.size() >= LF_FACESIZE) return false;
    UniqueScreenDc screen(GetDC(nullptr));
    if (!screen) return false;
    LOGFONTW query{};
    query.lfCharSet = DEFAULT_CHARSET;
    face.copy(query.lfFaceName, LF_FACESIZE - 1);
    bool found = false;
    EnumFontFamiliesExW(screen.Get(), &query, &NoteFaceFound, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

// `face` when it is installed, else the first installed of the usual dialog faces; `face` again
// when none of them is, for the font mapper to do its best.
inline std::wstring InstalledFace(const std::wstring& face) {
    if (FaceInstalled(face)) return face;
    for (const wchar_t* substitute : {L"Microsoft Sans Serif", L"Tahoma", L"Arial", L"MS Shell Dlg"})
        if (FaceInstalled(substitute)) return substitute;
    return face;
}

// Character height in pixels for a size in points: negative, as CreateFont takes it.
inline int FontHeight(float points, int dpi) {
    return -static_cast<int>(std::lround(static_cast<double>(points) * dpi / 72.0));
}

inline UniqueHfont CreateDesignFont(const Font& font, int dpi) {
    const std::wstring face = InstalledFace(std::wstring(font.face.begin(), font.face.end()));
    return UniqueHfont(CreateFontW(FontHeight(font.points, dpi), 0, 0, 0, font.weight, FALSE, FALSE, FALSE,
                                   DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                   DEFAULT_PITCH | FF_SWISS, face.c_str()));
}

}  // namespace torvane::platform::win32
