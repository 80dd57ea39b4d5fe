// A client object whose Name property can be read by name at call time.
#pragma once
#include <string>

namespace torvane::errors {

class NamedObject {
public:
    virtual ~NamedObject() = default;
    virtual std::u16string Name() = 0;  // the value as text; throws Failure when it cannot be read
};

}  // namespace torvane::errors
