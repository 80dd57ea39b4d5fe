/*
 * Turns test values into printable text and ends the process when a property does not hold. A
 * failing check passes its details, often built with the Show functions, to Fail, which prints
 * them to stderr and aborts. The resulting SIGABRT is what lets the driver report the input.
 */
#include <cstdio>
#include <cstdlib>

#include "fuzz_target.h"

namespace torvane::fuzz {

namespace {
void AppendCode(std::string& out, uint32_t c) {
    if (c >= 0x20 && c < 0x7F && c != '\\') {
        out.push_back(static_cast<char>(c));
    } else {
        char buf[16];
        std::snprintf(buf, sizeof buf, c <= 0xFFFF ? "\\u%04X" : "\\U%06X", static_cast<unsigned>(c));
        out += buf;
    }
}
}  // namespace

void Fail(const char* property, const std::string& details) {
    std::fprintf(stderr, "\nPROPERTY BROKEN: %s\n%s\n", property, details.c_str());
    std::fflush(stderr);
    std::abort();
}

std::string Show(std::u16string_view text) {
    std::string out = "u\"";
    for (char16_t c : text) AppendCode(out, c);
    return out + "\" (" + std::to_string(text.size()) + " units)";
}

std::string Show(std::u32string_view text) {
    std::string out = "U\"";
    for (char32_t c : text) AppendCode(out, c);
    return out + "\" (" + std::to_string(text.size()) + " code points)";
}

std::string ShowBytes(std::string_view bytes) {
    std::string out = "\"";
    for (unsigned char b : bytes) {
        if (b >= 0x20 && b < 0x7F && b != '\\') {
            out.push_back(static_cast<char>(b));
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", b);
            out += buf;
        }
    }
    return out + "\" (" + std::to_string(bytes.size()) + " bytes)";
}

}  // namespace torvane::fuzz
