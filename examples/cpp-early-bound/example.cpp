// Torvane from C++11, early bound: the interfaces of Torvane.h called through their vtables,
// with small owners of our own that release the interface pointers and free the strings. It
// uses the two Tools functions, has a CTracker write a trace file and a CErr log two errors and
// dump them to its log file, and checks every status code. Run it in a folder of your own: it
// writes example-early-trace.txt and example-early-errors.log there. Exit code 0 when every
// call did what it should, 1 otherwise. Torvane.dll must be registered (regsvr32 Torvane.dll)
// for the program's architecture.
//
// MinGW-w64 (i686-w64-mingw32-g++ for x86, x86_64-w64-mingw32-g++ for x64), from this folder:
//   i686-w64-mingw32-g++ -std=c++11 -Wall -static -I../../include example.cpp -o example.exe -lole32 -loleaut32 -luuid
// MSVC:
//   cl /EHsc /W4 /I..\..\include example.cpp ole32.lib oleaut32.lib uuid.lib
#include <stdio.h>
#include <string.h>

#include <fstream>
#include <string>

#include "Torvane.h"

namespace {

// Owns one reference to an interface: released when the owner goes.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    ~Ref() {
        if (p_) p_->Release();
    }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void** Put() { return reinterpret_cast<void**>(&p_); }

private:
    T* p_ = nullptr;
};

// Owns one automation string.
class Bstr {
public:
    explicit Bstr(const wchar_t* text = nullptr) : s_(text ? SysAllocString(text) : nullptr) {}
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    ~Bstr() { SysFreeString(s_); }
    operator BSTR() const { return s_; }
    BSTR* Put() {
        SysFreeString(s_);
        s_ = nullptr;
        return &s_;
    }

private:
    BSTR s_;
};

// CoInitializeEx and CoUninitialize: the library runs in the client's single-threaded apartment.
class Apartment {
public:
    Apartment() : hr_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    Apartment(const Apartment&) = delete;
    Apartment& operator=(const Apartment&) = delete;
    ~Apartment() {
        if (SUCCEEDED(hr_)) CoUninitialize();
    }
    HRESULT Status() const { return hr_; }

private:
    HRESULT hr_;
};

int failures = 0;

// Prints one step; a failed status or an unexpected result counts as a failure.
void Check(const std::string& what, HRESULT hr, bool as_expected = true) {
    if (SUCCEEDED(hr) && as_expected) {
        printf("ok    %s\n", what.c_str());
    } else {
        printf("FAIL  %s (status 0x%08lX)\n", what.c_str(), static_cast<unsigned long>(hr));
        ++failures;
    }
}

bool FileHasLine(const char* name, const std::string& prefix) {
    std::ifstream file(name);
    for (std::string line; std::getline(file, line);)
        if (line.compare(0, prefix.size(), prefix) == 0) return true;
    return false;
}

// CErr::Log reads the Name of the object it is given, by name, through IDispatch; a client
// passes itself. This one's Name is "ExampleEarly". It lives on the stack of its user, so it
// does not count references.
class Caller : public IDispatch {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
        *object = riid == IID_IUnknown || riid == IID_IDispatch ? this : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
        *info = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        if (count == 1 && lstrcmpiW(names[0], L"Name") == 0) {
            ids[0] = kName;
            return S_OK;
        }
        for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                                     UINT*) override {
        if (id != kName || !(flags & DISPATCH_PROPERTYGET) || !result) return DISP_E_MEMBERNOTFOUND;
        V_VT(result) = VT_BSTR;
        V_BSTR(result) = SysAllocString(L"ExampleEarly");
        return V_BSTR(result) ? S_OK : E_OUTOFMEMORY;
    }

private:
    static const DISPID kName = 1;
};

// __uuidof names the class and its interface.
template <class Class, class Interface>
HRESULT Create(Ref<Interface>& object) {
    return CoCreateInstance(__uuidof(Class), nullptr, CLSCTX_INPROC_SERVER, __uuidof(Interface), object.Put());
}

