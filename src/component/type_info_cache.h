// The type descriptions of the library's interfaces, read from the DLL's embedded type
// library once per process, with an index of their member names.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <string>
#include <vector>

#include "component/member_signatures.h"

namespace torvane::component {

namespace typelib {
struct Interface;
}

// The names of an interface's own members and their DISPIDs, taken from its vtable description
// and matched as automation matches these names: ASCII letters without regard to case.
class MemberNames {
public:
    // Fails only when the description cannot be read or memory runs out. A name that is not
    // plain ASCII, or that the platform's lookup resolves otherwise, is left out of the index.
    static HRESULT Build(ITypeInfo* vtable, MemberNames& out) noexcept;
    // True, with the DISPID, for the name of one of the indexed members; false for every other
    // name, which the platform's lookup then answers.
    bool Find(const OLECHAR* name, DISPID& id) const noexcept;
    // True for the DISPID of one of the interface's own members (whatever its name), false for
    // those it inherits from IUnknown and IDispatch and for every other number.
    bool IsMember(DISPID id) const noexcept;

private:
    struct Entry {
        std::wstring folded;  // ASCII upper case turned to lower case
        DISPID id;
    };
    std::vector<Entry> entries_;
    std::vector<DISPID> ids_;
};

struct InterfaceTypeInfo {
    ITypeInfo* dispatch;                 // the dispatch description, handed out by IDispatch::GetTypeInfo
    ITypeInfo* vtable;                   // the vtable description that names are looked up in and invoked through
    const MemberNames* names;            // the index of vtable's own member names
    const MemberSignatures* signatures;  // what vtable says about each member's parameters
};

// Borrowed pointers, valid as long as the module stays loaded; fails when the type library cannot
// be read. A loaded description is read without a lock; the first loads take one, one at a time.
HRESULT GetInterfaceTypeInfo(const typelib::Interface& itf, InterfaceTypeInfo& out) noexcept;
// Drops the cached descriptions; only when the module is being unloaded and nothing of it is in use.
void ReleaseTypeInfoCache() noexcept;

}  // namespace torvane::component
