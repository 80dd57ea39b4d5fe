#include "component/class_factory.h"

#include <unknwn.h>

#include <atomic>
#include <new>

#include "component/boundary.h"
#include "adapters/err_object.h"
#include "component/module.h"
#include "component/null_reference.h"
#include "component/owners.h"
#include "adapters/tools_object.h"
#include "adapters/tracker_object.h"

namespace torvane::component {
namespace {

// One static class object per class; multi-use: each CreateInstance makes a new object.
template <class T>
class ClassFactory final : public IClassFactory {
public:
    HRESULT __stdcall QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv) return E_POINTER;
        *ppv = nullptr;
        if (IsNullReference(riid)) return E_INVALIDARG;
        if (riid != IID_IUnknown && riid != IID_IClassFactory) return E_NOINTERFACE;
        *ppv = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    // The object itself lives as long as the module; each reference a client holds keeps the
    // module in use, so that it is not unloaded between two CreateInstance calls.
    ULONG __stdcall AddRef() override {
        AddClassObjectReference();
        return static_cast<ULONG>(++refs_) + 1;
    }
    ULONG __stdcall Release() override {
        long n = refs_.load();
        while (n > 0) {
            if (refs_.compare_exchange_weak(n, n - 1)) {
                RemoveClassObjectReference();
                return static_cast<ULONG>(n);  // those left, and the module's own
            }
        }
        return 1;  // a release without a reference counts nothing
    }

    HRESULT __stdcall CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
        if (!ppv) return E_POINTER;
        *ppv = nullptr;
        if (IsNullReference(riid)) return E_INVALIDARG;
        if (outer) return CLASS_E_NOAGGREGATION;
        ComPtr<T> object;
        const HRESULT hr = Boundary(T::Class().default_interface->iid, T::Class().prog_id,
                                    [&] { object = ComPtr<T>::Adopt(new T()); });
        if (FAILED(hr)) return hr;
        return object->QueryInterface(riid, ppv);
    }
    HRESULT __stdcall LockServer(BOOL lock) override {
        if (lock) {
            AddLock();
            return S_OK;
        }
        return RemoveLock() ? S_OK : E_UNEXPECTED;
    }

private:
    std::atomic<long> refs_{0};  // references handed out
};

ClassFactory<ToolsObject> g_tools_factory;
ClassFactory<TrackerObject> g_tracker_factory;
ClassFactory<ErrObject> g_err_factory;

}  // namespace

HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** ppv) noexcept {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (IsNullReference(clsid) || IsNullReference(iid)) return E_INVALIDARG;
    IClassFactory* factory = nullptr;
    if (clsid == ToolsObject::Class().clsid)
        factory = &g_tools_factory;
    else if (clsid == TrackerObject::Class().clsid)
        factory = &g_tracker_factory;
    else if (clsid == ErrObject::Class().clsid)
        factory = &g_err_factory;
    if (!factory) return CLASS_E_CLASSNOTAVAILABLE;
    return factory->QueryInterface(iid, ppv);
}

}  // namespace torvane::component
