#include "typelib/typelib_table.h"

#include "common/error_codes.h"

namespace torvane::component::typelib {
namespace {

constexpr GUID Guid(unsigned long d1, unsigned short d2, unsigned short d3, unsigned char b0, unsigned char b1,
                    unsigned char b2, unsigned char b3, unsigned char b4, unsigned char b5, unsigned char b6,
                    unsigned char b7) {
    return GUID{d1, d2, d3, {b0, b1, b2, b3, b4, b5, b6, b7}};
}
// The classes, interfaces and enumerations share one GUID tail.
constexpr GUID ClassGuid(unsigned long d1) {
    return Guid(d1, 0xD903, 0x11D1, 0xA0, 0x62, 0x00, 0x60, 0x97, 0x71, 0x48, 0x88);
}

// _Tools
constexpr Param kFileExistParams[] = {{L"Filename", Type::Bstr}};
constexpr Param kBinStrParams[] = {{L"BinStr", Type::Bstr}};
constexpr Member kToolsMembers[] = {
    {L"FileExist", 0x60030000, Kind::Method, kFileExistParams, Type::Bool, nullptr},
    {L"ConvertBin2Dec", 0x60030001, Kind::Method, kBinStrParams, Type::I4, nullptr},
};

// _CTracker
constexpr Param kPutBool[] = {{nullptr, Type::Bool}};
constexpr Param kPutText[] = {{nullptr, Type::Bstr}};
constexpr Param kMethodNameParams[] = {{L"MethodName", Type::Bstr}};
constexpr Param kVarStringParams[] = {{L"VarString", Type::Bstr}};
constexpr Member kTrackerMembers[] = {
    {L"ViewPort", 0x68030001, Kind::PropertyGet, {}, Type::Bool, nullptr},
    {L"ViewPort", 0x68030001, Kind::PropertyPut, kPutBool, Type::Void, nullptr},
    {L"Filename", 0x68030000, Kind::PropertyGet, {}, Type::Bstr, nullptr},
    {L"Filename", 0x68030000, Kind::PropertyPut, kPutText, Type::Void, nullptr},
    {L"CallTrace", 0x60030002, Kind::Method, kMethodNameParams, Type::Void, nullptr},
    {L"VarTrace", 0x60030003, Kind::Method, kVarStringParams, Type::Void, nullptr},
    {L"Quit", 0x60030004, Kind::Method, {}, Type::Void, nullptr},
};

// _CErr
constexpr const wchar_t* kFilenameHelp = L"Returns/Sets filename to be used for logging (default is error.log).";
constexpr Param kDlgParams[] = {
    {L"ErrorCode", Type::ErrorCodes},
    {L"Buttons", Type::ErrorButtons, true, OKOnly, nullptr},
    {L"extraarg", Type::Bstr, true, 0, L""},
};
constexpr Param kLogParams[] = {
    {L"Caller", Type::Dispatch},
    {L"MethodName", Type::Bstr},
    {L"ErrorCode", Type::I4},
};
constexpr Member kErrMembers[] = {
    {L"ErrorsLogged", 0x68030001, Kind::PropertyGet, {}, Type::I2, L"Returns number of errors currently on the stack."},
    {L"Filename", 0x68030000, Kind::PropertyGet, {}, Type::Bstr, kFilenameHelp},
    {L"Filename", 0x68030000, Kind::PropertyPut, kPutText, Type::Void, kFilenameHelp},
    {L"Dlg", 0x60030002, Kind::Method, kDlgParams, Type::StatusCodes,
     L"Method used to display a modal Error Dialog Box."},
    {L"Dump",
     0x60030003,
     Kind::Method,
     {},
     Type::Void,
     L"Method which does a premature dump of the stack to error file."},
    {L"Log", 0x60030004, Kind::Method, kLogParams, Type::Void, L"Method used to log an error to the Error Stack."},
};

constexpr Interface kToolsInterface{L"_Tools", ClassGuid(0xF13B9D1E), kToolsMembers};
constexpr Interface kTrackerInterface{L"_CTracker", ClassGuid(0xF13B9D23), kTrackerMembers};
constexpr Interface kErrInterface{L"_CErr", ClassGuid(0xF13B9D28), kErrMembers};

constexpr Coclass kToolsClass{L"Tools", L"Torvane.Tools", ClassGuid(0xF13B9D1F), &kToolsInterface,
                              TYPEFLAG_FAPPOBJECT | TYPEFLAG_FCANCREATE | TYPEFLAG_FPREDECLID};
constexpr Coclass kTrackerClass{L"CTracker", L"Torvane.CTracker", ClassGuid(0xF13B9D24), &kTrackerInterface,
                                TYPEFLAG_FCANCREATE};
constexpr Coclass kErrClass{L"CErr", L"Torvane.CErr", ClassGuid(0xF13B9D29), &kErrInterface, TYPEFLAG_FCANCREATE};

constexpr EnumMember kErrorCodes[] = {
    {L"ERR_None", ERR_None},
    {L"ERR_InvalidPath_s", ERR_InvalidPath_s},
    {L"ERR_FileNotFound_s", ERR_FileNotFound_s},
    {L"ERR_CannotReadFile_s", ERR_CannotReadFile_s},
    {L"ERR_CannotReadCdRom", ERR_CannotReadCdRom},
    {L"ERR_Print_s", ERR_Print_s},
    {L"ERR_System_s", ERR_System_s},
    {L"ERR_Shutdown", ERR_Shutdown},
};
constexpr EnumMember kErrorButtons[] = {
    {L"OKOnly", OKOnly},           {L"OKCancel", OKCancel}, {L"AbortRetryIgnore", AbortRetryIgnore},
    {L"YesNoCancel", YesNoCancel}, {L"YesNo", YesNo},       {L"RetryCancel", RetryCancel},
};
constexpr EnumMember kStatusCodes[] = {
    {L"STAT_Ok", STAT_Ok},       {L"STAT_Cancel", STAT_Cancel}, {L"STAT_Abort", STAT_Abort},
    {L"STAT_Retry", STAT_Retry}, {L"STAT_Ignore", STAT_Ignore}, {L"STAT_Yes", STAT_Yes},
    {L"STAT_No", STAT_No},
};

constexpr Enum kErrorCodesEnum{L"ErrorCodes", ClassGuid(0xF13B9D2A), kErrorCodes};
constexpr Enum kErrorButtonsEnum{L"ErrorButtons", ClassGuid(0xF13B9D2B), kErrorButtons};
constexpr Enum kStatusCodesEnum{L"StatusCodes", ClassGuid(0xF13B9D2C), kStatusCodes};

constexpr TypeEntry kTypes[] = {
    {TKIND_INTERFACE, &kToolsInterface},
    {TKIND_COCLASS, nullptr, &kToolsClass},
    {TKIND_INTERFACE, &kTrackerInterface},
    {TKIND_COCLASS, nullptr, &kTrackerClass},
    {TKIND_INTERFACE, &kErrInterface},
    {TKIND_COCLASS, nullptr, &kErrClass},
    {TKIND_ENUM, nullptr, nullptr, &kErrorCodesEnum},
    {TKIND_ENUM, nullptr, nullptr, &kErrorButtonsEnum},
    {TKIND_ENUM, nullptr, nullptr, &kStatusCodesEnum},
};

constexpr Library kLibrary{L"Torvane", Guid(0x63CB74B0, 0xD8A0, 0x11D1, 0xA7, 0x78, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00),
                           12,         0,
                           0x0409,     kTypes};

}  // namespace

const wchar_t* TypeEntry::Name() const {
    if (interface_desc) return interface_desc->name;
    if (coclass) return coclass->name;
    return enum_desc->name;
}

const GUID& TypeEntry::Guid() const {
    if (interface_desc) return interface_desc->iid;
    if (coclass) return coclass->clsid;
    return enum_desc->guid;
}

const Library& TheLibrary() { return kLibrary; }
const Interface& ToolsInterface() { return kToolsInterface; }
const Interface& TrackerInterface() { return kTrackerInterface; }
const Interface& ErrInterface() { return kErrInterface; }
const Coclass& ToolsClass() { return kToolsClass; }
const Coclass& TrackerClass() { return kTrackerClass; }
const Coclass& ErrClass() { return kErrClass; }
const Enum& ErrorCodesEnum() { return kErrorCodesEnum; }
const Enum& ErrorButtonsEnum() { return kErrorButtonsEnum; }
const Enum& StatusCodesEnum() { return kStatusCodesEnum; }

}  // namespace torvane::component::typelib
