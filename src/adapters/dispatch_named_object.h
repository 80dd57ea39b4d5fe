// A client's automation object seen as the core's NamedObject: its Name property is read
// by name each time it is asked for.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <string>

#include "errors/named_object.h"

namespace torvane::component {

class DispatchNamedObject final : public errors::NamedObject {
public:
    explicit DispatchNamedObject(IDispatch* object) noexcept : object_(object) {}
    std::u16string Name() override;  // throws Failure when the property cannot be read

private:
    IDispatch* object_;  // borrowed for the duration of one call
};

}  // namespace torvane::component
