// Shared pieces of the component tests: an apartment per test, the DLL loaded by path, and
// objects created through its own class objects (no registration needed).
#pragma once
#include <windows.h>
#include <oaidl.h>
#include <dispex.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "component/Torvane.h"
#include "component/owners.h"
#include "support/narrow.h"
#include "support/temp_folder.h"
#include "support/win32/apartment.h"
#include "support/win32/automation_owners.h"
#include "support/win32/torvane_dll.h"

namespace torvane::component::testing {

using torvane::testing::Apartment;
using torvane::testing::Dll;
using torvane::testing::Narrow;

// The library's three classes, with their default interfaces.
struct ClassCase {
    const char* name;
    CLSID clsid;
    IID iid;
};

inline const ClassCase kClasses[] = {
    {"Tools", CLSID_Tools, IID__Tools},
    {"CTracker", CLSID_CTracker, IID__CTracker},
    {"CErr", CLSID_CErr, IID__CErr},
};

inline ComPtr<IClassFactory> ClassObject(const CLSID& clsid) {
    ComPtr<IClassFactory> factory;
    torvane::testing::DllClassObject(clsid, factory.Put());
    return factory;
}

// A new instance through the DLL's class object; hr receives the creation status.
template <class T>
ComPtr<T> Create(const CLSID& clsid, const IID& iid, HRESULT* hr = nullptr) {
    ComPtr<T> object;
    const HRESULT r = torvane::testing::CreateFromDll(clsid, iid, object.PutVoid());
    if (hr) *hr = r;
    return object;
}

inline std::string GuidText(const GUID& g) {
    wchar_t buf[40];
    StringFromGUID2(g, buf, 40);
    return Narrow(buf);
}

using torvane::testing::TempFolder;

// A client's automation object with one property, Name, whose getter the test writes.
// GetIDsOfNames knows "Name" only when by_name is set; with_ex adds IDispatchEx, whose
// GetDispID always knows it (as script class instances do under Wine).
class FakeClientObject : public IDispatchEx {
public:
    static constexpr DISPID kNameId = 7;
    // Fills the property's value; return a failure HRESULT (and fill excep) to raise an error.
    std::function<HRESULT(VARIANT* value, EXCEPINFO* excep)> get_name = [](VARIANT* value, EXCEPINFO*) {
        V_VT(value) = VT_BSTR;
        V_BSTR(value) = SysAllocString(L"Client");
        return S_OK;
    };
    bool by_name = true;
    bool with_ex = false;
    int name_reads = 0;

    HRESULT __stdcall QueryInterface(REFIID riid, void** ppv) override {
        if (riid == IID_IUnknown || riid == IID_IDispatch || (with_ex && riid == __uuidof(IDispatchEx))) {
            *ppv = static_cast<IDispatchEx*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG __stdcall AddRef() override { return static_cast<ULONG>(++refs_); }
    ULONG __stdcall Release() override { return static_cast<ULONG>(--refs_); }  // lives on the test's stack
    HRESULT __stdcall GetTypeInfoCount(UINT* n) override {
        *n = 0;
        return S_OK;
    }
    HRESULT __stdcall GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT __stdcall GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
        if (by_name && count == 1 && _wcsicmp(names[0], L"Name") == 0) {
            ids[0] = kNameId;
            return S_OK;
        }
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT __stdcall Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO* excep,
                             UINT*) override {
        if (id != kNameId || !(flags & DISPATCH_PROPERTYGET)) return DISP_E_MEMBERNOTFOUND;
        ++name_reads;
        Variant scratch;
        return get_name(result ? result : scratch.Get(), excep);
    }
    HRESULT __stdcall GetDispID(BSTR name, DWORD, DISPID* id) override {
        if (_wcsicmp(name, L"Name") != 0) return DISP_E_UNKNOWNNAME;
        *id = kNameId;
        return S_OK;
    }
    HRESULT __stdcall InvokeEx(DISPID id, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* excep,
                               IServiceProvider*) override {
        return Invoke(id, IID_NULL, lcid, flags, params, result, excep, nullptr);
    }
    HRESULT __stdcall DeleteMemberByName(BSTR, DWORD) override { return E_NOTIMPL; }
    HRESULT __stdcall DeleteMemberByDispID(DISPID) override { return E_NOTIMPL; }
    HRESULT __stdcall GetMemberProperties(DISPID, DWORD, DWORD*) override { return E_NOTIMPL; }
    HRESULT __stdcall GetMemberName(DISPID, BSTR*) override { return E_NOTIMPL; }
    HRESULT __stdcall GetNextDispID(DWORD, DISPID, DISPID*) override { return E_NOTIMPL; }
    HRESULT __stdcall GetNameSpaceParent(IUnknown**) override { return E_NOTIMPL; }

    int refs() const { return refs_; }

private:
    int refs_ = 1;
};

// Arguments of one IDispatch::Invoke, given in call order (DISPPARAMS holds them reversed).
class Args {
public:
    Args() = default;
    Args(const Args&) = delete;
    Args& operator=(const Args&) = delete;

    Args& Text(const wchar_t* s) {
        VARIANT& v = values_.PushFront();
        V_VT(&v) = VT_BSTR;
        V_BSTR(&v) = SysAllocString(s);
        return *this;
    }
    Args& I4(LONG n) {
        VARIANT& v = values_.PushFront();
        V_VT(&v) = VT_I4;
        V_I4(&v) = n;
        return *this;
    }
    // An object argument: Args holds a reference to it while it lives.
    Args& Dispatch(IDispatch* object) {
        VARIANT& v = values_.PushFront();
        V_VT(&v) = VT_DISPATCH;
        V_DISPATCH(&v) = object;
        if (object) object->AddRef();
        return *this;
    }
    Args& Of(const VARIANT& src) {
        VariantCopy(&values_.PushFront(), const_cast<VARIANT*>(&src));
        return *this;
    }
    // The argument just pushed is passed by name.
    Args& Named(DISPID id) {
        named_.insert(named_.begin(), id);
        return *this;
    }

    DISPPARAMS* Get() {
        params_.cArgs = static_cast<UINT>(values_.size());
        params_.rgvarg = values_.data();
        params_.cNamedArgs = static_cast<UINT>(named_.size());
        params_.rgdispidNamedArgs = named_.empty() ? nullptr : named_.data();
        return &params_;
    }

private:
    torvane::testing::VariantArray values_;  // DISPPARAMS wants the VARIANTs side by side
    std::vector<DISPID> named_;
    DISPPARAMS params_{};
};

// Clears the thread's error information and reads what is there after a call.
inline std::wstring TakeErrorDescription(std::wstring* source = nullptr, GUID* guid = nullptr) {
    ComPtr<IErrorInfo> info;
    if (GetErrorInfo(0, info.Put()) != S_OK || !info) return L"<none>";
    Bstr description, src;
    info->GetDescription(description.Put());
    info->GetSource(src.Put());
    if (source) *source = src.Get() ? src.Get() : L"";
    if (guid) info->GetGUID(guid);
    return description.Get() ? description.Get() : L"";
}

}  // namespace torvane::component::testing