void UseTools() {
    Ref<_Tools> tools;
    const HRESULT created = Create<Tools>(tools);
    Check("create Torvane.Tools", created, static_cast<bool>(tools));
    if (!tools) return;

    wchar_t self[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    VARIANT_BOOL exists = VARIANT_FALSE;
    HRESULT hr = tools->FileExist(Bstr(self), &exists);
    Check("FileExist(this program) is true", hr, exists == VARIANT_TRUE);
    hr = tools->FileExist(Bstr(L"no-such-file.txt"), &exists);
    Check("FileExist(\"no-such-file.txt\") is false", hr, exists == VARIANT_FALSE);

    struct Conversion {
        const wchar_t* digits;
        const char* shown;
        LONG value;
    };
    const Conversion conversions[] = {{L"101", "101", 5}, {L"11111111", "11111111", 255}, {L"10a1", "10a1", 0}};
    for (const Conversion& c : conversions) {
        LONG value = -1;
        hr = tools->ConvertBin2Dec(Bstr(c.digits), &value);
        Check("ConvertBin2Dec(\"" + std::string(c.shown) + "\") is " + std::to_string(c.value), hr, value == c.value);
    }
}

void UseTracker() {
    DeleteFileW(L"example-early-trace.txt");  // the tracker asks before it overwrites a trace file
    {
        Ref<_CTracker> tracker;
        const HRESULT created = Create<CTracker>(tracker);
        Check("create Torvane.CTracker", created, static_cast<bool>(tracker));
        if (!tracker) return;
        // Opens the file and writes its header.
        Check("CTracker.Filename = \"example-early-trace.txt\"",
              tracker->put_Filename(Bstr(L"example-early-trace.txt")));
        Check("CallTrace(\"UseTracker\")", tracker->CallTrace(Bstr(L"UseTracker")));
        for (int i = 1; i <= 3; ++i) {
            const std::wstring line = L"i = " + std::to_wstring(i);
            Check("VarTrace(\"i = " + std::to_string(i) + "\")", tracker->VarTrace(Bstr(line.c_str())));
        }
        Bstr name;
        const HRESULT hr = tracker->get_Filename(name.Put());
        Check("CTracker.Filename reads back", hr, name && wcscmp(name, L"example-early-trace.txt") == 0);
    }  // released: the trace file is closed
    Check("the trace file holds \"CT- UseTracker\"", S_OK, FileHasLine("example-early-trace.txt", "CT- UseTracker"));
    Check("the trace file holds \"VT- i = 3\"", S_OK, FileHasLine("example-early-trace.txt", "VT- i = 3"));
}

void UseErr() {
    DeleteFileW(L"example-early-errors.log");  // Dump appends: start with an empty log
    {
        Ref<_CErr> err;
        const HRESULT created = Create<CErr>(err);
        Check("create Torvane.CErr", created, static_cast<bool>(err));
        if (!err) return;
        Check("CErr.Filename = \"example-early-errors.log\"", err->put_Filename(Bstr(L"example-early-errors.log")));
        Caller caller;
        Check("Log(caller, \"LoadSettings\", 53)", err->Log(&caller, Bstr(L"LoadSettings"), 53));
        Check("Log(caller, \"Print\", ERR_Print_s)", err->Log(&caller, Bstr(L"Print"), ERR_Print_s));
        SHORT logged = 0;
        HRESULT hr = err->get_ErrorsLogged(&logged);
        Check("ErrorsLogged is 2", hr, logged == 2);
        Check("Dump", err->Dump());
        hr = err->get_ErrorsLogged(&logged);
        Check("ErrorsLogged is 0 after Dump", hr, logged == 0);
        // Dlg shows a modal error dialog and waits for the user, so this example, which runs
        // unattended, leaves it out:
        //   StatusCodes status;
        //   err->Dlg(ERR_FileNotFound_s, OKCancel, Bstr(L"settings.ini"), &status);
    }
    Check("the log holds \" 2) ExampleEarly.Print\" (newest first)", S_OK,
          FileHasLine("example-early-errors.log", " 2) ExampleEarly.Print --"));
    Check("the log holds \" 1) ExampleEarly.LoadSettings -- 53\"", S_OK,
          FileHasLine("example-early-errors.log", " 1) ExampleEarly.LoadSettings -- 53 = "));
}

}  // namespace

int main() {
    {
        Apartment apartment;
        Check("CoInitializeEx", apartment.Status());
        if (FAILED(apartment.Status())) return 1;
        UseTools();
        UseTracker();
        UseErr();
    }
    printf("%s\n", failures ? "some steps failed" : "all steps went as expected");
    return failures ? 1 : 0;
}
