/* Torvane from C: the two Tools functions, a CTracker writing a trace file and a CErr that logs
   two errors and dumps them to its log file. Every call goes through the interface's lpVtbl and
   every status code is checked. Run it in a folder of your own: it writes example-c-trace.txt
   and example-c-errors.log there. Exit code 0 when every call did what it should, 1 otherwise.
   Torvane.dll must be registered (regsvr32 Torvane.dll) for the program's architecture.

   MinGW-w64 (i686-w64-mingw32-gcc for x86, x86_64-w64-mingw32-gcc for x64), from this folder:
     i686-w64-mingw32-gcc -std=c99 -Wall -I../../include example.c -o example.exe -lole32 -loleaut32 -luuid
   MSVC:
     cl /W4 /I..\..\include example.c ole32.lib oleaut32.lib uuid.lib */
#include <stdio.h>
#include <string.h>

#include "Torvane.h"

static int failures = 0;

/* Prints one step; a failed status or an unexpected result counts as a failure. */
static void Check(const char* what, HRESULT hr, int as_expected) {
    if (SUCCEEDED(hr) && as_expected) {
        printf("ok    %s\n", what);
    } else {
        printf("FAIL  %s (status 0x%08lX)\n", what, (unsigned long)hr);
        ++failures;
    }
}

/* Whether a line of the text file starts with prefix. */
static int FileHasLine(const char* name, const char* prefix) {
    char line[512];
    int found = 0;
    FILE* file = fopen(name, "r");
    if (!file) return 0;
    while (!found && fgets(line, sizeof line, file)) found = strncmp(line, prefix, strlen(prefix)) == 0;
    fclose(file);
    return found;
}

/* CErr.Log reads the Name of the object it is given, by name, through IDispatch. This is the
   smallest such object: one static instance whose Name is "ExampleC". */
static HRESULT STDMETHODCALLTYPE CallerQueryInterface(IDispatch* This, REFIID riid, void** object) {
    if (IsEqualIID(riid, &IID_IUnknown) || IsEqualIID(riid, &IID_IDispatch)) {
        *object = This;
        return S_OK;
    }
    *object = NULL;
    return E_NOINTERFACE;
}
static ULONG STDMETHODCALLTYPE CallerAddRef(IDispatch* This) {
    (void)This;
    return 1;
}
static ULONG STDMETHODCALLTYPE CallerRelease(IDispatch* This) {
    (void)This;
    return 1;
}
static HRESULT STDMETHODCALLTYPE CallerGetTypeInfoCount(IDispatch* This, UINT* count) {
    (void)This;
    *count = 0;
    return S_OK;
}
static HRESULT STDMETHODCALLTYPE CallerGetTypeInfo(IDispatch* This, UINT index, LCID lcid, ITypeInfo** info) {
    (void)This, (void)index, (void)lcid;
    *info = NULL;
    return E_NOTIMPL;
}
static HRESULT STDMETHODCALLTYPE CallerGetIDsOfNames(IDispatch* This, REFIID riid, LPOLESTR* names, UINT count,
                                                     LCID lcid, DISPID* ids) {
    (void)This, (void)riid, (void)lcid;
    if (count == 1 && lstrcmpiW(names[0], L"Name") == 0) {
        ids[0] = 1;
        return S_OK;
    }
    for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
}
static HRESULT STDMETHODCALLTYPE CallerInvoke(IDispatch* This, DISPID id, REFIID riid, LCID lcid, WORD flags,
                                              DISPPARAMS* params, VARIANT* result, EXCEPINFO* error, UINT* bad_arg) {
    (void)This, (void)riid, (void)lcid, (void)params, (void)error, (void)bad_arg;
    if (id != 1) return DISP_E_MEMBERNOTFOUND;
    if (!(flags & DISPATCH_PROPERTYGET) || !result) return DISP_E_MEMBERNOTFOUND;
    V_VT(result) = VT_BSTR;
    V_BSTR(result) = SysAllocString(L"ExampleC");
    return V_BSTR(result) ? S_OK : E_OUTOFMEMORY;
}
static IDispatchVtbl caller_table = {CallerQueryInterface, CallerAddRef,        CallerRelease, CallerGetTypeInfoCount,
                                     CallerGetTypeInfo,    CallerGetIDsOfNames, CallerInvoke};
static IDispatch caller = {&caller_table};

static void UseTools(void) {
    _Tools* tools = NULL;
    HRESULT hr = CoCreateInstance(&CLSID_Tools, NULL, CLSCTX_INPROC_SERVER, &IID__Tools, (void**)&tools);
    Check("create Torvane.Tools", hr, tools != NULL);
    if (!tools) return;

    wchar_t self[MAX_PATH];
    GetModuleFileNameW(NULL, self, MAX_PATH);
    BSTR text = SysAllocString(self);
    VARIANT_BOOL exists = VARIANT_FALSE;
    hr = tools->lpVtbl->FileExist(tools, text, &exists);
    Check("FileExist(this program) is true", hr, exists == VARIANT_TRUE);
    SysFreeString(text);

    text = SysAllocString(L"no-such-file.txt");
    hr = tools->lpVtbl->FileExist(tools, text, &exists);
    Check("FileExist(\"no-such-file.txt\") is false", hr, exists == VARIANT_FALSE);
    SysFreeString(text);

    static const struct {
        const wchar_t* digits;
        LONG value;
    } conversions[] = {{L"101", 5}, {L"11111111", 255}, {L"10a1", 0}}; /* not binary: 0 */
    for (size_t i = 0; i < sizeof conversions / sizeof conversions[0]; ++i) {
        LONG value = -1;
        text = SysAllocString(conversions[i].digits);
        hr = tools->lpVtbl->ConvertBin2Dec(tools, text, &value);
        SysFreeString(text);
        char what[64];
        snprintf(what, sizeof what, "ConvertBin2Dec(\"%ls\") is %ld", conversions[i].digits, conversions[i].value);
        Check(what, hr, value == conversions[i].value);
    }
    tools->lpVtbl->Release(tools);
}

