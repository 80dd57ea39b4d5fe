#include "component/class_factory.h"

#include <unknwn.h>

#include <new>

#include "component/boundary.h"
#include "component/err_object.h"
#include "component/module.h"
#include "component/tools_object.h"
#include "component/tracker_object.h"

namespace torvane::component {
namespace {

// One static class object per class; multi-use: each CreateInstance makes a new object.
template <class T>
class ClassFactory final : public IClassFactory {
public:
    HRESULT __stdcall QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv) return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IClassFactory) {
            *ppv = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // Lives as long as the module; clients keep it loaded through LockServer.
    ULONG __stdcall AddRef() override { return 2; }
    ULONG __stdcall Release() override { return 1; }

    HRESULT __stdcall CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
        if (!ppv) return E_POINTER;
        *ppv = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        T* object = nullptr;
        const HRESULT hr = Boundary(T::Class().default_interface->iid, T::Class().prog_id, [&] { object = new T(); });
        if (FAILED(hr)) return hr;
        const HRESULT qi = object->QueryInterface(riid, ppv);
        object->Release();
        return qi;
    }
    HRESULT __stdcall LockServer(BOOL lock) override {
        if (lock) {
            AddLock();
            return S_OK;
        }
        return RemoveLock() ? S_OK : E_UNEXPECTED;
    }
};

ClassFactory<ToolsObject> g_tools_factory;
ClassFactory<TrackerObject> g_tracker_factory;
ClassFactory<ErrObject> g_err_factory;

}  // namespace

HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** ppv) noexcept {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    IClassFactory* factory = nullptr;
    if (clsid == ToolsObject::Class().clsid) factory = &g_tools_factory;
    else if (clsid == TrackerObject::Class().clsid) factory = &g_tracker_factory;
    else if (clsid == ErrObject::Class().clsid) factory = &g_err_factory;
    if (!factory) return CLASS_E_CLASSNOTAVAILABLE;
    return factory->QueryInterface(iid, ppv);
}

}  // namespace torvane::component
