#include "component/type_info_cache.h"

#include <oleauto.h>

#include <algorithm>
#include <atomic>
#include <new>

#include "component/owners.h"
#include "component/module.h"
#include "component/type_descriptions.h"
#include "typelib/typelib_table.h"

namespace torvane::component {
namespace {

wchar_t FoldAscii(wchar_t c) noexcept { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

// What one interface needs for dispatch, built whole before it is shared.
struct Loaded {
    ComPtr<ITypeInfo> dispatch;
    ComPtr<ITypeInfo> vtable;
    MemberNames names;
    MemberSignatures signatures;
};

struct Slot {
    const typelib::Interface* itf;
    std::atomic<Loaded*> loaded{nullptr};
};

SRWLOCK g_load_lock = SRWLOCK_INIT;

Slot g_slots[] = {{&typelib::ToolsInterface()}, {&typelib::TrackerInterface()}, {&typelib::ErrInterface()}};

HRESULT Load(const typelib::Interface& itf, Loaded& out) noexcept {
    const std::wstring path = ModulePath();
    if (path.empty()) return HRESULT_FROM_WIN32(GetLastError());
    ComPtr<ITypeLib> lib;
    HRESULT hr = LoadTypeLibEx(path.c_str(), REGKIND_NONE, lib.Put());
    if (FAILED(hr)) return hr;
    hr = lib->GetTypeInfoOfGuid(itf.iid, out.dispatch.Put());
    if (FAILED(hr)) return hr;
    // A dual interface's vtable description is its implemented type -1.
    HREFTYPE href = 0;
    if (SUCCEEDED(out.dispatch->GetRefTypeOfImplType(static_cast<UINT>(-1), &href))) {
        hr = out.dispatch->GetRefTypeInfo(href, out.vtable.Put());
        if (FAILED(hr)) return hr;
    } else {
        out.vtable = out.dispatch;
    }
    hr = MemberNames::Build(out.vtable.Get(), out.names);
    if (FAILED(hr)) return hr;
    return MemberSignatures::Build(out.vtable.Get(), out.signatures);
}

}  // namespace

HRESULT MemberNames::Build(ITypeInfo* vtable, MemberNames& out) noexcept {
    try {
        TypeAttr attr(vtable);
        HRESULT hr = vtable->GetTypeAttr(attr.Put());
        if (FAILED(hr)) return hr;
        const UINT functions = attr->cFuncs;

        std::vector<Entry> entries;
        std::vector<DISPID> ids;
        for (UINT i = 0; i < functions; ++i) {
            FuncDesc function(vtable);
            hr = vtable->GetFuncDesc(i, function.Put());
            if (FAILED(hr)) return hr;
            const MEMBERID id = function->memid;
            ids.push_back(id);

            Bstr name;
            UINT got = 0;
            hr = vtable->GetNames(id, name.Put(), 1, &got);
            if (FAILED(hr)) return hr;
            const UINT length = got == 1 && name.Get() ? SysStringLen(name.Get()) : 0;
            if (length == 0) continue;
            std::wstring folded(name.Get(), length);
            if (std::any_of(folded.begin(), folded.end(), [](wchar_t c) { return c == 0 || c > 0x7F; })) continue;
            std::transform(folded.begin(), folded.end(), folded.begin(), FoldAscii);
            // A property's get and put come twice under one name.
            if (std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.folded == folded; }))
                continue;
            // The index only answers where the platform's own lookup would answer the same.
            LPOLESTR names[] = {name.Get()};
            DISPID platform = DISPID_UNKNOWN;
            if (FAILED(DispGetIDsOfNames(vtable, names, 1, &platform)) || platform != id) continue;
            entries.push_back({std::move(folded), id});
        }
        out.entries_ = std::move(entries);
        out.ids_ = std::move(ids);
        return S_OK;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

bool MemberNames::Find(const OLECHAR* name, DISPID& id) const noexcept {
    for (const Entry& e : entries_) {
        // Stops at the first difference, so never reads past the terminating NUL.
        const size_t n = e.folded.size();
        size_t k = 0;
        while (k < n && FoldAscii(name[k]) == e.folded[k]) ++k;
        if (k == n && name[n] == L'\0') {
            id = e.id;
            return true;
        }
    }
    return false;
}

bool MemberNames::IsMember(DISPID id) const noexcept { return std::find(ids_.begin(), ids_.end(), id) != ids_.end(); }

HRESULT GetInterfaceTypeInfo(const typelib::Interface& itf, InterfaceTypeInfo& out) noexcept {
    for (Slot& s : g_slots) {
        if (s.itf != &itf) continue;
        Loaded* loaded = s.loaded.load(std::memory_order_acquire);
        if (!loaded) {
            // Loads run one at a time: Wine's type library objects crash when several threads load
            // and release them at once. Once published, a description is read without the lock.
            AcquireSRWLockExclusive(&g_load_lock);
            loaded = s.loaded.load(std::memory_order_acquire);
            HRESULT hr = S_OK;
            if (!loaded) {
                auto* fresh = new (std::nothrow) Loaded;
                hr = fresh ? Load(itf, *fresh) : E_OUTOFMEMORY;
                if (SUCCEEDED(hr)) {
                    s.loaded.store(fresh, std::memory_order_release);
                    loaded = fresh;
                } else {
                    delete fresh;
                }
            }
            ReleaseSRWLockExclusive(&g_load_lock);
            if (FAILED(hr)) return hr;
        }
        out = {loaded->dispatch.Get(), loaded->vtable.Get(), &loaded->names, &loaded->signatures};
        return S_OK;
    }
    return TYPE_E_ELEMENTNOTFOUND;
}

void ReleaseTypeInfoCache() noexcept {
    for (Slot& s : g_slots) delete s.loaded.exchange(nullptr);
}

}  // namespace torvane::component
