// Torvane from C++, late bound: every member found by its name (IDispatch::GetIDsOfNames) and
// called through IDispatch::Invoke, as script clients do. No Torvane header is needed, only the
// system's; the classes are created by their programmatic identifiers. It uses the two Tools
// functions, has a CTracker write a trace file and a CErr log two errors and dump them to its
// log file, and checks every status code. Run it in a folder of your own: it writes
// example-late-trace.txt and example-late-errors.log there. Exit code 0 when every call did
// what it should, 1 otherwise. Torvane.dll must be registered (regsvr32 Torvane.dll) for the
// program's architecture.
//
// MinGW-w64 (i686-w64-mingw32-g++ for x86, x86_64-w64-mingw32-g++ for x64), from this folder:
//   i686-w64-mingw32-g++ -std=c++11 -Wall -static example.cpp -o example.exe -lole32 -loleaut32 -luuid
// MSVC:
//   cl /EHsc /W4 example.cpp ole32.lib oleaut32.lib uuid.lib
#include <windows.h>
#include <oleauto.h>
#include <stdio.h>
#include <string.h>

#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Owns one VARIANT: cleared when the owner goes.
class Variant {
public:
    Variant() { VariantInit(&v_); }
    explicit Variant(const wchar_t* text) : Variant() {
        V_VT(&v_) = VT_BSTR;
        V_BSTR(&v_) = SysAllocString(text);
    }
    explicit Variant(LONG number) : Variant() {
        V_VT(&v_) = VT_I4;
        V_I4(&v_) = number;
    }
    explicit Variant(IDispatch* object) : Variant() {  // the variant holds a reference of its own
        V_VT(&v_) = VT_DISPATCH;
        V_DISPATCH(&v_) = object;
        if (object) object->AddRef();
    }
    Variant(const Variant& other) : Variant() { VariantCopy(&v_, other.Source()); }
    Variant& operator=(const Variant&) = delete;
    ~Variant() { VariantClear(&v_); }
    VARIANT* Get() { return &v_; }
    const VARIANT& operator*() const { return v_; }

    // The value as a number or text, by the platform's conversion; fallback when it has none.
    LONG Number(LONG fallback = -1) const {
        VARIANT n;
        VariantInit(&n);
        const LONG value = SUCCEEDED(VariantChangeType(&n, Source(), 0, VT_I4)) ? V_I4(&n) : fallback;
        VariantClear(&n);
        return value;
    }
    std::wstring Text() const {
        VARIANT t;
        VariantInit(&t);
        std::wstring text;
        if (SUCCEEDED(VariantChangeType(&t, Source(), 0, VT_BSTR)) && V_BSTR(&t)) text = V_BSTR(&t);
        VariantClear(&t);
        return text;
    }

private:
    // The platform's functions take the source of a copy or conversion as non-const; they do
    // not change it.
    VARIANT* Source() const { return const_cast<VARIANT*>(&v_); }

    VARIANT v_;
};

// An object reached only through IDispatch, by member names.
class Automation {
public:
    // Creates the class with this programmatic identifier, e.g. L"Torvane.Tools".
    explicit Automation(const wchar_t* prog_id) {
        CLSID clsid;
        hr_ = CLSIDFromProgID(prog_id, &clsid);
        if (SUCCEEDED(hr_))
            hr_ = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                   reinterpret_cast<void**>(&object_));
    }
    Automation(const Automation&) = delete;
    Automation& operator=(const Automation&) = delete;
    ~Automation() {
        if (object_) object_->Release();
    }
    HRESULT Status() const { return hr_; }

    // A method call or a property read: Call(L"ConvertBin2Dec", {Variant(L"101")}, &result).
    HRESULT Call(const wchar_t* name, std::initializer_list<Variant> args, Variant* result = nullptr) {
        return Invoke(name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, args, result);
    }
    HRESULT Get(const wchar_t* name, Variant* result) { return Invoke(name, DISPATCH_PROPERTYGET, {}, result); }
    // A property assignment: its one argument is the named argument DISPID_PROPERTYPUT.
    HRESULT Put(const wchar_t* name, const Variant& value) { return Invoke(name, DISPATCH_PROPERTYPUT, {value}); }

private:
    HRESULT Invoke(const wchar_t* name, WORD flags, std::initializer_list<Variant> args, Variant* result = nullptr) {
        if (!object_) return E_POINTER;
        DISPID id = DISPID_UNKNOWN;
        LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
        HRESULT hr = object_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
        if (FAILED(hr)) return hr;
        // Invoke takes the arguments last to first.
        std::vector<VARIANT> reversed;
        for (const Variant& a : args) reversed.insert(reversed.begin(), *a);
        DISPID put = DISPID_PROPERTYPUT;
        DISPPARAMS params = {reversed.empty() ? nullptr : reversed.data(), nullptr, static_cast<UINT>(reversed.size()),
                             0};
        if (flags == DISPATCH_PROPERTYPUT) {
            params.rgdispidNamedArgs = &put;
            params.cNamedArgs = 1;
        }
        EXCEPINFO error = {};
        UINT bad_arg = 0;
        hr = object_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result ? result->Get() : nullptr,
                             &error, &bad_arg);
        SysFreeString(error.bstrSource);
        SysFreeString(error.bstrDescription);
        SysFreeString(error.bstrHelpFile);
        return hr;
    }

    IDispatch* object_ = nullptr;
    HRESULT hr_;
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

