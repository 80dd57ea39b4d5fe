// The type descriptions of the library's interfaces, read from the DLL's embedded type
// library once per process.
#pragma once
#include <windows.h>
#include <oaidl.h>

namespace torvane::component {

namespace typelib { struct Interface; }

struct InterfaceTypeInfo {
    ITypeInfo* dispatch;  // the dispatch description, handed out by IDispatch::GetTypeInfo
    ITypeInfo* vtable;    // the vtable description that names are looked up in and invoked through
};

// Borrowed pointers, valid until ReleaseTypeInfoCache; fails when the type library cannot be read.
HRESULT GetInterfaceTypeInfo(const typelib::Interface& itf, InterfaceTypeInfo& out) noexcept;
// Drops the cached descriptions; only while no object of the library is alive.
void ReleaseTypeInfoCache() noexcept;

}  // namespace torvane::component
