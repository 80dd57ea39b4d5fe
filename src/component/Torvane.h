/* Torvane.dll for C and C++ clients: the dual interfaces, the class and library identifiers
   and the enumerations. Written by torvane_typelib_gen from the library's type table;
   regenerate it (target update_client_header) rather than editing it.

   One header for x86 and x64. C (C99 and later) sees each interface as a struct whose
   lpVtbl points to its table of functions, with call macros such as _Tools_FileExist(This, ...)
   under COBJMACROS; C++ (C++11 and later) sees abstract classes, and __uuidof works for the
   interfaces and the classes. The identifiers are defined here with selectany, so that every
   file may include the header and the linker keeps one copy of each. */
#ifndef TORVANE_H
#define TORVANE_H

#include <windows.h>
#include <oaidl.h>

/* Enumerations */
typedef enum ErrorCodes
#ifdef __cplusplus
    : LONG
#endif
{
    ERR_None = (LONG)0x80040201,
    ERR_InvalidPath_s = (LONG)0x80040264,
    ERR_FileNotFound_s = (LONG)0x80040265,
    ERR_CannotReadFile_s = (LONG)0x80040266,
    ERR_CannotReadCdRom = (LONG)0x80040267,
    ERR_Print_s = (LONG)0x800402C8,
    ERR_System_s = (LONG)0x8004032C,
    ERR_Shutdown = (LONG)0x800405E7,
} ErrorCodes;

typedef enum ErrorButtons
#ifdef __cplusplus
    : LONG
#endif
{
    OKOnly = 0,
    OKCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
} ErrorButtons;

typedef enum StatusCodes
#ifdef __cplusplus
    : LONG
#endif
{
    STAT_Ok = 0,
    STAT_Cancel = 1,
    STAT_Abort = 2,
    STAT_Retry = 3,
    STAT_Ignore = 4,
    STAT_Yes = 5,
    STAT_No = 6,
} StatusCodes;

/* Interfaces: the members follow IUnknown and IDispatch in this order. */
typedef struct _Tools _Tools;
typedef struct _CTracker _CTracker;
typedef struct _CErr _CErr;

#if defined(__cplusplus) && !defined(CINTERFACE)

/* F13B9D1E-D903-11D1-A062-006097714888 */
struct _Tools : public IDispatch {
    virtual HRESULT STDMETHODCALLTYPE FileExist(BSTR Filename, VARIANT_BOOL* retval) = 0;  /* 0x60030000 */
    virtual HRESULT STDMETHODCALLTYPE ConvertBin2Dec(BSTR BinStr, LONG* retval) = 0;  /* 0x60030001 */
};

/* F13B9D23-D903-11D1-A062-006097714888 */
struct _CTracker : public IDispatch {
    virtual HRESULT STDMETHODCALLTYPE get_ViewPort(VARIANT_BOOL* retval) = 0;  /* 0x68030001 */
    virtual HRESULT STDMETHODCALLTYPE put_ViewPort(VARIANT_BOOL value) = 0;  /* 0x68030001 */
    virtual HRESULT STDMETHODCALLTYPE get_Filename(BSTR* retval) = 0;  /* 0x68030000 */
    virtual HRESULT STDMETHODCALLTYPE put_Filename(BSTR value) = 0;  /* 0x68030000 */
    virtual HRESULT STDMETHODCALLTYPE CallTrace(BSTR MethodName) = 0;  /* 0x60030002 */
    virtual HRESULT STDMETHODCALLTYPE VarTrace(BSTR VarString) = 0;  /* 0x60030003 */
    virtual HRESULT STDMETHODCALLTYPE Quit() = 0;  /* 0x60030004 */
};

