#include "component/member_signatures.h"

#include <oleauto.h>

#include <new>

#include "component/type_descriptions.h"

namespace torvane::component {
namespace {

// The VARIANT type of a declared type: enumerations are their numbers, aliases what they name.
// VT_EMPTY for types the fast path does not take (interfaces by name, pointers, arrays).
VARTYPE VariantTypeOf(ITypeInfo* info, const TYPEDESC& type, int depth = 0) {
    switch (type.vt) {
        case VT_BOOL:
        case VT_I2:
        case VT_I4:
        case VT_BSTR:
        case VT_DISPATCH:
            return type.vt;
        case VT_USERDEFINED: {
            ComPtr<ITypeInfo> named;
            if (depth > 4 || FAILED(info->GetRefTypeInfo(type.hreftype, named.Put()))) return VT_EMPTY;
            TypeAttr attr(named.Get());
            if (FAILED(named->GetTypeAttr(attr.Put()))) return VT_EMPTY;
            if (attr->typekind == TKIND_ENUM) return VT_I4;
            if (attr->typekind == TKIND_ALIAS) return VariantTypeOf(named.Get(), attr->tdescAlias, depth + 1);
            return VT_EMPTY;
        }
        default:
            return VT_EMPTY;
    }
}

HRESULT Describe(ITypeInfo* info, const FUNCDESC& f, MemberSignature& m) {
    m.id = f.memid;
    m.kind = f.invkind;
    m.restricted = (f.wFuncFlags & FUNCFLAG_FRESTRICTED) != 0;
    m.slot = f.oVft / static_cast<int>(sizeof(void*));
    m.declared = f.cParams;
    m.result = VT_EMPTY;
    m.result_known = true;
    for (SHORT i = 0; i < f.cParams; ++i) {
        const ELEMDESC& e = f.lprgelemdescParam[i];
        const USHORT flags = e.paramdesc.wParamFlags;
        if (flags & PARAMFLAG_FRETVAL) {
            const bool last = i == f.cParams - 1;
            m.result = last && e.tdesc.vt == VT_PTR ? VariantTypeOf(info, *e.tdesc.lptdesc) : VARTYPE(VT_EMPTY);
            m.result_known = m.result != VT_EMPTY;
            continue;
        }
        ParamSignature p{VariantTypeOf(info, e.tdesc), flags, nullptr};
        if ((flags & PARAMFLAG_FOPT) && (flags & PARAMFLAG_FHASDEFAULT) && e.paramdesc.pparamdescex) {
            auto value = std::make_unique<Variant>();
            // A default that is not of the declared type is left to the platform's invoker.
            if (p.vt != VT_EMPTY &&
                SUCCEEDED(VariantChangeType(value->Get(), &e.paramdesc.pparamdescex->varDefaultValue, 0, p.vt)))
                p.default_value = std::move(value);
        }
        m.inputs.push_back(std::move(p));
    }
    return S_OK;
}

}  // namespace

HRESULT MemberSignatures::Build(ITypeInfo* vtable, MemberSignatures& out) noexcept {
    try {
        TypeAttr attr(vtable);
        HRESULT hr = vtable->GetTypeAttr(attr.Put());
        if (FAILED(hr)) return hr;
        std::vector<MemberSignature> members(attr->cFuncs);
        for (UINT i = 0; i < members.size(); ++i) {
            FuncDesc f(vtable);
            hr = vtable->GetFuncDesc(i, f.Put());
            if (FAILED(hr)) return hr;
            hr = Describe(vtable, *f, members[i]);
            if (FAILED(hr)) return hr;
        }
        out.members_ = std::move(members);
        return S_OK;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

const MemberSignature* MemberSignatures::Find(DISPID id, WORD flags) const noexcept {
    for (const MemberSignature& m : members_)
        if (m.id == id && (m.kind & flags) && !m.restricted) return &m;
    return nullptr;
}

namespace {

bool NamesParameter(const MemberSignature& member, DISPID name, size_t i) {
    return name == static_cast<DISPID>(i) || (name == DISPID_PROPERTYPUT && static_cast<int>(i) == member.declared - 1);
}

}  // namespace

void MatchArguments(const MemberSignature& member, const DISPPARAMS& params, UINT* sources) noexcept {
    const UINT named = params.cNamedArgs;
    UINT positional = 0;
    for (size_t i = 0; i < member.inputs.size(); ++i) {
        UINT source = params.cArgs;
        for (UINT j = 0; j < named && source == params.cArgs; ++j)
            if (NamesParameter(member, params.rgdispidNamedArgs[j], i)) source = j;
        if (source == params.cArgs && positional + named < params.cArgs) source = params.cArgs - 1 - positional++;
        sources[i] = source;
    }
}

bool NeedsConversion(const ParamSignature& param, const VARIANT& arg) noexcept {
    if (param.vt == VT_EMPTY || V_VT(&arg) == param.vt) return false;
    return !((param.flags & PARAMFLAG_FOPT) && V_VT(&arg) == VT_ERROR && V_ERROR(&arg) == DISP_E_PARAMNOTFOUND);
}

bool OffendingArgument(const MemberSignature& member, const DISPPARAMS& params, HRESULT status, UINT& index) noexcept {
    if (status == DISP_E_PARAMNOTFOUND) {
        // A put's value must be named DISPID_PROPERTYPUT: the first named argument named
        // otherwise, or else the value given by position (the last argument, rgvarg[0]).
        const bool put = (member.kind & (INVOKE_PROPERTYPUT | INVOKE_PROPERTYPUTREF)) != 0;
        if (put && !(params.cNamedArgs == 1 && params.rgdispidNamedArgs[0] == DISPID_PROPERTYPUT)) {
            if (params.cArgs == 0) return false;
            index = 0;
            for (UINT j = 0; j < params.cNamedArgs; ++j)
                if (params.rgdispidNamedArgs[j] != DISPID_PROPERTYPUT) {
                    index = j;
                    break;
                }
            return true;
        }
        for (UINT j = 0; j < params.cNamedArgs; ++j) {
            bool found = false;
            for (size_t i = 0; i < member.inputs.size() && !found; ++i)
                found = NamesParameter(member, params.rgdispidNamedArgs[j], i);
            if (!found) {
                index = j;
                return true;
            }
        }
        return false;
    }
    if (status != DISP_E_TYPEMISMATCH || member.inputs.size() > kMaxInputs) return false;
    UINT sources[kMaxInputs];
    MatchArguments(member, params, sources);
    for (size_t i = 0; i < member.inputs.size(); ++i) {
        if (sources[i] == params.cArgs) continue;
        VARIANT& arg = params.rgvarg[sources[i]];
        if (!NeedsConversion(member.inputs[i], arg)) continue;
        Variant converted;
        if (FAILED(VariantChangeType(converted.Get(), &arg, 0, member.inputs[i].vt))) {
            index = sources[i];
            return true;
        }
    }
    return false;
}

}  // namespace torvane::component
