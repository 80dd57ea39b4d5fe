#include "register/system_message.h"

#include <cwchar>

#include "platform/win32/owners.h"

namespace torvane::register_tool {
namespace {

std::wstring SystemText(DWORD code) {
    platform::win32::UniqueLocal<wchar_t> raw;
    const DWORD n =
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(raw.Put()), 0, nullptr);
    if (n == 0 || !raw) return {};
    std::wstring text(raw.Get(), n);
    for (wchar_t& c : text)
        if (c == L'\r' || c == L'\n') c = L' ';
    while (!text.empty() && text.back() == L' ') text.pop_back();
    return text;
}

}  // namespace

std::wstring DescribeHresult(HRESULT hr) {
    wchar_t number[16];
    std::swprintf(number, 16, L"0x%08X", static_cast<unsigned>(hr));
    std::wstring text = SystemText(static_cast<DWORD>(hr));
    if (text.empty() && HRESULT_FACILITY(hr) == FACILITY_WIN32) text = SystemText(HRESULT_CODE(hr));
    return text.empty() ? number : number + std::wstring(L" (") + text + L")";
}

}  // namespace torvane::register_tool
