// What the library says about itself and its classes outside the type library: what
// registration writes to the registry and registration-free manifests list.
#pragma once
#include <windows.h>

#include <span>

namespace torvane::component {

namespace typelib {
struct Library;
struct Coclass;
}  // namespace typelib

struct LibraryRecord {
    const typelib::Library* lib;
    LCID registered_lcid;  // written beside the library's own locale, which RegisterTypeLib uses
    const wchar_t* help_dir;
};

struct ClassRecord {
    const typelib::Coclass* cls;
    const wchar_t* threading_model;
};

const LibraryRecord& TheLibraryRecord();
std::span<const ClassRecord> ClassRecords();
// The record of a class of the table, or nullptr.
const ClassRecord* ClassRecordOf(const typelib::Coclass& cls);

// The marshaler of automation-compatible interfaces described by a type library.
inline constexpr const wchar_t* kTypeLibMarshaler = L"{00020424-0000-0000-C000-000000000046}";

}  // namespace torvane::component
