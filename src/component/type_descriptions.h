// Owners of the descriptions a type information hands out (GetTypeAttr, GetFuncDesc): each goes
// back to its type information on every path, also when the code that reads it throws.
#pragma once
#include <windows.h>
#include <oaidl.h>

namespace torvane::component {

template <class Desc, void (STDMETHODCALLTYPE ITypeInfo::*ReleaseFn)(Desc*)>
class TypeInfoDescription {
public:
    explicit TypeInfoDescription(ITypeInfo* info) noexcept : info_(info) {}
    ~TypeInfoDescription() {
        if (desc_) (info_->*ReleaseFn)(desc_);
    }
    TypeInfoDescription(const TypeInfoDescription&) = delete;
    TypeInfoDescription& operator=(const TypeInfoDescription&) = delete;

    Desc** Put() noexcept { return &desc_; }  // for the Get call, on an empty owner
    const Desc* operator->() const noexcept { return desc_; }
    const Desc& operator*() const noexcept { return *desc_; }
    explicit operator bool() const noexcept { return desc_ != nullptr; }

private:
    ITypeInfo* info_;
    Desc* desc_ = nullptr;
};

using TypeAttr = TypeInfoDescription<TYPEATTR, &ITypeInfo::ReleaseTypeAttr>;
using FuncDesc = TypeInfoDescription<FUNCDESC, &ITypeInfo::ReleaseFuncDesc>;

}  // namespace torvane::component
