// What the vtable description says about each member: the types and flags of its parameters,
// the defaults of its optional ones, its result and its vtable slot; read once with the
// description. The dispatch fast path and the checks around the platform's invoker use it.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <memory>
#include <vector>

#include "component/owners.h"

namespace torvane::component {

struct ParamSignature {
    VARTYPE vt;                              // the declared type as a VARIANT holds it; VT_EMPTY: none we know
    USHORT flags;                            // PARAMFLAG_*
    std::unique_ptr<Variant> default_value;  // of an optional parameter, already of the declared type
};

struct MemberSignature {
    MEMBERID id;
    INVOKEKIND kind;
    bool restricted;
    int slot;                            // vtable slot: oVft / pointer size
    int declared;                        // parameters, the result's among them
    std::vector<ParamSignature> inputs;  // the parameters before the result
    VARTYPE result;                      // of the final [out, retval] parameter; VT_EMPTY: none
    bool result_known;                   // false when the result's type is none we know
};

class MemberSignatures {
public:
    // Fails only when the description cannot be read or memory runs out.
    static HRESULT Build(ITypeInfo* vtable, MemberSignatures& out) noexcept;
    // The member the platform's invoker calls for this DISPID and these flags (the first in
    // vtable order whose kind the flags include), or null.
    const MemberSignature* Find(DISPID id, WORD flags) const noexcept;

private:
    std::vector<MemberSignature> members_;
};

// Members with more inputs than this are left to the platform's invoker alone.
constexpr size_t kMaxInputs = 8;

// The rgvarg index of the argument that the platform's invoker gives each of the member's
// inputs (by name first, then the positional ones in order), params.cArgs where none is given;
// sources holds one entry per input.
void MatchArguments(const MemberSignature& member, const DISPPARAMS& params, UINT* sources) noexcept;
// True when arg is not of the parameter's type and is no optional argument left out.
bool NeedsConversion(const ParamSignature& param, const VARIANT& arg) noexcept;

// Where a call the platform's invoker refused with DISP_E_TYPEMISMATCH or DISP_E_PARAMNOTFOUND
// went wrong: the rgvarg index of the first argument that does not convert to its parameter's
// type, of a put's value not named DISPID_PROPERTYPUT, or of the first named argument that
// names no parameter. False when none is found.
bool OffendingArgument(const MemberSignature& member, const DISPPARAMS& params, HRESULT status, UINT& index) noexcept;

}  // namespace torvane::component
