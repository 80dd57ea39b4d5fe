#include "errors/err_dialog_text.h"

#include <cstdint>

#include "common/failure.h"

namespace torvane::errors {

std::u16string FillPlaceholders(std::u16string message, std::u16string_view extra) {
    size_t at = message.find(kPlaceholder);
    while (at != std::u16string::npos) {
        message.replace(at, kPlaceholder.size(), extra);
        at = message.find(kPlaceholder, at + extra.size());
    }
    return message;
}

int32_t StatusFromTag(std::u16string_view tag) {
    size_t i = 0;
    const bool negative = !tag.empty() && tag[0] == u'-';
    if (negative) ++i;
    if (i == tag.size()) throw Failure(RuntimeError::TypeMismatch);
    int64_t value = 0;
    for (; i < tag.size(); ++i) {
        if (tag[i] < u'0' || tag[i] > u'9') throw Failure(RuntimeError::TypeMismatch);
        value = value * 10 + (tag[i] - u'0');
        if (value > INT64_C(2147483648)) throw Failure(RuntimeError::Overflow);
    }
    if (negative) value = -value;
    if (value > INT32_MAX || value < INT32_MIN) throw Failure(RuntimeError::Overflow);
    return static_cast<int32_t>(value);
}

}  // namespace torvane::errors