/* F13B9D28-D903-11D1-A062-006097714888 */
struct _CErr : public IDispatch {
    virtual HRESULT STDMETHODCALLTYPE get_ErrorsLogged(SHORT* retval) = 0;  /* 0x68030001 */
    virtual HRESULT STDMETHODCALLTYPE get_Filename(BSTR* retval) = 0;  /* 0x68030000 */
    virtual HRESULT STDMETHODCALLTYPE put_Filename(BSTR value) = 0;  /* 0x68030000 */
    virtual HRESULT STDMETHODCALLTYPE Dlg(ErrorCodes ErrorCode, /* optional, default 0 */ ErrorButtons Buttons, /* optional, default "" */ BSTR extraarg, StatusCodes* retval) = 0;  /* 0x60030002 */
    virtual HRESULT STDMETHODCALLTYPE Dump() = 0;  /* 0x60030003 */
    virtual HRESULT STDMETHODCALLTYPE Log(IDispatch* Caller, BSTR MethodName, LONG ErrorCode) = 0;  /* 0x60030004 */
};

#else

/* F13B9D1E-D903-11D1-A062-006097714888 */
typedef struct _ToolsVtbl {
    HRESULT (STDMETHODCALLTYPE* QueryInterface)(_Tools* This, REFIID riid, void** ppvObject);
    ULONG (STDMETHODCALLTYPE* AddRef)(_Tools* This);
    ULONG (STDMETHODCALLTYPE* Release)(_Tools* This);
    HRESULT (STDMETHODCALLTYPE* GetTypeInfoCount)(_Tools* This, UINT* pctinfo);
    HRESULT (STDMETHODCALLTYPE* GetTypeInfo)(_Tools* This, UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo);
    HRESULT (STDMETHODCALLTYPE* GetIDsOfNames)(_Tools* This, REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId);
    HRESULT (STDMETHODCALLTYPE* Invoke)(_Tools* This, DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr);
    HRESULT (STDMETHODCALLTYPE* FileExist)(_Tools* This, BSTR Filename, VARIANT_BOOL* retval);  /* 0x60030000 */
    HRESULT (STDMETHODCALLTYPE* ConvertBin2Dec)(_Tools* This, BSTR BinStr, LONG* retval);  /* 0x60030001 */
} _ToolsVtbl;

struct _Tools {
    CONST_VTBL struct _ToolsVtbl* lpVtbl;
};

#ifdef COBJMACROS
#define _Tools_QueryInterface(This, riid, ppvObject) ((This)->lpVtbl->QueryInterface(This, riid, ppvObject))
#define _Tools_AddRef(This) ((This)->lpVtbl->AddRef(This))
#define _Tools_Release(This) ((This)->lpVtbl->Release(This))
#define _Tools_GetTypeInfoCount(This, pctinfo) ((This)->lpVtbl->GetTypeInfoCount(This, pctinfo))
#define _Tools_GetTypeInfo(This, iTInfo, lcid, ppTInfo) ((This)->lpVtbl->GetTypeInfo(This, iTInfo, lcid, ppTInfo))
#define _Tools_GetIDsOfNames(This, riid, rgszNames, cNames, lcid, rgDispId) ((This)->lpVtbl->GetIDsOfNames(This, riid, rgszNames, cNames, lcid, rgDispId))
#define _Tools_Invoke(This, dispIdMember, riid, lcid, wFlags, pDispParams, pVarResult, pExcepInfo, puArgErr) ((This)->lpVtbl->Invoke(This, dispIdMember, riid, lcid, wFlags, pDispParams, pVarResult, pExcepInfo, puArgErr))
#define _Tools_FileExist(This, Filename, retval) ((This)->lpVtbl->FileExist(This, Filename, retval))
#define _Tools_ConvertBin2Dec(This, BinStr, retval) ((This)->lpVtbl->ConvertBin2Dec(This, BinStr, retval))
#endif

