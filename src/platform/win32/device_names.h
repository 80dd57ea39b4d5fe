// Names that Windows opens as a device (a console, a port, the null device) instead of a file.
#pragma once
#include <string_view>

namespace torvane::platform::win32 {

// True when the path leads to a device rather than to a file in a folder:
// - a last component CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9 (the digit may also be one of the
//   superscripts 1, 2, 3), CONIN$ or CONOUT$, in any case, also followed by an extension, a colon
//   or blanks, and with any blanks and dots at the end of the path (NUL.txt, "com1 .log", C:\a\AUX.);
// - a path in the device namespace (\\.\, \\?\ or \??\) that does not go on with a drive and a
//   separator, UNC\ and a share, or a volume and a folder: \\.\COM1, \\?\GLOBALROOT\..., \\.\C:.
// Names in a UNC share or behind a namespace prefix are taken literally, as the system does.
bool NamesDevice(std::u16string_view path);

}  // namespace torvane::platform::win32