// CErr.Log reads the Name of the object it is given, by name, through IDispatch; a client
// passes itself. This one's Name is "ExampleLate". It lives on the stack of its user, so it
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
        V_BSTR(result) = SysAllocString(L"ExampleLate");
        return V_BSTR(result) ? S_OK : E_OUTOFMEMORY;
    }

private:
    static const DISPID kName = 1;
};

void UseTools() {
    Automation tools(L"Torvane.Tools");
    Check("create Torvane.Tools", tools.Status());
    if (FAILED(tools.Status())) return;

    wchar_t self[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    Variant exists;
    HRESULT hr = tools.Call(L"FileExist", {Variant(self)}, &exists);
    Check("FileExist(this program) is true", hr, V_VT(&*exists) == VT_BOOL && V_BOOL(&*exists) == VARIANT_TRUE);
    Variant missing;
    hr = tools.Call(L"FileExist", {Variant(L"no-such-file.txt")}, &missing);
    Check("FileExist(\"no-such-file.txt\") is false", hr,
          V_VT(&*missing) == VT_BOOL && V_BOOL(&*missing) == VARIANT_FALSE);

    struct Conversion {
        const wchar_t* digits;
        const char* shown;
        LONG value;
    };
    const Conversion conversions[] = {{L"101", "101", 5}, {L"11111111", "11111111", 255}, {L"10a1", "10a1", 0}};
    for (const Conversion& c : conversions) {
        Variant value;
        hr = tools.Call(L"ConvertBin2Dec", {Variant(c.digits)}, &value);
        Check("ConvertBin2Dec(\"" + std::string(c.shown) + "\") is " + std::to_string(c.value), hr,
              value.Number() == c.value);
    }
}

void UseTracker() {
    DeleteFileW(L"example-late-trace.txt");  // the tracker asks before it overwrites a trace file
    {
        Automation tracker(L"Torvane.CTracker");
        Check("create Torvane.CTracker", tracker.Status());
        if (FAILED(tracker.Status())) return;
        // Opens the file and writes its header.
        Check("CTracker.Filename = \"example-late-trace.txt\"",
              tracker.Put(L"Filename", Variant(L"example-late-trace.txt")));
        Check("CallTrace(\"UseTracker\")", tracker.Call(L"CallTrace", {Variant(L"UseTracker")}));
        for (int i = 1; i <= 3; ++i) {
            const std::wstring line = L"i = " + std::to_wstring(i);
            Check("VarTrace(\"i = " + std::to_string(i) + "\")", tracker.Call(L"VarTrace", {Variant(line.c_str())}));
        }
        Variant name;
        const HRESULT hr = tracker.Get(L"Filename", &name);
        Check("CTracker.Filename reads back", hr, name.Text() == L"example-late-trace.txt");
    }  // released: the trace file is closed
    Check("the trace file holds \"CT- UseTracker\"", S_OK, FileHasLine("example-late-trace.txt", "CT- UseTracker"));
    Check("the trace file holds \"VT- i = 3\"", S_OK, FileHasLine("example-late-trace.txt", "VT- i = 3"));
}

void UseErr() {
    DeleteFileW(L"example-late-errors.log");  // Dump appends: start with an empty log
    {
        Automation err(L"Torvane.CErr");
        Check("create Torvane.CErr", err.Status());
        if (FAILED(err.Status())) return;
        Check("CErr.Filename = \"example-late-errors.log\"", err.Put(L"Filename", Variant(L"example-late-errors.log")));
        Caller caller;
        const LONG print_error = static_cast<LONG>(0x800402C8);  // ERR_Print_s
        Check("Log(caller, \"LoadSettings\", 53)",
              err.Call(L"Log", {Variant(&caller), Variant(L"LoadSettings"), Variant(53L)}));
        Check("Log(caller, \"Print\", ERR_Print_s)",
              err.Call(L"Log", {Variant(&caller), Variant(L"Print"), Variant(print_error)}));
        Variant logged;
        HRESULT hr = err.Get(L"ErrorsLogged", &logged);
        Check("ErrorsLogged is 2", hr, logged.Number() == 2);
        Check("Dump", err.Call(L"Dump", {}));
        Variant after;
        hr = err.Get(L"ErrorsLogged", &after);
        Check("ErrorsLogged is 0 after Dump", hr, after.Number() == 0);
        // Dlg shows a modal error dialog and waits for the user, so this example, which runs
        // unattended, leaves it out:
        //   err.Call(L"Dlg", {Variant(static_cast<LONG>(0x80040265)), Variant(1L), Variant(L"settings.ini")}, &status);
    }
    Check("the log holds \" 2) ExampleLate.Print\" (newest first)", S_OK,
          FileHasLine("example-late-errors.log", " 2) ExampleLate.Print --"));
    Check("the log holds \" 1) ExampleLate.LoadSettings -- 53\"", S_OK,
          FileHasLine("example-late-errors.log", " 1) ExampleLate.LoadSettings -- 53 = "));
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
