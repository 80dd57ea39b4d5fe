// How much of a text a text box shows. The platform's edit control lays a text out in a time
// that grows with the square of its length, and the library's boxes show a few hundred
// characters at a time, so both toolkits hand a box only the start of a long text. The control
// keeps the whole text; only what is shown is cut.
#pragma once
#include <cstddef>
#include <string_view>

namespace torvane::platform {

// UTF-16 code units a text box shows at most: ten and more boxfuls of either window's box, and
// under Wine a text that long costs the edit control tens of milliseconds, where the cost starts
// to grow with the square of the length (bench/win32/text_box_length.cpp).
inline constexpr size_t kShownTextLimit = 4096;

inline bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The start of `text` that a text box shows: all of it up to the limit, else at most `limit`
// code units, ended before a surrogate pair or a CR LF pair that the limit would split.
inline std::u16string_view ShownText(std::u16string_view text, size_t limit = kShownTextLimit) {
    if (text.size() <= limit) return text;
    size_t end = limit;
    if (end > 0 && IsHighSurrogate(text[end - 1]) && IsLowSurrogate(text[end]))
        --end;
    else if (end > 0 && text[end - 1] == u'\r' && text[end] == u'\n')
        --end;
    return text.substr(0, end);
}

}  // namespace torvane::platform
