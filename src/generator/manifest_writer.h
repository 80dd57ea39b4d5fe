// Manifests for using Torvane.dll with nothing registered, written from the type table and the
// registration records. The assembly manifest (Torvane.X.manifest, beside the DLL) lists the
// DLL's classes, its type library and its interfaces; a program's own manifest names that
// assembly as a dependency.
#pragma once
#include <string>
#include <string_view>

namespace torvane::component {

struct TargetSystem;
namespace typelib {
struct Library;
}

// The assembly's name; its manifest file is this name with ".manifest".
inline constexpr char kAssemblyName[] = "Torvane.X";

// The assembly manifest for the DLL built for `system`. `version` is the assembly's version,
// four numbers 0-65535 with dots; std::invalid_argument when it is not, when a class of the
// table has no registration record or when a name is not printable ASCII.
std::string AssemblyManifestText(const typelib::Library& lib, const TargetSystem& system, std::string_view version);

// The manifest PROGRAM.exe.manifest of a program PROGRAM.exe that uses the assembly of this
// `version`, for either architecture. `program` is its assembly name: letters, digits, dots,
// dashes and underscores (std::invalid_argument otherwise, and for a bad version).
std::string ApplicationManifestText(std::string_view program, std::string_view version);

}  // namespace torvane::component
