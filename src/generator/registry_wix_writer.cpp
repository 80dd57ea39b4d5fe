#include "generator/registry_wix_writer.h"

#include <stdexcept>

namespace torvane::component {
namespace {

bool IsHighSurrogate(unsigned long c) { return c >= 0xD800 && c < 0xDC00; }
bool IsLowSurrogate(unsigned long c) { return c >= 0xDC00 && c < 0xE000; }

// UTF-8 with the XML escapes an attribute needs. UTF-16 that is not text (a surrogate without
// its other half) is refused: it has no UTF-8 form.
std::string Attribute(const std::wstring& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned long c = text[i];
        if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
            throw std::invalid_argument("a registry text holds half of a surrogate pair");
        }
        switch (c) {
            case '&':
                out += "&amp;";
                continue;
            case '<':
                out += "&lt;";
                continue;
            case '>':
                out += "&gt;";
                continue;
            case '"':
                out += "&quot;";
                continue;
            default:
                break;
        }
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

void RefuseBrackets(const std::wstring& text) {
    if (text == kWixDllPath) return;
    if (text.find_first_of(L"[]") != std::wstring::npos)
        throw std::invalid_argument("a registry text holds a bracket, which an installer would read as a property");
    if (text.find(L"$(") != std::wstring::npos)
        throw std::invalid_argument("a registry text holds \"$(\", which the WiX preprocessor would expand");
}

}  // namespace

std::string RegistryWixIncludeText(std::span<const RegistryValue> values) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<!-- Written by torvane_typelib_gen from the type table: what the DLL's registration writes. -->\n"
        "<Include>\n";
    for (const RegistryValue& v : values) {
        RefuseBrackets(v.key);
        RefuseBrackets(v.name);
        RefuseBrackets(v.data);
        text += "  <RegistryValue Root=\"$(var.ClassesRoot)\" Key=\"$(var.ClassesKey)\\" + Attribute(v.key) + "\"";
        if (!v.name.empty()) text += " Name=\"" + Attribute(v.name) + "\"";
        text += " Type=\"string\" Value=\"" + Attribute(v.data) + "\"/>\n";
    }
    text += "</Include>\n";
    return text;
}

}  // namespace torvane::component
