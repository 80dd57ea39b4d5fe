// A host with worker threads: several apartments at once, single- and multi-threaded, each
// creating every class through COM (the DLL is registered), using it and ending; COM loads and
// unloads the DLL as the apartments come and go. Every thread must end within a bounded wait,
// and the process must then exit normally.
// Usage: component_worker_threads_child FOLDER
// Exit codes: 0 all well, 1 a call failed, 3 a thread did not end in time.
#include <windows.h>
#include <oaidl.h>
#include <oleauto.h>

#include <cstdio>
#include <string>
#include <vector>

#include "component/Torvane.h"
#include "platform/win32/owners.h"
#include "support/win32/apartment.h"
#include "support/win32/automation_owners.h"

namespace {

using torvane::platform::win32::Bstr;
using torvane::platform::win32::ComPtr;
using torvane::platform::win32::UniqueHandle;
using torvane::platform::win32::Variant;

std::wstring g_folder;

struct Caller final : IDispatch {
    HRESULT __stdcall QueryInterface(REFIID iid, void** out) override {
        *out = nullptr;
        if (iid != IID_IUnknown && iid != IID_IDispatch) return E_NOINTERFACE;
        *out = this;
        return S_OK;
    }
    ULONG __stdcall AddRef() override { return 2; }  // lives on the thread's stack
    ULONG __stdcall Release() override { return 1; }
    HRESULT __stdcall GetTypeInfoCount(UINT* n) override {
        *n = 0;
        return S_OK;
    }
    HRESULT __stdcall GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT __stdcall GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        if (count != 1 || _wcsicmp(names[0], L"Name") != 0) return DISP_E_UNKNOWNNAME;
        ids[0] = 1;
        return S_OK;
    }
    HRESULT __stdcall Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*, UINT*) override {
        if (result) {
            V_VT(result) = VT_BSTR;
            V_BSTR(result) = SysAllocString(L"Worker");
        }
        return S_OK;
    }
};

struct Work {
    DWORD model;
    int index;
    int failures = 0;
};

void Check(Work& w, bool ok, const char* what) {
    if (ok) return;
    ++w.failures;
    std::fprintf(stderr, "thread %d: %s failed\n", w.index, what);
}

template <class T>
ComPtr<T> Create(const CLSID& clsid, const IID& iid) {
    ComPtr<T> object;
    CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, iid, object.PutVoid());
    return object;
}

Bstr Text(const std::wstring& text) {
    return Bstr(std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()));
}

// A VARIANT that lends `text` to a call: it is not cleared, `text` keeps its string.
VARIANT Borrowed(const Bstr& text) {
    VARIANT v;
    V_VT(&v) = VT_BSTR;
    V_BSTR(&v) = text.Get();
    return v;
}

// Looks a member up by name and calls it, so that the type descriptions are loaded too.
HRESULT CallByName(IDispatch* object, const wchar_t* name, WORD flags, VARIANT* args, UINT count, VARIANT* result) {
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    DISPID id = DISPID_UNKNOWN;
    HRESULT hr = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(hr)) return hr;
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS params{args, (flags & DISPATCH_PROPERTYPUT) ? &put : nullptr, count,
                      (flags & DISPATCH_PROPERTYPUT) ? 1u : 0u};
    torvane::testing::ExcepInfo excep;
    return object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result, excep.Get(), nullptr);
}

