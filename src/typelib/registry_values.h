// The values registration writes below the classes root, as data. The DLL writes those of its
// classes and interfaces itself and has RegisterTypeLib write the type library's; an installer
// package writes them all from its registry table.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "typelib/registration_records.h"
#include "typelib/target_system.h"

namespace torvane::component {

namespace typelib {
struct Interface;
}  // namespace typelib

struct RegistryValue {
    std::wstring key;   // below the classes root
    std::wstring name;  // empty: the key's default value
    std::wstring data;  // REG_SZ
};

std::wstring GuidString(const GUID& guid);
// Type library versions stand in the registry in hexadecimal, as RegisterTypeLib writes and
// LoadRegTypeLib and the type-library marshaler read them: 12.0 is "c.0".
std::wstring VersionString(const typelib::Library& lib);
std::wstring HexLcid(LCID lcid);

// A class: its CLSID key, with the DLL as its in-process server, and its ProgID key.
std::vector<RegistryValue> ClassValues(const ClassRecord& record, const std::wstring& dll);
// A class's default interface, marshaled by the type-library marshaler.
std::vector<RegistryValue> InterfaceValues(const typelib::Interface& itf);
// What RegisterTypeLib writes for the library with the DLL as its file and its own locale: the
// version key (the library's name), the path, FLAGS, HELPDIR, and each dual interface.
std::vector<RegistryValue> RegisterTypeLibValues(const LibraryRecord& record, const std::wstring& dll,
                                                 const TargetSystem& system);
// What registration adds to RegisterTypeLib's: the path under the registered locale and the
// library's own flags (none).
std::vector<RegistryValue> TypeLibExtraValues(const LibraryRecord& record, const std::wstring& dll,
                                              const TargetSystem& system);

// What a registration of that system also writes in the other registry view: a 64-bit
// RegisterTypeLib writes the dual interfaces into the 32-bit view too (a 32-bit one, nothing).
std::vector<RegistryValue> OtherViewValues(const TargetSystem& system);

// Everything a registration of the DLL at the given path leaves in its own view, each value once
// (the last writer's data), in the order the DLL writes them.
std::vector<RegistryValue> RegistrationValues(const std::wstring& dll, const TargetSystem& system);

}  // namespace torvane::component
