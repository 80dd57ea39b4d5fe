// Torvane.dll with nothing registered: this program's manifest (regfree.exe.manifest) names the
// assembly Torvane.X, whose manifest (Torvane.X.manifest) lists the DLL's classes, type library
// and interfaces. Windows reads both when the program starts, so CoCreateInstance finds the
// classes by ProgID and by CLSID without the registry.
//
// Put these four files in one folder and run regfree.exe from it:
//   regfree.exe, regfree.exe.manifest (beside this file: the kit's manifests/<arch>/YourProgram.exe.manifest
//   renamed, as for any program), Torvane.dll (bin/<arch>/), Torvane.X.manifest (manifests/<arch>/).
// Build, from this folder (MinGW-w64: i686-w64-mingw32-g++ for x86, x86_64-w64-mingw32-g++ for x64):
//   i686-w64-mingw32-g++ -O2 -static -I../../include regfree.cpp -o regfree.exe -lole32 -loleaut32 -luuid
// MSVC (the linker would write a manifest of its own over ours):
//   cl /EHsc /I..\..\include regfree.cpp ole32.lib oleaut32.lib uuid.lib /link /MANIFEST:NO
#include <windows.h>
#include <objbase.h>
#include <oleauto.h>

#include <cstdio>

#include "Torvane.h"

namespace {

int failures = 0;

void Check(bool ok, const char* what) {
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what);
    if (!ok) ++failures;
}

// Reports a failed call; REGDB_E_CLASSNOTREG means the manifests were not found or not read.
bool Succeeded(HRESULT hr, const char* what) {
    if (SUCCEEDED(hr)) return true;
    std::printf("FAIL %s: 0x%08lX%s\n", what, static_cast<unsigned long>(hr),
                hr == REGDB_E_CLASSNOTREG ? " (class not registered: are both manifests beside their files?)" : "");
    ++failures;
    return false;
}

// Creates the class through its ProgID, then by its CLSID, and hands back the second object.
// The CLSID a ProgID gives may be an alias that only this process's manifests know (Wine makes
// one), so it is used, not compared.
template <class Interface>
Interface* Create(const wchar_t* prog_id, const CLSID& clsid, const IID& iid) {
    std::printf("%ls\n", prog_id);
    CLSID from_prog_id{};
    Interface* object = nullptr;
    if (Succeeded(CLSIDFromProgID(prog_id, &from_prog_id), "CLSIDFromProgID") &&
        Succeeded(CoCreateInstance(from_prog_id, nullptr, CLSCTX_INPROC_SERVER, iid, reinterpret_cast<void**>(&object)),
                  "created by ProgID")) {
        Check(true, "created by ProgID");
        object->Release();
        object = nullptr;
    }
    if (Succeeded(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, iid, reinterpret_cast<void**>(&object)),
                  "created by CLSID"))
        Check(true, "created by CLSID");
    return object;
}

void UseTools() {
    _Tools* tools = Create<_Tools>(L"Torvane.Tools", CLSID_Tools, IID__Tools);
    if (!tools) return;
    BSTR binary = SysAllocString(L"1101");
    LONG value = 0;
    Check(SUCCEEDED(tools->ConvertBin2Dec(binary, &value)) && value == 13, "ConvertBin2Dec(\"1101\") = 13");
    SysFreeString(binary);
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    BSTR program = SysAllocString(path);
    VARIANT_BOOL exists = VARIANT_FALSE;
    Check(SUCCEEDED(tools->FileExist(program, &exists)) && exists == VARIANT_TRUE, "FileExist(this program's path)");
    SysFreeString(program);
    tools->Release();
}

void UseTracker() {
    _CTracker* tracker = Create<_CTracker>(L"Torvane.CTracker", CLSID_CTracker, IID__CTracker);
    if (!tracker) return;
    DeleteFileW(L"regfree-trace.txt");  // naming a file that exists would ask whether to overwrite it
    BSTR name = SysAllocString(L"regfree-trace.txt");
    BSTR method = SysAllocString(L"main");
    BSTR variable = SysAllocString(L"registered = no");
    Check(SUCCEEDED(tracker->put_Filename(name)) && SUCCEEDED(tracker->CallTrace(method)) &&
              SUCCEEDED(tracker->VarTrace(variable)),
          "two lines traced to regfree-trace.txt");
    SysFreeString(name);
    SysFreeString(method);
    SysFreeString(variable);
    tracker->Release();
}

void UseErr() {
    _CErr* errors = Create<_CErr>(L"Torvane.CErr", CLSID_CErr, IID__CErr);
    if (!errors) return;
    SHORT logged = -1;
    Check(SUCCEEDED(errors->get_ErrorsLogged(&logged)) && logged == 0, "ErrorsLogged = 0");
    errors->Release();
}

}  // namespace

int main() {
    if (!Succeeded(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), "CoInitializeEx")) return 1;
    UseTools();
    UseTracker();
    UseErr();
    CoUninitialize();
    std::printf("%s\n", failures == 0 ? "all done" : "something failed");
    return failures == 0 ? 0 : 1;
}