/* F13B9D23-D903-11D1-A062-006097714888 */
typedef struct _CTrackerVtbl {
    HRESULT (STDMETHODCALLTYPE* QueryInterface)(_CTracker* This, REFIID riid, void** ppvObject);
    ULONG (STDMETHODCALLTYPE* AddRef)(_CTracker* This);
    ULONG (STDMETHODCALLTYPE* Release)(_CTracker* This);
    HRESULT (STDMETHODCALLTYPE* GetTypeInfoCount)(_CTracker* This, UINT* pctinfo);
    HRESULT (STDMETHODCALLTYPE* GetTypeInfo)(_CTracker* This, UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo);
    HRESULT (STDMETHODCALLTYPE* GetIDsOfNames)(_CTracker* This, REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId);
    HRESULT (STDMETHODCALLTYPE* Invoke)(_CTracker* This, DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr);
    HRESULT (STDMETHODCALLTYPE* get_ViewPort)(_CTracker* This, VARIANT_BOOL* retval);  /* 0x68030001 */
    HRESULT (STDMETHODCALLTYPE* put_ViewPort)(_CTracker* This, VARIANT_BOOL value);  /* 0x68030001 */
    HRESULT (STDMETHODCALLTYPE* get_Filename)(_CTracker* This, BSTR* retval);  /* 0x68030000 */
    HRESULT (STDMETHODCALLTYPE* put_Filename)(_CTracker* This, BSTR value);  /* 0x68030000 */
    HRESULT (STDMETHODCALLTYPE* CallTrace)(_CTracker* This, BSTR MethodName);  /* 0x60030002 */
    HRESULT (STDMETHODCALLTYPE* VarTrace)(_CTracker* This, BSTR VarString);  /* 0x60030003 */
    HRESULT (STDMETHODCALLTYPE* Quit)(_CTracker* This);  /* 0x60030004 */
} _CTrackerVtbl;

struct _CTracker {
    CONST_VTBL struct _CTrackerVtbl* lpVtbl;
};

#ifdef COBJMACROS
#define _CTracker_QueryInterface(This, riid, ppvObject) ((This)->lpVtbl->QueryInterface(This, riid, ppvObject))
#define _CTracker_AddRef(This) ((This)->lpVtbl->AddRef(This))
#define _CTracker_Release(This) ((This)->lpVtbl->Release(This))
#define _CTracker_GetTypeInfoCount(This, pctinfo) ((This)->lpVtbl->GetTypeInfoCount(This, pctinfo))
#define _CTracker_GetTypeInfo(This, iTInfo, lcid, ppTInfo) ((This)->lpVtbl->GetTypeInfo(This, iTInfo, lcid, ppTInfo))
#define _CTracker_GetIDsOfNames(This, riid, rgszNames, cNames, lcid, rgDispId) ((This)->lpVtbl->GetIDsOfNames(This, riid, rgszNames, cNames, lcid, rgDispId))
#define _CTracker_Invoke(This, dispIdMember, riid, lcid, wFlags, pDispParams, pVarResult, pExcepInfo, puArgErr) ((This)->lpVtbl->Invoke(This, dispIdMember, riid, lcid, wFlags, pDispParams, pVarResult, pExcepInfo, puArgErr))
#define _CTracker_get_ViewPort(This, retval) ((This)->lpVtbl->get_ViewPort(This, retval))
#define _CTracker_put_ViewPort(This, value) ((This)->lpVtbl->put_ViewPort(This, value))
#define _CTracker_get_Filename(This, retval) ((This)->lpVtbl->get_Filename(This, retval))
#define _CTracker_put_Filename(This, value) ((This)->lpVtbl->put_Filename(This, value))
#define _CTracker_CallTrace(This, MethodName) ((This)->lpVtbl->CallTrace(This, MethodName))
#define _CTracker_VarTrace(This, VarString) ((This)->lpVtbl->VarTrace(This, VarString))
#define _CTracker_Quit(This) ((This)->lpVtbl->Quit(This))
#endif

