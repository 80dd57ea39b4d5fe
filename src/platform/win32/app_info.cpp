/*
 * Collects an application's title, product name, folder and module name from the path and version
 * record of a module file. ReadAppInfo gets the path, lets ReadProductName search the record, and
 * passes both to AppInfoOfPath, which splits the path and puts the fixed title in place of a
 * missing product name. DefaultAppInfo holds one source that reads all this when it is
 * constructed, at the first call.
 */
#include <string>
#include <vector>

#include "common/failure.h"
#include "platform/services.h"
#include "platform/win32/module_info.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_failure.h"

namespace torvane::platform {

namespace win32 {

namespace {
constexpr char16_t kTitle[] = u"Torvane";

// Fills the digits from the right, lowest four bits first, and keeps leading zeros: 0x0409 gives
// 0409.
std::wstring Hex4(WORD value) {
    std::wstring digits(4, L'0');
    for (int i = 3; i >= 0; --i, value >>= 4) digits[i] = L"0123456789abcdef"[value & 0xF];
    return digits;
}
}  // namespace

std::optional<std::u16string> ReadProductName(const std::wstring& path) {
    DWORD ignored = 0;
    DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0) return std::nullopt;
    std::vector<BYTE> record(size);
    if (!::GetFileVersionInfoW(path.c_str(), 0, size, record.data())) return std::nullopt;
    // The string tables the record lists as its translations, then US English in Unicode.
    std::vector<std::wstring> tables;
    struct Translation {
        WORD language, code_page;
    };
    void* listed = nullptr;
    UINT listed_bytes = 0;
    if (::VerQueryValueW(record.data(), L"\\VarFileInfo\\Translation", &listed, &listed_bytes) && listed) {
        const auto* translations = static_cast<const Translation*>(listed);
        for (UINT i = 0; i < listed_bytes / sizeof(Translation); ++i) {
            tables.push_back(L"\\StringFileInfo\\" + Hex4(translations[i].language) + Hex4(translations[i].code_page) +
                             L"\\ProductName");
        }
    }
    // Goes last so that a listed translation wins.
    tables.emplace_back(L"\\StringFileInfo\\040904B0\\ProductName");
    for (const std::wstring& key : tables) {
        void* value = nullptr;
        UINT length = 0;
        if (!::VerQueryValueW(record.data(), key.c_str(), &value, &length) || !value) continue;
        // The length counts the terminating NUL when there is one; stop at the first NUL.
        const wchar_t* text = static_cast<const wchar_t*>(value);
        size_t n = 0;
        while (n < length && text[n] != L'\0') ++n;
        // The first table with the entry decides, even if its text is empty. The text lies inside
        // record, so the result must be a copy.
        return U(text, n);
    }
    return std::nullopt;
}

AppInfo AppInfoOfPath(const std::wstring& path, std::optional<std::u16string> product_name) {
    size_t separator = path.find_last_of(L"\\/");
    std::wstring folder = separator == std::wstring::npos ? L"" : path.substr(0, separator);
    std::wstring file = separator == std::wstring::npos ? path : path.substr(separator + 1);
    // A drive root keeps its separator, also under the extended-length prefix.
    const size_t n = folder.size();
    if (n >= 2 && folder[n - 1] == L':' && (n == 2 || folder.compare(0, n - 2, L"\\\\?\\") == 0)) folder += L'\\';
    // Only the last extension goes: tool.v2.exe gives tool.v2.
    size_t dot = file.rfind(L'.');
    std::wstring name = dot == std::wstring::npos ? file : file.substr(0, dot);
    return {kTitle, product_name.value_or(kTitle), U(folder), U(name)};
}

AppInfo ReadAppInfo(HMODULE module) {
    std::wstring path = ModuleFileName(module);
    return AppInfoOfPath(path, ReadProductName(path));
}

}  // namespace win32

AppInfoSource& DefaultAppInfo() {
    static win32::ModuleAppInfo source;
    return source;
}

}  // namespace torvane::platform
