#include "platform/win32/this_module.h"

#include "platform/win32/win32_failure.h"

namespace torvane::platform::win32 {

HMODULE ThisModule() noexcept {
    HMODULE module = nullptr;
    if (!::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              reinterpret_cast<LPCWSTR>(&ThisModule), &module))
        return ::GetModuleHandleW(nullptr);
    return module;
}

std::wstring ModuleFileName(HMODULE module) {
    std::wstring name(MAX_PATH, L'\0');
    while (true) {
        DWORD n = ::GetModuleFileNameW(module, name.data(), static_cast<DWORD>(name.size()));
        if (n == 0) throw FailureFromWin32(::GetLastError());
        if (n < name.size()) {
            name.resize(n);
            return name;
        }
        if (name.size() >= 32768) throw FailureFromWin32(ERROR_FILENAME_EXCED_RANGE);
        name.resize(name.size() * 2);  // truncated: try a larger buffer
    }
}

}  // namespace torvane::platform::win32
