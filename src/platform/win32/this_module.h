// The module (the DLL, or a program the code is linked into) that holds this code.
#pragma once
#include <windows.h>

#include <string>

namespace torvane::platform::win32 {

// Never null: asked by an address inside the module, the system cannot fail to name it while
// the code runs; should it fail anyway, the answer is the program's own module, which is also
// what a null module stands for in the calls it is given to.
HMODULE ThisModule() noexcept;

// The full file name of a loaded module; throws Failure when the system cannot tell.
std::wstring ModuleFileName(HMODULE module);

}  // namespace torvane::platform::win32
