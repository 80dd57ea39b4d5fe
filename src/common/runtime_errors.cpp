#include "common/runtime_errors.h"

#include <algorithm>
#include <iterator>

namespace torvane {

std::optional<std::u16string> FindRuntimeErrorText(int32_t number) {
    auto it = std::lower_bound(std::begin(kRuntimeErrorTexts), std::end(kRuntimeErrorTexts), number,
                               [](const RuntimeErrorText& e, int32_t n) { return e.number < n; });
    if (it == std::end(kRuntimeErrorTexts) || it->number != number) return std::nullopt;
    return std::u16string(it->text);
}

std::u16string TextOf(RuntimeError error) {
    return FindRuntimeErrorText(static_cast<int32_t>(error)).value_or(kApplicationDefinedError);
}

}  // namespace torvane
