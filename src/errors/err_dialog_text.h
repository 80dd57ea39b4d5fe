// Composing the error dialog's message.
#pragma once
#include <string>
#include <string_view>

namespace torvane::errors {

inline constexpr std::u16string_view kPlaceholder = u"%s";
inline constexpr std::u16string_view kMissingMessageText = u"Special Error Resource String Was Not Found";

// Replaces every "%s" of `message`, left to right, by `extra`. Inserted text is never searched
// again, so an `extra` that holds "%s" itself shows unchanged.
std::u16string FillPlaceholders(std::u16string message, std::u16string_view extra);

// The decimal digits of a button's tag as a 32-bit number; throws Failure (13, "Type mismatch")
// when the tag is no number and (6, "Overflow") when it leaves the range, whichever the digits
// read from the left meet first.
int32_t StatusFromTag(std::u16string_view tag);

}  // namespace torvane::errors
