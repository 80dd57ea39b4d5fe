// The COM object template of the library's classes: reference counting, IDispatch driven by
// the type library, ISupportErrorInfo, and Call() as every member's boundary.
#pragma once
#include <windows.h>
#include <oaidl.h>
#include <oleauto.h>

#include <string>

#include "common/failure.h"
#include "component/boundary.h"
#include "component/converted_arguments.h"
#include "component/fast_invoke.h"
#include "component/module.h"
#include "component/null_reference.h"
#include "component/owners.h"
#include "component/type_info_cache.h"
#include "typelib/typelib_table.h"
#include "component/vtable_methods.h"

namespace torvane::component {

// Itf is the class's dual interface from the client header; Derived provides
// static const typelib::Coclass& Class().
template <class Derived, class Itf>
class DispatchObject : public Itf, public ISupportErrorInfo {
public:
    DispatchObject(const DispatchObject&) = delete;
    DispatchObject& operator=(const DispatchObject&) = delete;

    // IUnknown
    HRESULT __stdcall QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv) return E_POINTER;
        *ppv = nullptr;
        if (IsNullReference(riid)) return E_INVALIDARG;
        if (riid == IID_IUnknown || riid == IID_IDispatch || riid == Iid()) {
            *ppv = static_cast<Itf*>(this);
        } else if (riid == IID_ISupportErrorInfo) {
            *ppv = static_cast<ISupportErrorInfo*>(this);
        } else {
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG __stdcall AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }
    ULONG __stdcall Release() override {
        const LONG n = InterlockedDecrement(&refs_);
        if (n == 0) delete static_cast<Derived*>(this);
        return static_cast<ULONG>(n);
    }

    // IDispatch
    HRESULT __stdcall GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 1;
        return S_OK;
    }
    HRESULT __stdcall GetTypeInfo(UINT index, LCID, ITypeInfo** info) override {
        if (!info) return E_POINTER;
        *info = nullptr;
        if (index != 0) return DISP_E_BADINDEX;
        InterfaceTypeInfo ti{};
        const HRESULT hr = GetInterfaceTypeInfo(Interface(), ti);
        if (FAILED(hr)) return hr;
        *info = ComPtr<ITypeInfo>(ti.dispatch).Detach();  // the caller's own reference
        return S_OK;
    }
    HRESULT __stdcall GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        if (IsNullReference(riid)) return E_INVALIDARG;
        if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
        if (count == 0) return S_OK;  // no name, nothing to look up (the platform would read a first name)
        if (!names || !ids) return E_POINTER;
        for (UINT i = 0; i < count; ++i)
            if (!names[i]) return E_POINTER;
        InterfaceTypeInfo ti{};
        const HRESULT hr = GetInterfaceTypeInfo(Interface(), ti);
        if (FAILED(hr)) return hr;
        // Scripts look the member up before every late-bound call: one member name is answered
        // from the index; named arguments and unknown names go to the platform, with its results.
        if (count == 1 && ti.names->Find(names[0], ids[0])) return S_OK;
        return DispGetIDsOfNames(ti.vtable, names, count, ids);
    }
    HRESULT __stdcall Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                             EXCEPINFO* excep, UINT* arg_err) override {
        if (IsNullReference(riid)) return E_INVALIDARG;
        if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
        // The platform's invoker reads the argument block unchecked: none given means no arguments.
        DISPPARAMS no_arguments{};
        if (!params) params = &no_arguments;
        if ((params->cArgs > 0 && !params->rgvarg) || (params->cNamedArgs > 0 && !params->rgdispidNamedArgs) ||
            params->cNamedArgs > params->cArgs)
            return E_INVALIDARG;
        InterfaceTypeInfo ti{};
        const HRESULT hr = GetInterfaceTypeInfo(Interface(), ti);
        if (FAILED(hr)) return hr;
        // Only the interface's own members are invoked by number: the inherited IUnknown and
        // IDispatch methods belong to the vtable, whatever the platform's invoker would do with them.
        if (!ti.names->IsMember(id)) return DISP_E_MEMBERNOTFOUND;
        const ComPtr<Itf> hold(static_cast<Itf*>(this));
        const MemberSignature* member = ti.signatures->Find(id, flags);
        if (member) {
            // One argument more than the member takes is refused, whatever the member.
            if (params->cArgs > member->inputs.size()) return DISP_E_BADPARAMCOUNT;
            // Arguments of the declared types go straight to the vtable; every other call to the
            // platform's invoker, with its arguments converted here first.
            HRESULT status = S_OK;
            if (TryFastInvoke(static_cast<Itf*>(this), VtableMethods<Itf>::kList, *member, *params, result, excep,
                              status))
                return status;
        }
        ConvertedArguments converted;
        DISPPARAMS* platform_params = params;
        if (member && ForcedDispatchPath() != DispatchPath::PlatformUnaided) {
            UINT failed = 0;
            const HRESULT refused = converted.Convert(*member, *params, platform_params, failed);
            if (FAILED(refused)) {
                if (arg_err && refused == DISP_E_TYPEMISMATCH) *arg_err = failed;
                return refused;
            }
        }
        const HRESULT status =
            DispInvoke(static_cast<Itf*>(this), ti.vtable, id, flags, platform_params, result, excep, arg_err);
        // The platform's invoker leaves the offending argument unnamed.
        UINT offending = 0;
        if (member && arg_err && OffendingArgument(*member, *params, status, offending)) *arg_err = offending;
        return status;
    }

    // ISupportErrorInfo
    HRESULT __stdcall InterfaceSupportsErrorInfo(REFIID riid) override {
        if (IsNullReference(riid)) return E_INVALIDARG;
        return riid == Iid() ? S_OK : S_FALSE;
    }

protected:
    DispatchObject() noexcept { AddInstance(); }
    ~DispatchObject() { RemoveInstance(); }  // Release deletes the Derived

    // A member's body: the object keeps itself alive until the body returns, and whatever
    // the body throws becomes the member's HRESULT and error information.
    // The interface and source are looked up only when the body fails.
    template <class F>
    HRESULT Call(F&& body) noexcept {
        const ComPtr<Itf> hold(static_cast<Itf*>(this));
        try {
            body();
            return S_OK;
        } catch (...) {
            return ReportCurrentException(Iid(), Derived::Class().prog_id);
        }
    }

    // A member whose out-parameter the caller left null: reported like any other failure, so
    // that the thread's error information describes this call.
    HRESULT NullResult() noexcept {
        return Call([] { throw Failure(LibraryFailure::InvalidPointer); });
    }

private:
    static const typelib::Interface& Interface() noexcept { return *Derived::Class().default_interface; }
    static const GUID& Iid() noexcept { return Interface().iid; }

    LONG refs_ = 1;  // a new object starts with the creator's reference
};

}  // namespace torvane::component
