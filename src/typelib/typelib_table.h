// The library's types, as one table: the type library, the client header and the tests
// all read it.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <cstdint>
#include <span>

namespace torvane::component::typelib {

// Types that members take and return.
enum class Type { Void, Bool, I2, I4, Bstr, Dispatch, ErrorCodes, ErrorButtons, StatusCodes };

enum class Kind { Method, PropertyGet, PropertyPut };

struct Param {
    const wchar_t* name;  // nullptr for the unnamed value of a property put
    Type type;
    bool optional = false;
    // Default of an optional parameter: an integer for numeric types, a text for Bstr.
    int32_t default_number = 0;
    const wchar_t* default_text = nullptr;
};

struct Member {
    const wchar_t* name;
    DISPID id;
    Kind kind;
    std::span<const Param> params;  // inputs, in order
    Type result;                    // handed back through the final [out, retval] parameter
    const wchar_t* help;            // nullptr: no help string
};

struct Interface {
    const wchar_t* name;
    GUID iid;
    std::span<const Member> members;  // in vtable order, after IUnknown and IDispatch
};

struct Coclass {
    const wchar_t* name;
    const wchar_t* prog_id;
    GUID clsid;
    const Interface* default_interface;
    WORD type_flags;  // TYPEFLAG_*
};

struct EnumMember {
    const wchar_t* name;
    int32_t value;
};

struct Enum {
    const wchar_t* name;
    GUID guid;
    std::span<const EnumMember> members;
};

// One entry of the library's list of type descriptions.
struct TypeEntry {
    TYPEKIND kind;  // TKIND_INTERFACE (dual), TKIND_COCLASS or TKIND_ENUM
    const Interface* interface_desc = nullptr;
    const Coclass* coclass = nullptr;
    const Enum* enum_desc = nullptr;
    const wchar_t* Name() const;
    const GUID& Guid() const;
};

struct Library {
    const wchar_t* name;
    GUID libid;
    WORD major, minor;
    LCID lcid;
    std::span<const TypeEntry> types;  // in type-library order
};

// Flags of the three dual interfaces.
constexpr WORD kInterfaceFlags =
    TYPEFLAG_FHIDDEN | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE | TYPEFLAG_FOLEAUTOMATION | TYPEFLAG_FDISPATCHABLE;
// First DISPID of an enumeration's members; the rest follow in declaration order.
constexpr MEMBERID kFirstEnumMemberId = 0x40000000;
// Number of IUnknown and IDispatch methods before an interface's own.
constexpr int kDispatchMethodCount = 7;

const Library& TheLibrary();

const Interface& ToolsInterface();
const Interface& TrackerInterface();
const Interface& ErrInterface();
const Coclass& ToolsClass();
const Coclass& TrackerClass();
const Coclass& ErrClass();
const Enum& ErrorCodesEnum();
const Enum& ErrorButtonsEnum();
const Enum& StatusCodesEnum();

}  // namespace torvane::component::typelib
