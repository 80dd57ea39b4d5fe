#include "generator/typelib_writer.h"

#include <oaidl.h>
#include <oleauto.h>

#include <vector>

#include "platform/win32/owners.h"
#include "typelib/typelib_table.h"

namespace torvane::component::typelib {
namespace {

using platform::win32::Bstr;
using platform::win32::ComPtr;

#define RETURN_IF_FAILED(expr)       \
    do {                             \
        const HRESULT hr_ = (expr);  \
        if (FAILED(hr_)) return hr_; \
    } while (0)

class Writer {
public:
    Writer(const Library& lib, const TargetSystem& system, ICreateTypeLib2* out)
        : lib_(lib), system_(system), out_(out) {}

    HRESULT Run() {
        RETURN_IF_FAILED(out_->SetName(const_cast<LPOLESTR>(lib_.name)));
        RETURN_IF_FAILED(out_->SetGuid(lib_.libid));
        RETURN_IF_FAILED(out_->SetVersion(lib_.major, lib_.minor));
        RETURN_IF_FAILED(out_->SetLcid(lib_.lcid));
        RETURN_IF_FAILED(out_->SetLibFlags(0));
        RETURN_IF_FAILED(LoadDispatch());

        // Create every description first so that the library keeps the table's order,
        // then fill them: enumerations before the interfaces that use them.
        for (const TypeEntry& t : lib_.types) {
            ComPtr<ICreateTypeInfo> info;
            RETURN_IF_FAILED(out_->CreateTypeInfo(const_cast<LPOLESTR>(t.Name()), t.kind, info.Put()));
            RETURN_IF_FAILED(info->SetGuid(t.Guid()));
            RETURN_IF_FAILED(info->SetVersion(1, 0));
            infos_.push_back(std::move(info));
        }
        for (TYPEKIND pass : {TKIND_ENUM, TKIND_INTERFACE, TKIND_COCLASS}) {
            for (size_t i = 0; i < lib_.types.size(); ++i) {
                const TypeEntry& t = lib_.types[i];
                if (t.kind != pass) continue;
                ICreateTypeInfo* info = infos_[i].Get();
                if (t.enum_desc) RETURN_IF_FAILED(FillEnum(*t.enum_desc, info));
                if (t.interface_desc) RETURN_IF_FAILED(FillInterface(*t.interface_desc, info));
                if (t.coclass) RETURN_IF_FAILED(FillCoclass(*t.coclass, info));
                RETURN_IF_FAILED(info->LayOut());
                // Laying out an application object marks it dispatchable; keep the table's flags.
                if (t.coclass) RETURN_IF_FAILED(info->SetTypeFlags(t.coclass->type_flags));
            }
        }
        return out_->SaveAllChanges();
    }

private:
    HRESULT LoadDispatch() {
        ComPtr<ITypeLib> stdole;
        RETURN_IF_FAILED(LoadTypeLib(L"stdole2.tlb", stdole.Put()));
        return stdole->GetTypeInfoOfGuid(IID_IDispatch, dispatch_.Put());
    }

    // The ITypeInfo of the table entry that describes the given thing.
    HRESULT InfoOf(const void* desc, ComPtr<ITypeInfo>& out) {
        for (size_t i = 0; i < lib_.types.size(); ++i) {
            const TypeEntry& t = lib_.types[i];
            if (t.interface_desc == desc || t.coclass == desc || t.enum_desc == desc)
                return infos_[i].As(IID_ITypeInfo, out);
        }
        return TYPE_E_ELEMENTNOTFOUND;
    }

    HRESULT RefTo(ICreateTypeInfo* from, const void* desc, HREFTYPE& href) {
        ComPtr<ITypeInfo> target;
        RETURN_IF_FAILED(InfoOf(desc, target));
        return from->AddRefTypeInfo(target.Get(), &href);
    }

    HRESULT FillEnum(const Enum& e, ICreateTypeInfo* info) {
        RETURN_IF_FAILED(info->SetAlignment(4));
        for (size_t i = 0; i < e.members.size(); ++i) {
            const EnumMember& m = e.members[i];
            VARIANT value;
            V_VT(&value) = VT_I4;
            V_I4(&value) = m.value;
            VARDESC vd{};
            vd.memid = kFirstEnumMemberId + static_cast<MEMBERID>(i);
            vd.lpvarValue = &value;
            vd.elemdescVar.tdesc.vt = VT_I4;
            vd.varkind = VAR_CONST;
            const UINT index = static_cast<UINT>(i);
            RETURN_IF_FAILED(info->AddVarDesc(index, &vd));
            RETURN_IF_FAILED(info->SetVarName(index, const_cast<LPOLESTR>(m.name)));
            RETURN_IF_FAILED(info->SetVarDocString(index, const_cast<LPOLESTR>(m.name)));
        }
        return S_OK;
    }

    HRESULT TypeDescOf(ICreateTypeInfo* info, Type type, TYPEDESC& td) {
        td = TYPEDESC{};
        switch (type) {
            case Type::Void:
                td.vt = VT_VOID;
                return S_OK;
            case Type::Bool:
                td.vt = VT_BOOL;
                return S_OK;
            case Type::I2:
                td.vt = VT_I2;
                return S_OK;
            case Type::I4:
                td.vt = VT_I4;
                return S_OK;
            case Type::Bstr:
                td.vt = VT_BSTR;
                return S_OK;
            case Type::Dispatch:
                td.vt = VT_DISPATCH;
                return S_OK;
            case Type::ErrorCodes:
                return UserDefined(info, &ErrorCodesEnum(), td);
            case Type::ErrorButtons:
                return UserDefined(info, &ErrorButtonsEnum(), td);
            case Type::StatusCodes:
                return UserDefined(info, &StatusCodesEnum(), td);
        }
        return E_INVALIDARG;
    }

