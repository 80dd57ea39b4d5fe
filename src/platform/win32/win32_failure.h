// A failed system call on Windows as the BASIC-style Failure a client would see.
#pragma once
#include <windows.h>

#include "common/failure.h"

namespace torvane::platform::win32 {

RuntimeError BasicErrorOfWin32Error(DWORD error);
Failure FailureFromWin32(DWORD error);

}  // namespace torvane::platform::win32
