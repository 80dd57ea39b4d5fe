// Descriptions of error numbers on Windows: the run-time error table (also for its numbers
// wrapped as control-facility HRESULTs), then the system's message for other HRESULTs, then
// the text for an application-defined error. 0 means no error and has the empty description.
#include <windows.h>

#include "platform/error_descriptions.h"
#include "common/runtime_errors.h"
#include "platform/services.h"
#include "platform/win32/owners.h"
#include "platform/win32/wide.h"

namespace torvane::platform {

namespace {

std::optional<std::u16string> SystemMessage(DWORD code) {
    win32::UniqueLocal<wchar_t> raw;
    DWORD n =
        ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER,
                         nullptr, code, 0, reinterpret_cast<wchar_t*>(raw.Put()), 0, nullptr);
    if (n == 0 || !raw) return std::nullopt;
    std::u16string text = win32::U(raw.Get(), n);
    while (!text.empty() &&
           (text.back() == u'\r' || text.back() == u'\n' || text.back() == u' ' || text.back() == u'\t'))
        text.pop_back();
    if (text.empty()) return std::nullopt;
    // A description goes on one line of a log: a line break inside becomes one blank.
    std::u16string one_line;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n') {
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            one_line += u' ';
        } else {
            one_line += text[i];
        }
    }
    return one_line;
}

class SystemErrorDescriptions final : public ErrorDescriptions {
public:
    std::u16string Describe(int32_t number) override {
        if (number == 0) return {};
        if (auto text = FindRuntimeErrorText(number)) return *text;
        if (number < 0) {
            HRESULT hr = static_cast<HRESULT>(number);
            if (HRESULT_FACILITY(hr) == FACILITY_CONTROL)
                if (auto text = FindRuntimeErrorText(HRESULT_CODE(hr))) return *text;
            if (auto text = SystemMessage(static_cast<DWORD>(hr))) return *text;
            if (HRESULT_FACILITY(hr) == FACILITY_WIN32)
                if (auto text = SystemMessage(static_cast<DWORD>(HRESULT_CODE(hr)))) return *text;
        }
        return kApplicationDefinedError;
    }
};

}  // namespace

ErrorDescriptions& DefaultErrorDescriptions() {
    static SystemErrorDescriptions descriptions;
    return descriptions;
}

}  // namespace torvane::platform
