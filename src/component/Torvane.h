// Torvane.dll for C++ clients: the dual interfaces, the class and library identifiers
// and the enumerations. Written by torvane_typelib_gen from the library's type table;
// regenerate it (target update_client_header) rather than editing it.
#pragma once
#include <windows.h>
#include <oaidl.h>

// Enumerations
enum ErrorCodes : LONG {
    ERR_None = static_cast<LONG>(0x80040201),
    ERR_InvalidPath_s = static_cast<LONG>(0x80040264),
    ERR_FileNotFound_s = static_cast<LONG>(0x80040265),
    ERR_CannotReadFile_s = static_cast<LONG>(0x80040266),
    ERR_CannotReadCdRom = static_cast<LONG>(0x80040267),
    ERR_Print_s = static_cast<LONG>(0x800402C8),
    ERR_System_s = static_cast<LONG>(0x8004032C),
    ERR_Shutdown = static_cast<LONG>(0x800405E7),
};

enum ErrorButtons : LONG {
    OKOnly = 0,
    OKCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
};

enum StatusCodes : LONG {
    STAT_Ok = 0,
    STAT_Cancel = 1,
    STAT_Abort = 2,
    STAT_Retry = 3,
    STAT_Ignore = 4,
    STAT_Yes = 5,
    STAT_No = 6,
};

// Interfaces: the members follow IUnknown and IDispatch in this order.
// F13B9D1E-D903-11D1-A062-006097714888
struct _Tools : public IDispatch {
    virtual HRESULT __stdcall FileExist(BSTR Filename, VARIANT_BOOL* retval) = 0;  // 0x60030000
    virtual HRESULT __stdcall ConvertBin2Dec(BSTR BinStr, LONG* retval) = 0;  // 0x60030001
};

// F13B9D23-D903-11D1-A062-006097714888
struct _CTracker : public IDispatch {
    virtual HRESULT __stdcall get_ViewPort(VARIANT_BOOL* retval) = 0;  // 0x68030001
    virtual HRESULT __stdcall put_ViewPort(VARIANT_BOOL value) = 0;  // 0x68030001
    virtual HRESULT __stdcall get_Filename(BSTR* retval) = 0;  // 0x68030000
    virtual HRESULT __stdcall put_Filename(BSTR value) = 0;  // 0x68030000
    virtual HRESULT __stdcall CallTrace(BSTR MethodName) = 0;  // 0x60030002
    virtual HRESULT __stdcall VarTrace(BSTR VarString) = 0;  // 0x60030003
    virtual HRESULT __stdcall Quit() = 0;  // 0x60030004
};

// F13B9D28-D903-11D1-A062-006097714888
struct _CErr : public IDispatch {
    virtual HRESULT __stdcall get_ErrorsLogged(SHORT* retval) = 0;  // 0x68030001
    virtual HRESULT __stdcall get_Filename(BSTR* retval) = 0;  // 0x68030000
    virtual HRESULT __stdcall put_Filename(BSTR value) = 0;  // 0x68030000
    virtual HRESULT __stdcall Dlg(ErrorCodes ErrorCode, /* optional, default 0 */ ErrorButtons Buttons, /* optional, default "" */ BSTR extraarg, StatusCodes* retval) = 0;  // 0x60030002
    virtual HRESULT __stdcall Dump() = 0;  // 0x60030003
    virtual HRESULT __stdcall Log(IDispatch* Caller, BSTR MethodName, LONG ErrorCode) = 0;  // 0x60030004
};

// Identifiers
inline constexpr GUID LIBID_Torvane = {0x63CB74B0, 0xD8A0, 0x11D1, {0xA7, 0x78, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
inline constexpr IID IID__Tools = {0xF13B9D1E, 0xD903, 0x11D1, {0xA0, 0x62, 0x00, 0x60, 0x97, 0x71, 0x48, 0x88}};
inline constexpr CLSID CLSID_Tools = {0xF13B9D1F, 0xD903, 0x11D1, {0xA0, 0x62, 0x00, 0x60, 0x97, 0x71, 0x48, 0x88}};
inline constexpr IID IID__CTracker = {0xF13B9D23, 0xD903, 0x11D1, {0xA0, 0x62, 0x00, 0x60, 0x97, 0x71, 0x48, 0x88}};
inline constexpr CLSID CLSID_CTracker = {0xF13B9D24, 0xD903, 0x11D1, {0xA0, 0x62, 0x00, 0x60, 0x97, 0x71, 0x48, 0x88}};
inline constexpr IID IID__CErr = {0xF13B9D28, 0xD903, 0x11D1, {0xA0, 0x62, 0x00, 0x60, 0x97, 0x71, 0x48, 0x88}};
inline constexpr CLSID CLSID_CErr = {0xF13B9D29, 0xD903, 0x11D1, {0xA0, 0x62, 0x00, 0x60, 0x97, 0x71, 0x48, 0x88}};

#ifdef __CRT_UUID_DECL
__CRT_UUID_DECL(_Tools, 0xF13B9D1E, 0xD903, 0x11D1, 0xA0, 0x62, 0x00, 0x60, 0x97, 0x71, 0x48, 0x88)
__CRT_UUID_DECL(_CTracker, 0xF13B9D23, 0xD903, 0x11D1, 0xA0, 0x62, 0x00, 0x60, 0x97, 0x71, 0x48, 0x88)
__CRT_UUID_DECL(_CErr, 0xF13B9D28, 0xD903, 0x11D1, 0xA0, 0x62, 0x00, 0x60, 0x97, 0x71, 0x48, 0x88)
#endif
