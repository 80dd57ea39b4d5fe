#include "platform/ascii_prefix.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace torvane::platform {

size_t NarrowAsciiPrefix(std::u16string_view text, char* out) noexcept {
    const char16_t* from = text.data();
    const size_t size = text.size();
    size_t done = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // Eight characters at a time in 32-bit words of two, tested together. A word of two
        // ASCII characters holds c0 | c1 << 16 with both high bytes zero, so w | w >> 8 has
        // the two bytes side by side in its low half.
        for (; done + 8 <= size; done += 8) {
            uint32_t w[4];
            std::memcpy(w, from + done, sizeof w);
            if ((w[0] | w[1] | w[2] | w[3]) & 0xFF80FF80u) break;
            const uint32_t packed[2] = {((w[0] | w[0] >> 8) & 0xFFFFu) | (w[1] | w[1] >> 8) << 16,
                                        ((w[2] | w[2] >> 8) & 0xFFFFu) | (w[3] | w[3] >> 8) << 16};
            std::memcpy(out + done, packed, sizeof packed);
        }
        // Then four, leaving at most three for the loop below (a line prefix is often four).
        if (done + 4 <= size) {
            uint32_t w[2];
            std::memcpy(w, from + done, sizeof w);
            if (((w[0] | w[1]) & 0xFF80FF80u) == 0) {
                const uint32_t packed = ((w[0] | w[0] >> 8) & 0xFFFFu) | (w[1] | w[1] >> 8) << 16;
                std::memcpy(out + done, &packed, sizeof packed);
                done += 4;
            }
        }
    }
    for (; done < size && from[done] < 0x80; ++done) out[done] = static_cast<char>(from[done]);
    return done;
}

std::u16string_view AppendAsciiPrefix(std::u16string_view text, std::string& out) {
    const size_t start = out.size();
    out.resize(start + text.size());
    const size_t ascii = NarrowAsciiPrefix(text, out.data() + start);
    out.resize(start + ascii);
    return text.substr(ascii);
}

}  // namespace torvane::platform
