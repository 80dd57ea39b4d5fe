// Writes the type library of the table with the platform's ICreateTypeLib2.
#pragma once
#include <windows.h>

namespace torvane::component::typelib {

struct Library;

// Writes lib to the file at path; returns the first failing status.
HRESULT WriteTypeLibrary(const Library& lib, const wchar_t* path);

}  // namespace torvane::component::typelib
