// The arguments of a call that goes to the platform's invoker, converted to their parameters'
// types beforehand, in the invoker's order, and owned here: the invoker does not free what it
// converted when it then refuses the call, and names no argument that fails to convert.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include "component/member_signatures.h"

namespace torvane::component {

class ConvertedArguments {
public:
    ConvertedArguments() = default;
    ConvertedArguments(const ConvertedArguments&) = delete;
    ConvertedArguments& operator=(const ConvertedArguments&) = delete;
    ~ConvertedArguments();

    // S_OK with the arguments to hand to the invoker in out (params itself when nothing needed
    // converting, or the member takes one input only), or the status of the first argument that
    // does not convert with its rgvarg index in failed. Conversion stops at a required parameter
    // without an argument, which the invoker then refuses.
    HRESULT Convert(const MemberSignature& member, DISPPARAMS& params, DISPPARAMS*& out, UINT& failed) noexcept;

private:
    DISPPARAMS params_{};
    VARIANT args_[kMaxInputs];  // borrowed from the caller, or converted and owned
    bool owned_[kMaxInputs] = {};
};

}  // namespace torvane::component
