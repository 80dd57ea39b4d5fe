#include "platform/posix/utf8.h"

#include "common/unicode.h"
#include "platform/ascii_prefix.h"

namespace torvane::platform::posix {

namespace {
constexpr char32_t kReplacement = kReplacementCharacter;

void AppendUtf16(char32_t cp, std::u16string& out) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 | (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 | (cp & 0x3FF)));
    }
}

// Calls emit for every code point of UTF-16 text; an unpaired surrogate becomes U+FFFD.
template <typename Emit>
void ForEachCodePoint(std::u16string_view text, Emit emit) {
    ForEachUtf16CodePoint(text, emit, [](char32_t) { return kReplacement; });
}

// Calls emit for every code point of UTF-8 bytes.
template <typename Emit>
void ForEachCodePoint(std::string_view bytes, Emit emit) {
    size_t i = 0;
    while (i < bytes.size()) {
        unsigned char b = static_cast<unsigned char>(bytes[i]);
        int extra;
        char32_t cp;
        char32_t min;
        if (b < 0x80) {
            emit(b);
            ++i;
            continue;
        }
        if (b >= 0xC2 && b <= 0xDF) {
            extra = 1;
            cp = b & 0x1F;
            min = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2;
            cp = b & 0x0F;
            min = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3;
            cp = b & 0x07;
            min = 0x10000;
        } else {
            emit(kReplacement);
            ++i;
            continue;
        }
        bool ok = i + static_cast<size_t>(extra) < bytes.size();
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char t = static_cast<unsigned char>(bytes[i + k]);
            if ((t & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (t & 0x3F);
        }
        if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            emit(kReplacement);
            ++i;
            continue;
        }
        emit(cp);
        i += extra + 1;
    }
}
}  // namespace

void AppendUtf8(std::u16string_view text, std::string& out) {
    // ASCII is copied over in one pass; the rest is encoded from the first other character on.
    const std::u16string_view rest = AppendAsciiPrefix(text, out);
    if (rest.empty()) return;
    out.reserve(out.size() + rest.size());
    ForEachCodePoint(rest, [&](char32_t cp) { AppendUtf8CodePoint(cp, out); });
}

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    AppendUtf8(text, out);
    return out;
}

std::u32string CodePointsOf(std::u16string_view text) {
    std::u32string out;
    ForEachCodePoint(text, [&](char32_t cp) { out.push_back(cp); });
    return out;
}

std::u32string CodePointsOf(std::string_view utf8) {
    std::u32string out;
    ForEachCodePoint(utf8, [&](char32_t cp) { out.push_back(cp); });
    return out;
}

std::u16string FromUtf8(std::string_view utf8) {
    std::u16string out;
    ForEachCodePoint(utf8, [&](char32_t cp) { AppendUtf16(cp, out); });
    return out;
}

}  // namespace torvane::platform::posix
