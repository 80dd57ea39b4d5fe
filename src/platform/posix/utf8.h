// UTF-8 for file contents and names on POSIX systems.
#pragma once
#include <string>
#include <string_view>

namespace torvane::platform::posix {

// Appends the UTF-8 form of UTF-16 text; an unpaired surrogate becomes U+FFFD.
void AppendUtf8(std::u16string_view text, std::string& out);
std::string ToUtf8(std::u16string_view text);

// Code points of UTF-16 text (unpaired surrogates become U+FFFD).
std::u32string CodePointsOf(std::u16string_view text);
// Code points of UTF-8 bytes; each byte of a malformed sequence becomes U+FFFD.
std::u32string CodePointsOf(std::string_view utf8);
// UTF-16 of UTF-8 bytes, malformed sequences as U+FFFD.
std::u16string FromUtf8(std::string_view utf8);

}  // namespace torvane::platform::posix
