// The client header from C++: every interface called through its vtable, the enumerations
// as their own types, and __uuidof of the interfaces and the classes. Where __uuidof is a
// constant (the compiler's own, or MinGW-w64's from C++17 on) its values are checked here.
// Compiled only, never run.
#include "Torvane.h"

HRESULT CallEveryMember(_Tools* tools, _CTracker* tracker, _CErr* err, IDispatch* caller);

HRESULT CallEveryMember(_Tools* tools, _CTracker* tracker, _CErr* err, IDispatch* caller) {
    VARIANT_BOOL flag = VARIANT_FALSE;
    LONG number = 0;
    SHORT count = 0;
    BSTR text = nullptr;
    StatusCodes status = STAT_Ok;
    HRESULT hr = S_OK;
    hr |= tools->FileExist(text, &flag);
    hr |= tools->ConvertBin2Dec(text, &number);
    hr |= tracker->get_ViewPort(&flag);
    hr |= tracker->put_ViewPort(VARIANT_TRUE);
    hr |= tracker->get_Filename(&text);
    hr |= tracker->put_Filename(text);
    hr |= tracker->CallTrace(text);
    hr |= tracker->VarTrace(text);
    hr |= tracker->Quit();
    hr |= err->get_ErrorsLogged(&count);
    hr |= err->get_Filename(&text);
    hr |= err->put_Filename(text);
    hr |= err->Dlg(ERR_FileNotFound_s, OKCancel, text, &status);
    hr |= err->Dump();
    hr |= err->Log(caller, text, ERR_Shutdown);
    IDispatch* as_dispatch = tools;  // the interfaces are IDispatch
    void* other = nullptr;
    hr |= as_dispatch->QueryInterface(__uuidof(_CTracker), &other);
    if (__uuidof(Tools) == __uuidof(_Tools) || __uuidof(CErr) == IID__CErr || LIBID_Torvane == CLSID_CTracker)
        hr |= E_FAIL;
    // IUnknown's members through the header's interfaces too; the probe sees the header alone,
    // as a client compiles it, so no owner of the library's is at hand here.
    err->Release();
    tracker->Release();
    return static_cast<HRESULT>(tools->Release()) + hr;
}

#if defined(_MSC_VER) || __cplusplus >= 201703L
namespace {

constexpr bool Same(const GUID& a, const GUID& b) {
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 && a.Data4[0] == b.Data4[0] &&
           a.Data4[1] == b.Data4[1] && a.Data4[2] == b.Data4[2] && a.Data4[3] == b.Data4[3] &&
           a.Data4[4] == b.Data4[4] && a.Data4[5] == b.Data4[5] && a.Data4[6] == b.Data4[6] && a.Data4[7] == b.Data4[7];
}

// The classes and interfaces share one tail.
constexpr GUID Torvane(unsigned long first) {
    return GUID{first, 0xD903, 0x11D1, {0xA0, 0x62, 0x00, 0x60, 0x97, 0x71, 0x48, 0x88}};
}

static_assert(Same(__uuidof(_Tools), Torvane(0xF13B9D1E)), "__uuidof(_Tools)");
static_assert(Same(__uuidof(Tools), Torvane(0xF13B9D1F)), "__uuidof(Tools)");
static_assert(Same(__uuidof(_CTracker), Torvane(0xF13B9D23)), "__uuidof(_CTracker)");
static_assert(Same(__uuidof(CTracker), Torvane(0xF13B9D24)), "__uuidof(CTracker)");
static_assert(Same(__uuidof(_CErr), Torvane(0xF13B9D28)), "__uuidof(_CErr)");
static_assert(Same(__uuidof(CErr), Torvane(0xF13B9D29)), "__uuidof(CErr)");
static_assert(Same(__uuidof(_CErr*), Torvane(0xF13B9D28)), "__uuidof of a pointer");

}  // namespace
#endif
