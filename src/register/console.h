// Text to the tool's standard output or error: to a console as it is, to a file or a pipe as UTF-8.
#pragma once
#include <windows.h>

#include <string>

namespace torvane::register_tool {

void Print(DWORD std_handle, const std::wstring& text);  // STD_OUTPUT_HANDLE, STD_ERROR_HANDLE

}  // namespace torvane::register_tool
