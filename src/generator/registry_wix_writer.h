// The registry values of registration as a WiX include: one RegistryValue element each, for the
// component that installs the DLL, so an installer package writes what the DLL's own registration
// writes.
#pragma once
#include <span>
#include <string>

#include "typelib/registry_values.h"

namespace torvane::component {

// The DLL's path in a package's registry table: the installed location of the file TorvaneDll.
inline constexpr const wchar_t* kWixDllPath = L"[#TorvaneDll]";

// Each value below Root="$(var.ClassesRoot)" Key="$(var.ClassesKey)\...", so that one include
// serves the machine's classes and the user's. Throws std::invalid_argument for a text that the
// package's formatted values would read as a property reference ('[' or ']' outside the DLL's path)
// or the WiX preprocessor as a variable ("$(").
std::string RegistryWixIncludeText(std::span<const RegistryValue> values);

}  // namespace torvane::component
