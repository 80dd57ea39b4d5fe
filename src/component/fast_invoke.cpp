#include "component/fast_invoke.h"

#include <oleauto.h>

#include <atomic>

#include "typelib/typelib_table.h"

namespace torvane::component {
namespace {

std::atomic<DispatchPath> g_path{DispatchPath::Any};

constexpr size_t kMaxSlots = kMaxInputs + 1;  // the result too

// The value of an argument passed by reference whose referenced type is declared, copied into
// value without taking ownership (the caller's variable stays as it is); false for any other
// reference: a null one, a referenced variant that would need converting, or a null string
// (which the platform's invoker hands on as an empty one).
bool ReadByReference(const VARIANT& arg, VARTYPE declared, VARIANT& value) {
    if (V_VT(&arg) == (VT_BYREF | VT_VARIANT)) {
        const VARIANT* held = V_VARIANTREF(&arg);
        if (!held || V_VT(held) != declared || (declared == VT_BSTR && !V_BSTR(held))) return false;
        value = *held;
        return true;
    }
    if (V_VT(&arg) != (VT_BYREF | declared) || !V_BYREF(&arg)) return false;
    V_VT(&value) = declared;
    switch (declared) {
        case VT_BSTR:
            V_BSTR(&value) = *V_BSTRREF(&arg);
            return V_BSTR(&value) != nullptr;
        case VT_I2:
            V_I2(&value) = *V_I2REF(&arg);
            return true;
        case VT_BOOL:
            V_BOOL(&value) = *V_BOOLREF(&arg);
            return true;
        case VT_I4:
            V_I4(&value) = *V_I4REF(&arg);
            return true;
        case VT_DISPATCH:
            V_DISPATCH(&value) = *V_DISPATCHREF(&arg);
            return true;
        default:
            return false;
    }
}

}  // namespace

void ForceDispatchPath(DispatchPath path) noexcept { g_path.store(path, std::memory_order_relaxed); }
DispatchPath ForcedDispatchPath() noexcept { return g_path.load(std::memory_order_relaxed); }

bool TryFastInvoke(IDispatch* self, std::span<const FastMethod> methods, const MemberSignature& member,
                   DISPPARAMS& params, VARIANT* result, EXCEPINFO* excep, HRESULT& status) noexcept {
    if (ForcedDispatchPath() != DispatchPath::Any) return false;
    const int index = member.slot - typelib::kDispatchMethodCount;
    if (index < 0 || static_cast<size_t>(index) >= methods.size()) return false;
    const size_t inputs = member.inputs.size();
    if (inputs + 1 > kMaxSlots || params.cArgs > inputs) return false;
    // A put's one value comes named DISPID_PROPERTYPUT; every other named argument, and a put
    // without that name, is the platform's to match or refuse.
    const bool put = (member.kind & (INVOKE_PROPERTYPUT | INVOKE_PROPERTYPUTREF)) != 0;
    if (put ? !(params.cNamedArgs == 1 && params.rgdispidNamedArgs[0] == DISPID_PROPERTYPUT && inputs == 1)
            : params.cNamedArgs > 0)
        return false;
    const FastMethod& method = methods[static_cast<size_t>(index)];
    if (!method.fits(member)) return false;

    VARIANT* slots[kMaxSlots] = {};
    VARIANT by_reference[kMaxInputs];  // the values of arguments passed by reference, borrowed
    for (size_t i = 0; i < inputs; ++i) {
        const ParamSignature& p = member.inputs[i];
        if (p.flags & PARAMFLAG_FOUT) return false;  // written back to the caller: the platform's
        VARIANT* arg = i < params.cArgs ? &params.rgvarg[params.cArgs - 1 - i] : nullptr;
        const bool optional = (p.flags & PARAMFLAG_FOPT) != 0;
        if (arg && optional && V_VT(arg) == VT_ERROR && V_ERROR(arg) == DISP_E_PARAMNOTFOUND) arg = nullptr;
        if (arg) {
            if (V_VT(arg) == p.vt) {
                slots[i] = arg;
            } else if ((V_VT(arg) & VT_BYREF) && ReadByReference(*arg, p.vt, by_reference[i])) {
                slots[i] = &by_reference[i];
            } else {
                return false;  // a conversion: the platform's
            }
        } else if (optional && p.default_value) {
            slots[i] = p.default_value->Get();
        } else {
            return false;  // a required argument missing
        }
    }
    VARIANT out;
    VariantInit(&out);
    const bool has_result = member.result != VT_EMPTY;
    if (has_result) {
        V_VT(&out) = member.result;
        slots[inputs] = &out;
    }

    const HRESULT hr = method.call(self, slots);

    // The result is handed back whether the member succeeded or not, as the platform does.
    if (has_result) {
        if (result) {
            VariantInit(result);
            *result = out;
        } else {
            VariantClear(&out);
        }
    }
    if (SUCCEEDED(hr)) {
        status = S_OK;
        return true;
    }
    status = DISP_E_EXCEPTION;
    if (excep) {
        excep->scode = hr;
        ComPtr<IErrorInfo> info;
        if (GetErrorInfo(0, info.Put()) == S_OK && info) {
            info->GetDescription(&excep->bstrDescription);
            info->GetHelpFile(&excep->bstrHelpFile);
            info->GetSource(&excep->bstrSource);
            info->GetHelpContext(&excep->dwHelpContext);
        }
    }
    return true;
}

}  // namespace torvane::component
