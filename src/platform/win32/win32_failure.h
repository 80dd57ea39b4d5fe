// A failed system call on Windows as the BASIC-style Failure a client would see.
#pragma once
#include <windows.h>

#include "common/failure.h"

namespace torvane::platform::win32 {

int32_t BasicNumberOfWin32Error(DWORD error);
Failure FailureFromWin32(DWORD error);
Failure BadFileName();  // 52: empty names and names holding a NUL character

}  // namespace torvane::platform::win32
