#include "platform/win32/device_names.h"

namespace torvane::platform::win32 {

namespace {

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

bool IsDriveLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

char16_t AsciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

bool EqualIgnoringCase(std::u16string_view text, std::u16string_view upper) {
    if (text.size() != upper.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (AsciiUpper(text[i]) != upper[i]) return false;
    return true;
}

bool IsPortDigit(char16_t c) { return (c >= u'1' && c <= u'9') || c == u'\u00B9' || c == u'\u00B2' || c == u'\u00B3'; }

bool IsDeviceBaseName(std::u16string_view base) {
    for (std::u16string_view name : {u"CON", u"PRN", u"AUX", u"NUL", u"CONIN$", u"CONOUT$"})
        if (EqualIgnoringCase(base, name)) return true;
    if (base.size() != 4 || !IsPortDigit(base[3])) return false;
    return EqualIgnoringCase(base.substr(0, 3), u"COM") || EqualIgnoringCase(base.substr(0, 3), u"LPT");
}

// After \\.\, \\?\ or \??\: a drive and a separator, UNC\ and a share, or a volume and a folder
// lead to files; everything else there (ports, pipes, GLOBALROOT, a bare volume) is a device.
bool NamespacePathIsDevice(std::u16string_view rest) {
    auto has_path_after = [&](size_t at) {
        return rest.size() > at + 1 && IsSeparator(rest[at]) && !IsSeparator(rest[at + 1]);
    };
    if (rest.size() >= 2 && IsDriveLetter(rest[0]) && rest[1] == u':') return rest.size() == 2 || !IsSeparator(rest[2]);
    if (rest.size() >= 3 && EqualIgnoringCase(rest.substr(0, 3), u"UNC")) return !has_path_after(3);
    if (rest.size() >= 7 && EqualIgnoringCase(rest.substr(0, 7), u"VOLUME{")) {
        const size_t close = rest.find(u'}');
        return close == std::u16string_view::npos || !has_path_after(close + 1);
    }
    return true;
}

}  // namespace

bool NamesDevice(std::u16string_view path) {
    if (path.size() >= 4 && IsSeparator(path[3]) &&
        ((IsSeparator(path[0]) && IsSeparator(path[1]) && (path[2] == u'.' || path[2] == u'?')) ||
         (path[0] == u'\\' && path[1] == u'?' && path[2] == u'?')))
        return NamespacePathIsDevice(path.substr(4));
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) return false;  // \\server\share\...

    // Blanks and dots at the end of a path are dropped by the system before anything else.
    const size_t end = path.find_last_not_of(u" .");
    if (end == std::u16string_view::npos) return false;
    path = path.substr(0, end + 1);
    size_t start = path.find_last_of(u"\\/");
    if (start != std::u16string_view::npos)
        ++start;
    else
        start = path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == u':' ? 2 : 0;
    std::u16string_view base = path.substr(start);
    base = base.substr(0, base.find_first_of(u".:"));  // the extension or a stream name
    const size_t last = base.find_last_not_of(u' ');
    return last != std::u16string_view::npos && IsDeviceBaseName(base.substr(0, last + 1));
}

}  // namespace torvane::platform::win32