static void UseTracker(void) {
    /* The tracker asks before it overwrites a trace file: start without one. */
    DeleteFileW(L"example-c-trace.txt");
    _CTracker* tracker = NULL;
    HRESULT hr = CoCreateInstance(&CLSID_CTracker, NULL, CLSCTX_INPROC_SERVER, &IID__CTracker, (void**)&tracker);
    Check("create Torvane.CTracker", hr, tracker != NULL);
    if (!tracker) return;

    BSTR text = SysAllocString(L"example-c-trace.txt");
    hr = tracker->lpVtbl->put_Filename(tracker, text); /* opens the file and writes its header */
    SysFreeString(text);
    Check("CTracker.Filename = \"example-c-trace.txt\"", hr, 1);

    text = SysAllocString(L"UseTracker");
    Check("CallTrace(\"UseTracker\")", tracker->lpVtbl->CallTrace(tracker, text), 1);
    SysFreeString(text);
    for (int i = 1; i <= 3; ++i) {
        wchar_t line[32];
        swprintf(line, 32, L"i = %d", i);
        char what[32];
        snprintf(what, sizeof what, "VarTrace(\"i = %d\")", i);
        text = SysAllocString(line);
        Check(what, tracker->lpVtbl->VarTrace(tracker, text), 1);
        SysFreeString(text);
    }

    BSTR name = NULL;
    hr = tracker->lpVtbl->get_Filename(tracker, &name);
    Check("CTracker.Filename reads back", hr, name && wcscmp(name, L"example-c-trace.txt") == 0);
    SysFreeString(name);
    VARIANT_BOOL shown = VARIANT_TRUE;
    hr = tracker->lpVtbl->get_ViewPort(tracker, &shown);
    Check("CTracker.ViewPort is false (no window)", hr, shown == VARIANT_FALSE);

    tracker->lpVtbl->Release(tracker); /* closes the trace file */
    Check("the trace file holds \"CT- UseTracker\"", S_OK, FileHasLine("example-c-trace.txt", "CT- UseTracker"));
    Check("the trace file holds \"VT- i = 3\"", S_OK, FileHasLine("example-c-trace.txt", "VT- i = 3"));
}

static void UseErr(void) {
    DeleteFileW(L"example-c-errors.log"); /* Dump appends: start with an empty log */
    _CErr* err = NULL;
    HRESULT hr = CoCreateInstance(&CLSID_CErr, NULL, CLSCTX_INPROC_SERVER, &IID__CErr, (void**)&err);
    Check("create Torvane.CErr", hr, err != NULL);
    if (!err) return;

    BSTR text = SysAllocString(L"example-c-errors.log");
    Check("CErr.Filename = \"example-c-errors.log\"", err->lpVtbl->put_Filename(err, text), 1);
    SysFreeString(text);

    text = SysAllocString(L"LoadSettings");
    Check("Log(caller, \"LoadSettings\", 53)", err->lpVtbl->Log(err, &caller, text, 53), 1);
    SysFreeString(text);
    text = SysAllocString(L"Print");
    Check("Log(caller, \"Print\", ERR_Print_s)", err->lpVtbl->Log(err, &caller, text, ERR_Print_s), 1);
    SysFreeString(text);

    SHORT logged = 0;
    hr = err->lpVtbl->get_ErrorsLogged(err, &logged);
    Check("ErrorsLogged is 2", hr, logged == 2);
    Check("Dump", err->lpVtbl->Dump(err), 1);
    hr = err->lpVtbl->get_ErrorsLogged(err, &logged);
    Check("ErrorsLogged is 0 after Dump", hr, logged == 0);

    /* Dlg shows a modal error dialog and waits for the user, so this example, which runs
       unattended, leaves it out:
         StatusCodes status;
         err->lpVtbl->Dlg(err, ERR_FileNotFound_s, OKCancel, file_name, &status);  */

    err->lpVtbl->Release(err);
    Check("the log holds \" 2) ExampleC.Print\" (newest first)", S_OK,
          FileHasLine("example-c-errors.log", " 2) ExampleC.Print --"));
    Check("the log holds \" 1) ExampleC.LoadSettings -- 53\"", S_OK,
          FileHasLine("example-c-errors.log", " 1) ExampleC.LoadSettings -- 53 = "));
}

int main(void) {
    HRESULT hr = CoInitializeEx(NULL, COINIT_APARTMENTTHREADED);
    Check("CoInitializeEx", hr, 1);
    if (FAILED(hr)) return 1;
    UseTools();
    UseTracker();
    UseErr();
    CoUninitialize();
    printf("%s\n", failures ? "some steps failed" : "all steps went as expected");
    return failures ? 1 : 0;
}
