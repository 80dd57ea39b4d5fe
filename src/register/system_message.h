// The system's text for an HRESULT, for messages to the user.
#pragma once
#include <windows.h>

#include <string>

namespace torvane::register_tool {

// "0x80070005 (Access is denied.)"; the number alone where the system has no text for it.
std::wstring DescribeHresult(HRESULT hr);

}  // namespace torvane::register_tool
