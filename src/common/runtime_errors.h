// The BASIC run-time errors by name, each with its standard text (failures.inc).
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace torvane {

enum class RuntimeError : int32_t {
#define RUNTIME_ERROR(number, name, text) name = number,
#define LIBRARY_FAILURE(name, number, text)
#include "common/failures.inc"
#undef LIBRARY_FAILURE
#undef RUNTIME_ERROR
};

struct RuntimeErrorText {
    int32_t number;
    const char16_t* text;
};

inline constexpr RuntimeErrorText kRuntimeErrorTexts[] = {
#define RUNTIME_ERROR(number, name, text) {number, u"" text},
#define LIBRARY_FAILURE(name, number, text)
#include "common/failures.inc"
#undef LIBRARY_FAILURE
#undef RUNTIME_ERROR
};

// Text used for a number that has no standard description.
inline constexpr char16_t kApplicationDefinedError[] = u"Application-defined or object-defined error";

// The table's text for a run-time error number, or nullopt when the table has none.
std::optional<std::u16string> FindRuntimeErrorText(int32_t number);

// The standard text of a named error.
std::u16string TextOf(RuntimeError error);

}  // namespace torvane
