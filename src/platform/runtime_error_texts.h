// The standard texts of the BASIC run-time error numbers, shared by both platforms.
#pragma once
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

namespace torvane::platform {

struct RuntimeErrorText {
    int32_t number;
    const char16_t* text;
};

inline constexpr RuntimeErrorText kRuntimeErrorTexts[] = {
#define RUNTIME_ERROR(number, text) {number, u"" text},
#include "platform/runtime_error_texts.inc"
#undef RUNTIME_ERROR
};

// Text used for a number that has no standard description.
inline constexpr char16_t kApplicationDefinedError[] = u"Application-defined or object-defined error";

// The table's text for a run-time error number, or nullopt when the table has none.
inline std::optional<std::u16string> FindRuntimeErrorText(int32_t number) {
    auto it = std::lower_bound(std::begin(kRuntimeErrorTexts), std::end(kRuntimeErrorTexts), number,
                               [](const RuntimeErrorText& e, int32_t n) { return e.number < n; });
    if (it == std::end(kRuntimeErrorTexts) || it->number != number) return std::nullopt;
    return std::u16string(it->text);
}

// The same text, for the numbers the library raises itself (always in the table).
inline std::u16string RuntimeErrorTextOf(int32_t number) {
    return FindRuntimeErrorText(number).value_or(kApplicationDefinedError);
}

}  // namespace torvane::platform
