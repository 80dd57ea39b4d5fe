#include "platform/ascii_prefix.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace torvane::platform {

size_t NarrowAsciiPrefix(std::u16string_view text, char* out) noexcept {
    const char16_t* from = text.data();
    const size_t size = text.size();
    size_t done = 0;
    // Eight characters at a time in 32-bit words of two: tested together, packed four to a word.
    constexpr uint32_t kAboveAscii = 0xFF80FF80u;
    constexpr int kFirst = std::endian::native == std::endian::little ? 0 : 16;  // where a word's first character is
    constexpr int kSecond = 16 - kFirst;
    for (; done + 8 <= size; done += 8) {
        uint32_t w[4];
        std::memcpy(w, from + done, sizeof w);
        if ((w[0] | w[1] | w[2] | w[3]) & kAboveAscii) break;
        for (int half = 0; half < 2; ++half) {
            const uint32_t a = w[2 * half], b = w[2 * half + 1];
            const unsigned char bytes[4] = {
                static_cast<unsigned char>(a >> kFirst), static_cast<unsigned char>(a >> kSecond),
                static_cast<unsigned char>(b >> kFirst), static_cast<unsigned char>(b >> kSecond)};
            std::memcpy(out + done + 4 * half, bytes, 4);
        }
    }
    for (; done < size && from[done] < 0x80; ++done) out[done] = static_cast<char>(from[done]);
    return done;
}

}  // namespace torvane::platform
