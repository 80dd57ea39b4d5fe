/*
 * Converts a call's arguments ahead of the platform's invoker, copying the argument array only
 * once something needs converting. Until then the caller's block is passed through; afterwards a
 * shallow copy mixes borrowed slots with converted ones, and owned_ tells them apart for the
 * destructor. The object must outlive the invocation that uses out.
 */
#include "component/converted_arguments.h"

#include <oleauto.h>

namespace torvane::component {

ConvertedArguments::~ConvertedArguments() {
    // Borrowed slots still belong to the caller, and clearing them would free its strings or
    // objects twice.
    for (size_t i = 0; i < kMaxInputs; ++i)
        if (owned_[i]) VariantClear(&args_[i]);
}

HRESULT ConvertedArguments::Convert(const MemberSignature& member, DISPPARAMS& params, DISPPARAMS*& out,
                                    UINT& failed) noexcept {
    out = &params;
    const size_t inputs = member.inputs.size();
    // With one input nothing can be refused after its conversion: the invoker converts it.
    if (inputs < 2 || inputs > kMaxInputs || params.cArgs > kMaxInputs) return S_OK;
    // A put whose value is not named DISPID_PROPERTYPUT is refused before any conversion.
    const bool put = (member.kind & (INVOKE_PROPERTYPUT | INVOKE_PROPERTYPUTREF)) != 0;
    if (put && !(params.cNamedArgs == 1 && params.rgdispidNamedArgs[0] == DISPID_PROPERTYPUT)) return S_OK;
    UINT sources[kMaxInputs];
    MatchArguments(member, params, sources);
    for (size_t i = 0; i < inputs; ++i) {
        const ParamSignature& p = member.inputs[i];
        const UINT source = sources[i];
        // An index equal to cArgs means that no argument matches this input.
        if (source == params.cArgs) {
            if (p.flags & PARAMFLAG_FOPT) continue;
            break;
        }
        if (owned_[source] || !NeedsConversion(p, params.rgvarg[source])) continue;
        VARIANT converted;
        VariantInit(&converted);
        const HRESULT hr = VariantChangeType(&converted, &params.rgvarg[source], 0, p.vt);
        // Positional arguments are stored last first, so a bad first argument of three is reported
        // as index 2. Earlier conversions are left to the destructor.
        if (FAILED(hr)) {
            failed = source;
            return hr;
        }
        if (out == &params) {
            for (UINT k = 0; k < params.cArgs; ++k) args_[k] = params.rgvarg[k];
            params_ = params;
            params_.rgvarg = args_;
            out = &params_;
        }
        args_[source] = converted;
        owned_[source] = true;
    }
    return S_OK;
}

}  // namespace torvane::component
