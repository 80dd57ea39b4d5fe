// The ASCII run that starts a text, narrowed to bytes: every file encoding keeps it as it is.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace torvane::platform {

// Writes the bytes of the ASCII characters that start `text` to `out` (room for text.size()
// bytes) and returns how many there were: text.size() when the whole text is ASCII.
size_t NarrowAsciiPrefix(std::u16string_view text, char* out) noexcept;

// The same without vector instructions, as processors without SSE2 run it; the answer is the
// same on every processor.
size_t NarrowAsciiPrefixPortable(std::u16string_view text, char* out) noexcept;

// Appends the narrowed ASCII run that starts `text` to `out` and returns the rest of the text,
// from its first character above ASCII on (empty when the whole text is ASCII).
std::u16string_view AppendAsciiPrefix(std::u16string_view text, std::string& out);

}  // namespace torvane::platform
