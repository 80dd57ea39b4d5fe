// The DLL to register, loaded from its full path, or why it cannot be.
#pragma once
#include <windows.h>

#include <string>

#include "platform/win32/owners.h"

namespace torvane::register_tool {

using platform::win32::UniqueModule;

struct LoadedDll {
    UniqueModule module;
    std::wstring error;  // set when module is empty: what is wrong with the file, for the user
};

// path must be a full path. The file's header is read first, so that a file that is no DLL, or
// one built for another architecture than this program, is named as such.
LoadedDll LoadDll(const std::wstring& path);

// The DLL's entry point of that name, as the registration functions are declared.
using RegistrationFunction = HRESULT(__stdcall*)();
RegistrationFunction FindRegistrationFunction(HMODULE module, const char* name);

}  // namespace torvane::register_tool
