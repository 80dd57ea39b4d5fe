// The stored design of the tracker's viewport window.
#pragma once
#include "platform/window.h"

namespace torvane::tracing {

// Control names, as the code that drives the window finds them.
inline constexpr char16_t kTxtOutPut[] = u"txtOutPut";
inline constexpr char16_t kBtnFunctionTrace[] = u"btnFunctionTrace";
inline constexpr char16_t kBtnVariableTrace[] = u"btnVariableTrace";
inline constexpr char16_t kTxtLogFileName[] = u"txtLogFileName";
inline constexpr char16_t kLabel1[] = u"Label1";

// Button captions while a kind of line is shown, and while it is held back.
inline constexpr char16_t kCaptionFunctionsOn[] = u"Tracing Functions";
inline constexpr char16_t kCaptionFunctionsOff[] = u"Function Trace";
inline constexpr char16_t kCaptionVariablesOn[] = u"Tracing Variables";
inline constexpr char16_t kCaptionVariablesOff[] = u"Variable Trace";

// frmTrackerViewPort: fixed single border, 5910 x 2160 twips client area, placed by the system.
const platform::WindowDesign& ViewportDesign();

}  // namespace torvane::tracing