    HRESULT UserDefined(ICreateTypeInfo* info, const Enum* e, TYPEDESC& td) {
        td.vt = VT_USERDEFINED;
        return RefTo(info, e, td.hreftype);
    }

    HRESULT FillInterface(const Interface& itf, ICreateTypeInfo* info) {
        RETURN_IF_FAILED(info->SetTypeFlags(kInterfaceFlags));
        RETURN_IF_FAILED(info->SetAlignment(4));
        HREFTYPE base = 0;
        RETURN_IF_FAILED(info->AddRefTypeInfo(dispatch_.Get(), &base));
        RETURN_IF_FAILED(info->AddImplType(0, base));

        for (size_t i = 0; i < itf.members.size(); ++i) {
            const Member& m = itf.members[i];
            const bool has_result = m.result != Type::Void;
            std::vector<ELEMDESC> params(m.params.size() + (has_result ? 1 : 0));
            std::vector<PARAMDESCEX> defaults(m.params.size());
            std::vector<Bstr> default_texts;
            default_texts.reserve(m.params.size());
            for (size_t p = 0; p < m.params.size(); ++p) {
                const Param& src = m.params[p];
                ELEMDESC& ed = params[p];
                RETURN_IF_FAILED(TypeDescOf(info, src.type, ed.tdesc));
                ed.paramdesc.wParamFlags = PARAMFLAG_FIN;
                if (src.optional) {
                    PARAMDESCEX& ex = defaults[p];
                    ex.cBytes = sizeof(PARAMDESCEX);
                    VariantInit(&ex.varDefaultValue);
                    if (src.type == Type::Bstr) {
                        default_texts.emplace_back(
                            reinterpret_cast<const char16_t*>(src.default_text ? src.default_text : L""));
                        V_VT(&ex.varDefaultValue) = VT_BSTR;
                        V_BSTR(&ex.varDefaultValue) = default_texts.back().Get();
                    } else {
                        V_VT(&ex.varDefaultValue) = VT_I4;
                        V_I4(&ex.varDefaultValue) = src.default_number;
                    }
                    ed.paramdesc.wParamFlags |= PARAMFLAG_FOPT | PARAMFLAG_FHASDEFAULT;
                    ed.paramdesc.pparamdescex = &ex;
                }
            }
            TYPEDESC result_element{};
            if (has_result) {
                RETURN_IF_FAILED(TypeDescOf(info, m.result, result_element));
                ELEMDESC& ed = params.back();
                ed.tdesc.vt = VT_PTR;
                ed.tdesc.lptdesc = &result_element;
                ed.paramdesc.wParamFlags = PARAMFLAG_FOUT | PARAMFLAG_FRETVAL;
            }

            FUNCDESC fd{};
            fd.memid = m.id;
            fd.funckind = FUNC_PUREVIRTUAL;
            fd.invkind = m.kind == Kind::PropertyGet   ? INVOKE_PROPERTYGET
                         : m.kind == Kind::PropertyPut ? INVOKE_PROPERTYPUT
                                                       : INVOKE_FUNC;
            fd.callconv = CC_STDCALL;
            fd.cParams = static_cast<SHORT>(params.size());
            fd.lprgelemdescParam = params.data();
            // Offsets in the target's entries: a reader scales them to its own pointer size.
            fd.oVft = static_cast<SHORT>((kDispatchMethodCount + i) * system_.pointer_size);
            fd.elemdescFunc.tdesc.vt = VT_HRESULT;
            const UINT index = static_cast<UINT>(i);
            RETURN_IF_FAILED(info->AddFuncDesc(index, &fd));

            // The member's name, then its named inputs; the retval and a put's value stay unnamed.
            std::vector<LPOLESTR> names{const_cast<LPOLESTR>(m.name)};
            for (const Param& p : m.params)
                if (p.name) names.push_back(const_cast<LPOLESTR>(p.name));
            RETURN_IF_FAILED(info->SetFuncAndParamNames(index, names.data(), static_cast<UINT>(names.size())));
            if (m.help) RETURN_IF_FAILED(info->SetFuncDocString(index, const_cast<LPOLESTR>(m.help)));
        }
        return S_OK;
    }

    HRESULT FillCoclass(const Coclass& c, ICreateTypeInfo* info) {
        RETURN_IF_FAILED(info->SetTypeFlags(c.type_flags));
        HREFTYPE href = 0;
        RETURN_IF_FAILED(RefTo(info, c.default_interface, href));
        RETURN_IF_FAILED(info->AddImplType(0, href));
        return info->SetImplTypeFlags(0, IMPLTYPEFLAG_FDEFAULT);
    }

    const Library& lib_;
    const TargetSystem& system_;
    ICreateTypeLib2* out_;
    ComPtr<ITypeInfo> dispatch_;
    std::vector<ComPtr<ICreateTypeInfo>> infos_;
};

}  // namespace

HRESULT WriteTypeLibrary(const Library& lib, const wchar_t* path, const TargetSystem& system) {
    ComPtr<ICreateTypeLib2> out;
    RETURN_IF_FAILED(CreateTypeLib2(system.syskind, path, out.Put()));
    return Writer(lib, system, out.Get()).Run();
}

}  // namespace torvane::component::typelib
