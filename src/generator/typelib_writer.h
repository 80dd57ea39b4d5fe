// Writes the type library of the table with the platform's ICreateTypeLib2.
#pragma once
#include <windows.h>

#include "typelib/target_system.h"

namespace torvane::component::typelib {

struct Library;

// Writes lib to the file at path as a type library of the given system (its SYSKIND and
// virtual-table offsets); returns the first failing status.
HRESULT WriteTypeLibrary(const Library& lib, const wchar_t* path, const TargetSystem& system = kThisSystem);

}  // namespace torvane::component::typelib