/* F13B9D28-D903-11D1-A062-006097714888 */
typedef struct _CErrVtbl {
    HRESULT (STDMETHODCALLTYPE* QueryInterface)(_CErr* This, REFIID riid, void** ppvObject);
    ULONG (STDMETHODCALLTYPE* AddRef)(_CErr* This);
    ULONG (STDMETHODCALLTYPE* Release)(_CErr* This);
    HRESULT (STDMETHODCALLTYPE* GetTypeInfoCount)(_CErr* This, UINT* pctinfo);
    HRESULT (STDMETHODCALLTYPE* GetTypeInfo)(_CErr* This, UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo);
    HRESULT (STDMETHODCALLTYPE* GetIDsOfNames)(_CErr* This, REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId);
    HRESULT (STDMETHODCALLTYPE* Invoke)(_CErr* This, DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr);
    HRESULT (STDMETHODCALLTYPE* get_ErrorsLogged)(_CErr* This, SHORT* retval);  /* 0x68030001 */
    HRESULT (STDMETHODCALLTYPE* get_Filename)(_CErr* This, BSTR* retval);  /* 0x68030000 */
    HRESULT (STDMETHODCALLTYPE* put_Filename)(_CErr* This, BSTR value);  /* 0x68030000 */
    HRESULT (STDMETHODCALLTYPE* Dlg)(_CErr* This, ErrorCodes ErrorCode, /* optional, default 0 */ ErrorButtons Buttons, /* optional, default "" */ BSTR extraarg, StatusCodes* retval);  /* 0x60030002 */
    HRESULT (STDMETHODCALLTYPE* Dump)(_CErr* This);  /* 0x60030003 */
    HRESULT (STDMETHODCALLTYPE* Log)(_CErr* This, IDispatch* Caller, BSTR MethodName, LONG ErrorCode);  /* 0x60030004 */
} _CErrVtbl;

struct _CErr {
    CONST_VTBL struct _CErrVtbl* lpVtbl;
};

#ifdef COBJMACROS
#define _CErr_QueryInterface(This, riid, ppvObject) ((This)->lpVtbl->QueryInterface(This, riid, ppvObject))
#define _CErr_AddRef(This) ((This)->lpVtbl->AddRef(This))
#define _CErr_Release(This) ((This)->lpVtbl->Release(This))
#define _CErr_GetTypeInfoCount(This, pctinfo) ((This)->lpVtbl->GetTypeInfoCount(This, pctinfo))
#define _CErr_GetTypeInfo(This, iTInfo, lcid, ppTInfo) ((This)->lpVtbl->GetTypeInfo(This, iTInfo, lcid, ppTInfo))
#define _CErr_GetIDsOfNames(This, riid, rgszNames, cNames, lcid, rgDispId) ((This)->lpVtbl->GetIDsOfNames(This, riid, rgszNames, cNames, lcid, rgDispId))
#define _CErr_Invoke(This, dispIdMember, riid, lcid, wFlags, pDispParams, pVarResult, pExcepInfo, puArgErr) ((This)->lpVtbl->Invoke(This, dispIdMember, riid, lcid, wFlags, pDispParams, pVarResult, pExcepInfo, puArgErr))
#define _CErr_get_ErrorsLogged(This, retval) ((This)->lpVtbl->get_ErrorsLogged(This, retval))
#define _CErr_get_Filename(This, retval) ((This)->lpVtbl->get_Filename(This, retval))
#define _CErr_put_Filename(This, value) ((This)->lpVtbl->put_Filename(This, value))
#define _CErr_Dlg(This, ErrorCode, Buttons, extraarg, retval) ((This)->lpVtbl->Dlg(This, ErrorCode, Buttons, extraarg, retval))
#define _CErr_Dump(This) ((This)->lpVtbl->Dump(This))
#define _CErr_Log(This, Caller, MethodName, ErrorCode) ((This)->lpVtbl->Log(This, Caller, MethodName, ErrorCode))
#endif

#endif

