#include "generator/registry_wix_writer.h"

#include <stdexcept>

#include "common/unicode.h"

namespace torvane::component {
namespace {

// UTF-8 with the XML escapes an attribute needs. UTF-16 that is not text (a surrogate without
// its other half) is refused: it has no UTF-8 form.
std::string Attribute(const std::wstring& text) {
    std::string out;
    const auto refuse_unpaired = [](char32_t) -> char32_t {
        throw std::invalid_argument("a registry text holds half of a surrogate pair");
    };
    ForEachUtf16CodePoint(
        std::wstring_view(text),
        [&](char32_t c) {
            switch (c) {
                case '&':
                    out += "&amp;";
                    break;
                case '<':
                    out += "&lt;";
                    break;
                case '>':
                    out += "&gt;";
                    break;
                case '"':
                    out += "&quot;";
                    break;
                default:
                    AppendUtf8CodePoint(c, out);
            }
        },
        refuse_unpaired);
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
