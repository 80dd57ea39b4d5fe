// Descriptions of error numbers on POSIX: the run-time error table, else the text for an
// application-defined error. 0 means no error and has the empty description.
#include "platform/error_descriptions.h"
#include "common/runtime_errors.h"
#include "platform/services.h"

namespace torvane::platform {

namespace {
class TableErrorDescriptions final : public ErrorDescriptions {
public:
    std::u16string Describe(int32_t number) override {
        if (number == 0) return {};
        return FindRuntimeErrorText(number).value_or(kApplicationDefinedError);
    }
};
}  // namespace

ErrorDescriptions& DefaultErrorDescriptions() {
    static TableErrorDescriptions descriptions;
    return descriptions;
}

}  // namespace torvane::platform
