#include "platform/ascii_prefix.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(__i386__)
#include <emmintrin.h>
#define TORVANE_ASCII_SSE2 1
#endif

namespace torvane::platform {

namespace {

// From `done` on, in 32-bit words of two characters, four characters at a time, then one by one.
[[gnu::always_inline]] inline size_t NarrowWordsFrom(const char16_t* from, size_t size, char* out,
                                                     size_t done) noexcept {
    if constexpr (std::endian::native == std::endian::little) {
        // A word of two ASCII characters holds c0 | c1 << 16 with both high bytes zero, so
        // w | w >> 8 has the two bytes side by side in its low half.
        for (; done + 4 <= size; done += 4) {
            uint32_t w[2];
            std::memcpy(w, from + done, sizeof w);
            if ((w[0] | w[1]) & 0xFF80FF80u) break;
            const uint32_t packed = ((w[0] | w[0] >> 8) & 0xFFFFu) | (w[1] | w[1] >> 8) << 16;
            std::memcpy(out + done, &packed, sizeof packed);
        }
    }
    for (; done < size && from[done] < 0x80; ++done) out[done] = static_cast<char>(from[done]);
    return done;
}

#ifdef TORVANE_ASCII_SSE2
#ifdef __i386__
#define TORVANE_SSE2_FUNCTION __attribute__((target("sse2")))
#else
#define TORVANE_SSE2_FUNCTION
#endif

// A character above ASCII has a bit of 0xFF80 set: its lane of v & 0xFF80 is not zero.
TORVANE_SSE2_FUNCTION [[gnu::always_inline]] inline bool AllAscii(__m128i v) noexcept {
    const __m128i high = _mm_and_si128(v, _mm_set1_epi16(static_cast<short>(0xFF80)));
    return _mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) == 0xFFFF;
}

// The eight characters at `from` to the eight bytes at `out`, when they are all ASCII.
TORVANE_SSE2_FUNCTION [[gnu::always_inline]] inline bool NarrowEight(const char16_t* from, char* out) noexcept {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    if (!AllAscii(a)) return false;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(a, a));
    return true;
}

// Sixteen characters at a time, then eight, in SSE2 registers; the last one to seven as the
// eight that end the text, over characters already done (the same bytes again). A text of
// fewer than eight characters, and the rest after a character above ASCII, go in words.
TORVANE_SSE2_FUNCTION size_t NarrowVectors(const char16_t* from, size_t size, char* out) noexcept {
    size_t done = 0;
    for (; done + 16 <= size; done += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + done));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + done + 8));
        if (!AllAscii(_mm_or_si128(a, b))) break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + done), _mm_packus_epi16(a, b));
    }
    if (done + 8 <= size && NarrowEight(from + done, out + done)) done += 8;
    if (size >= 8 && done < size && done + 8 > size && NarrowEight(from + size - 8, out + size - 8)) done = size;
    return NarrowWordsFrom(from, size, out, done);
}

// Read once, when the library is loaded; false until then (the portable code answers alike).
#ifdef __SSE2__
constexpr bool kHasSse2 = true;
#else
const bool kHasSse2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("sse2") != 0;
}();
#endif
#endif

}  // namespace

size_t NarrowAsciiPrefixPortable(std::u16string_view text, char* out) noexcept {
    const char16_t* from = text.data();
    const size_t size = text.size();
    size_t done = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // Eight characters at a time in 32-bit words of two, tested together.
        for (; done + 8 <= size; done += 8) {
            uint32_t w[4];
            std::memcpy(w, from + done, sizeof w);
            if ((w[0] | w[1] | w[2] | w[3]) & 0xFF80FF80u) break;
            const uint32_t packed[2] = {((w[0] | w[0] >> 8) & 0xFFFFu) | (w[1] | w[1] >> 8) << 16,
                                        ((w[2] | w[2] >> 8) & 0xFFFFu) | (w[3] | w[3] >> 8) << 16};
            std::memcpy(out + done, packed, sizeof packed);
        }
    }
    return NarrowWordsFrom(from, size, out, done);
}

size_t NarrowAsciiPrefix(std::u16string_view text, char* out) noexcept {
#ifdef TORVANE_ASCII_SSE2
    if (kHasSse2) return NarrowVectors(text.data(), text.size(), out);
#endif
    return NarrowAsciiPrefixPortable(text, out);
}

std::u16string_view AppendAsciiPrefix(std::u16string_view text, std::string& out) {
    const size_t start = out.size();
    out.resize(start + text.size());
    const size_t ascii = NarrowAsciiPrefix(text, out.data() + start);
    out.resize(start + ascii);
    return text.substr(ascii);
}

}  // namespace torvane::platform