/* Identifiers: one definition for the whole program, whichever files include this. */
#ifdef __cplusplus
#define TORVANE_IDENTIFIER extern "C" DECLSPEC_SELECTANY const
#else
#define TORVANE_IDENTIFIER DECLSPEC_SELECTANY const
#endif
TORVANE_IDENTIFIER GUID LIBID_Torvane = {0x63CB74B0, 0xD8A0, 0x11D1, {0xA7, 0x78, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
TORVANE_IDENTIFIER IID IID__Tools = {0xF13B9D1E, 0xD903, 0x11D1, {0xA0, 0x62, 0x00, 0x60, 0x97, 0x71, 0x48, 0x88}};
TORVANE_IDENTIFIER CLSID CLSID_Tools = {0xF13B9D1F, 0xD903, 0x11D1, {0xA0, 0x62, 0x00, 0x60, 0x97, 0x71, 0x48, 0x88}};
TORVANE_IDENTIFIER IID IID__CTracker = {0xF13B9D23, 0xD903, 0x11D1, {0xA0, 0x62, 0x00, 0x60, 0x97, 0x71, 0x48, 0x88}};
TORVANE_IDENTIFIER CLSID CLSID_CTracker = {0xF13B9D24, 0xD903, 0x11D1, {0xA0, 0x62, 0x00, 0x60, 0x97, 0x71, 0x48, 0x88}};
TORVANE_IDENTIFIER IID IID__CErr = {0xF13B9D28, 0xD903, 0x11D1, {0xA0, 0x62, 0x00, 0x60, 0x97, 0x71, 0x48, 0x88}};
TORVANE_IDENTIFIER CLSID CLSID_CErr = {0xF13B9D29, 0xD903, 0x11D1, {0xA0, 0x62, 0x00, 0x60, 0x97, 0x71, 0x48, 0x88}};
#undef TORVANE_IDENTIFIER

/* __uuidof(_Tools), __uuidof(Tools), ...: the compiler's own where it has one (MSVC,
   clang-cl), MinGW-w64's emulation otherwise. */
#ifdef __cplusplus
class Tools;
class CTracker;
class CErr;
#if defined(_MSC_VER)
struct __declspec(uuid("F13B9D1E-D903-11D1-A062-006097714888")) _Tools;
class __declspec(uuid("F13B9D1F-D903-11D1-A062-006097714888")) Tools;
struct __declspec(uuid("F13B9D23-D903-11D1-A062-006097714888")) _CTracker;
class __declspec(uuid("F13B9D24-D903-11D1-A062-006097714888")) CTracker;
struct __declspec(uuid("F13B9D28-D903-11D1-A062-006097714888")) _CErr;
class __declspec(uuid("F13B9D29-D903-11D1-A062-006097714888")) CErr;
#elif defined(__CRT_UUID_DECL)
__CRT_UUID_DECL(_Tools, 0xF13B9D1E, 0xD903, 0x11D1, 0xA0, 0x62, 0x00, 0x60, 0x97, 0x71, 0x48, 0x88)
__CRT_UUID_DECL(Tools, 0xF13B9D1F, 0xD903, 0x11D1, 0xA0, 0x62, 0x00, 0x60, 0x97, 0x71, 0x48, 0x88)
__CRT_UUID_DECL(_CTracker, 0xF13B9D23, 0xD903, 0x11D1, 0xA0, 0x62, 0x00, 0x60, 0x97, 0x71, 0x48, 0x88)
__CRT_UUID_DECL(CTracker, 0xF13B9D24, 0xD903, 0x11D1, 0xA0, 0x62, 0x00, 0x60, 0x97, 0x71, 0x48, 0x88)
__CRT_UUID_DECL(_CErr, 0xF13B9D28, 0xD903, 0x11D1, 0xA0, 0x62, 0x00, 0x60, 0x97, 0x71, 0x48, 0x88)
__CRT_UUID_DECL(CErr, 0xF13B9D29, 0xD903, 0x11D1, 0xA0, 0x62, 0x00, 0x60, 0x97, 0x71, 0x48, 0x88)
#endif
#endif

#endif /* TORVANE_H */
