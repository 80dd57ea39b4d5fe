#include "component/type_info_cache.h"

#include <oleauto.h>

#include <atomic>

#include "component/com_ptr.h"
#include "component/module.h"
#include "component/typelib_table.h"

namespace torvane::component {
namespace {

struct Slot {
    const typelib::Interface* itf;
    std::atomic<ITypeInfo*> dispatch{nullptr};
    std::atomic<ITypeInfo*> vtable{nullptr};
};

Slot g_slots[] = {{&typelib::ToolsInterface()}, {&typelib::TrackerInterface()}, {&typelib::ErrInterface()}};

HRESULT Load(const typelib::Interface& itf, ComPtr<ITypeInfo>& dispatch, ComPtr<ITypeInfo>& vtable) {
    const std::wstring path = ModulePath();
    if (path.empty()) return HRESULT_FROM_WIN32(GetLastError());
    ComPtr<ITypeLib> lib;
    HRESULT hr = LoadTypeLibEx(path.c_str(), REGKIND_NONE, lib.Put());
    if (FAILED(hr)) return hr;
    hr = lib->GetTypeInfoOfGuid(itf.iid, dispatch.Put());
    if (FAILED(hr)) return hr;
    // A dual interface's vtable description is its implemented type -1.
    HREFTYPE href = 0;
    if (SUCCEEDED(dispatch->GetRefTypeOfImplType(static_cast<UINT>(-1), &href)))
        return dispatch->GetRefTypeInfo(href, vtable.Put());
    vtable = dispatch;
    return S_OK;
}

// Stores value in slot unless another thread was first; returns what the slot holds.
ITypeInfo* Publish(std::atomic<ITypeInfo*>& slot, ComPtr<ITypeInfo>& value) {
    ITypeInfo* expected = nullptr;
    if (slot.compare_exchange_strong(expected, value.Get())) return value.Detach();
    return expected;
}

}  // namespace

HRESULT GetInterfaceTypeInfo(const typelib::Interface& itf, InterfaceTypeInfo& out) noexcept {
    for (Slot& s : g_slots) {
        if (s.itf != &itf) continue;
        ITypeInfo* dispatch = s.dispatch.load(std::memory_order_acquire);
        ITypeInfo* vtable = s.vtable.load(std::memory_order_acquire);
        if (!dispatch || !vtable) {
            ComPtr<ITypeInfo> d, v;
            const HRESULT hr = Load(itf, d, v);
            if (FAILED(hr)) return hr;
            vtable = Publish(s.vtable, v);
            dispatch = Publish(s.dispatch, d);
        }
        out = {dispatch, vtable};
        return S_OK;
    }
    return TYPE_E_ELEMENTNOTFOUND;
}

void ReleaseTypeInfoCache() noexcept {
    for (Slot& s : g_slots) {
        if (ITypeInfo* p = s.dispatch.exchange(nullptr)) p->Release();
        if (ITypeInfo* p = s.vtable.exchange(nullptr)) p->Release();
    }
}

}  // namespace torvane::component
