#include "component/fast_invoke.h"

#include <oleauto.h>

#include <atomic>

#include "component/typelib_table.h"

namespace torvane::component {
namespace {

std::atomic<DispatchPath> g_path{DispatchPath::Any};

constexpr size_t kMaxSlots = kMaxInputs + 1;  // the result too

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
    for (size_t i = 0; i < inputs; ++i) {
        const ParamSignature& p = member.inputs[i];
        VARIANT* arg = i < params.cArgs ? &params.rgvarg[params.cArgs - 1 - i] : nullptr;
        const bool optional = (p.flags & PARAMFLAG_FOPT) != 0;
        if (arg && optional && V_VT(arg) == VT_ERROR && V_ERROR(arg) == DISP_E_PARAMNOTFOUND) arg = nullptr;
        if (arg) {
            if (V_VT(arg) != p.vt) return false;  // a conversion: the platform's
            slots[i] = arg;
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
