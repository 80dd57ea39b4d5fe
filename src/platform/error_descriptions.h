// The platform's standard description of an error number.
#pragma once
#include <cstdint>
#include <string>

namespace torvane::platform {

class ErrorDescriptions {
public:
    virtual ~ErrorDescriptions() = default;
    virtual std::u16string Describe(int32_t number) = 0;  // throws Failure when it cannot
};

}  // namespace torvane::platform