void UseEveryClass(Work& w) {
    const std::wstring tag = std::to_wstring(w.index);
    if (ComPtr<_Tools> tools = Create<_Tools>(CLSID_Tools, IID__Tools)) {
        const Bstr bits(u"101");
        LONG n = 0;
        Check(w, tools->ConvertBin2Dec(bits.Get(), &n) == S_OK && n == 5, "ConvertBin2Dec");
        VARIANT arg = Borrowed(bits);
        Variant result;
        Check(w, CallByName(tools.Get(), L"FileExist", DISPATCH_METHOD, &arg, 1, result.Get()) == S_OK,
              "FileExist by name");
    } else {
        Check(w, false, "creating Tools");
    }

    if (ComPtr<_CTracker> tracker = Create<_CTracker>(CLSID_CTracker, IID__CTracker)) {
        const Bstr file = Text(g_folder + L"\\trace" + tag + L".txt");
        const Bstr text(u"Work");
        Check(w, tracker->put_Filename(file.Get()) == S_OK, "CTracker.Filename");
        Check(w, tracker->CallTrace(text.Get()) == S_OK, "CallTrace");
        VARIANT arg = Borrowed(text);
        Check(w, CallByName(tracker.Get(), L"VarTrace", DISPATCH_METHOD, &arg, 1, nullptr) == S_OK, "VarTrace by name");
    } else {
        Check(w, false, "creating CTracker");
    }

    if (ComPtr<_CErr> err = Create<_CErr>(CLSID_CErr, IID__CErr)) {
        // The client's own pending error, which every CErr operation saves and puts back.
        if (ComPtr<ICreateErrorInfo> create; SUCCEEDED(CreateErrorInfo(create.Put()))) {
            create->SetDescription(const_cast<LPOLESTR>(L"the client's error"));
            ComPtr<IErrorInfo> info;
            if (SUCCEEDED(create.As(IID_IErrorInfo, info))) SetErrorInfo(0, info.Get());
        }
        const Bstr log = Text(g_folder + L"\\error" + tag + L".log");
        const Bstr method(u"Run");
        Caller caller;
        Check(w, err->put_Filename(log.Get()) == S_OK, "CErr.Filename");
        Check(w, err->Log(&caller, method.Get(), 53) == S_OK, "Log");
        Check(w, err->Dump() == S_OK, "Dump");
        Check(w, err->Log(&caller, method.Get(), 76) == S_OK, "Log");  // left for the release to dump
        Variant count;
        Check(w,
              CallByName(err.Get(), L"ErrorsLogged", DISPATCH_PROPERTYGET, nullptr, 0, count.Get()) == S_OK &&
                  V_VT(count.Get()) == VT_I2 && V_I2(count.Get()) == 1,
              "ErrorsLogged by name");
        err.Reset();  // the release dumps the entry left on the stack
        SetErrorInfo(0, nullptr);
    } else {
        Check(w, false, "creating CErr");
    }
}

DWORD WINAPI Worker(void* param) {
    Work& w = *static_cast<Work*>(param);
    const torvane::testing::Apartment apartment(w.model);
    if (!apartment.ok()) {
        Check(w, false, "CoInitializeEx");
        return 0;
    }
    UseEveryClass(w);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    g_folder = argv[1];
    // First single-threaded apartments alone, after which COM lets the DLL go (with its type
    // descriptions loaded); then both kinds at once, which load it again.
    int failures = 0;
    for (int round = 0; round < 2; ++round) {
        std::vector<Work> work;
        for (int i = 0; i < 6; ++i)
            work.push_back(
                {round == 1 && i % 2 ? DWORD(COINIT_MULTITHREADED) : DWORD(COINIT_APARTMENTTHREADED), round * 10 + i});
        std::vector<UniqueHandle> threads;
        for (Work& w : work) threads.emplace_back(CreateThread(nullptr, 0, Worker, &w, 0, nullptr));
        for (size_t i = 0; i < threads.size(); ++i) {
            if (!threads[i] || WaitForSingleObject(threads[i].Get(), 5000) != WAIT_OBJECT_0) {
                std::fprintf(stderr, "thread %d did not end within 5 s\n", work[i].index);
                std::fflush(stderr);
                TerminateProcess(GetCurrentProcess(), 3);  // an exit would wait for the stuck thread
            }
            failures += work[i].failures;
        }
        std::fprintf(stderr, "round %d: the DLL is %s\n", round,
                     GetModuleHandleW(L"Torvane.dll") ? "still loaded" : "unloaded");
    }
    return failures ? 1 : 0;
}
