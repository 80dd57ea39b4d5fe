// The methods of the library's dual interfaces in vtable order, for the dispatch fast path.
// Which of them a call reaches, and with what, comes from the type description.
#pragma once
#include "component/Torvane.h"
#include "component/fast_invoke.h"

namespace torvane::component {

template <>
struct VtableMethods<_Tools> {
    static constexpr FastMethod kList[] = {Fast<&_Tools::FileExist>(), Fast<&_Tools::ConvertBin2Dec>()};
};

template <>
struct VtableMethods<_CTracker> {
    static constexpr FastMethod kList[] = {
        Fast<&_CTracker::get_ViewPort>(), Fast<&_CTracker::put_ViewPort>(), Fast<&_CTracker::get_Filename>(),
        Fast<&_CTracker::put_Filename>(), Fast<&_CTracker::CallTrace>(),    Fast<&_CTracker::VarTrace>(),
        Fast<&_CTracker::Quit>(),
    };
};

template <>
struct VtableMethods<_CErr> {
    static constexpr FastMethod kList[] = {
        Fast<&_CErr::get_ErrorsLogged>(),
        Fast<&_CErr::get_Filename>(),
        Fast<&_CErr::put_Filename>(),
        Fast<&_CErr::Dlg>(),
        Fast<&_CErr::Dump>(),
        Fast<&_CErr::Log>(),
    };
};

}  // namespace torvane::component
