#include "register/registrar.h"

#include <windows.h>
#include <objbase.h>

#include <optional>

#include "register/classes_root_views.h"
#include "register/dll_module.h"
#include "register/empty_view_keys.h"
#include "register/system_message.h"
#include "register/user_classes_root.h"

namespace torvane::register_tool {
namespace {

std::wstring FullPath(const std::wstring& path) {
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (n == 0) return path;  // the loader names what is wrong with it
        if (n < full.size()) {
            full.resize(n);
            return full;
        }
        full.resize(n);
    }
}

class ComApartment {
public:
    ComApartment() : hr_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComApartment() {
        if (SUCCEEDED(hr_)) CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    HRESULT hr_;
};

bool IsAccessDenied(HRESULT hr) { return hr == E_ACCESSDENIED || hr == TYPE_E_REGISTRYACCESS; }

}  // namespace

Outcome Run(const Options& options, const std::wstring& default_folder) {
    const std::wstring dll = FullPath(options.dll.empty() ? default_folder + L"\\Torvane.dll" : options.dll);
    const bool user = options.scope == Scope::User;
    const char* entry_point = options.unregister ? "DllUnregisterServer" : "DllRegisterServer";
    const std::wstring entry_name(entry_point, entry_point + std::char_traits<char>::length(entry_point));

    ComApartment apartment;
    // In place before the DLL is loaded, so that nothing it opens at load time sees the machine's keys.
    std::optional<UserClassesRoot> user_root;
    if (user) {
        user_root.emplace();
        if (!user_root->error().empty()) return {kRegistrationFailed, user_root->error()};
    }
    LoadedDll loaded = LoadDll(dll);
    if (!loaded.module) return {kCannotLoad, loaded.error};
    const RegistrationFunction function = FindRegistrationFunction(loaded.module.Get(), entry_point);
    if (!function)
        return {kEntryPointMissing, dll + L" has no entry point " + entry_name + L": it is not a self-registering DLL"};
    // The DLL's own registry calls and those of the type-library functions it calls.
    std::optional<ClassesRootViews> views;
    if (user)
        views.emplace(user_root->key(),
                      std::initializer_list<HMODULE>{loaded.module.Get(), GetModuleHandleW(L"oleaut32.dll")});

    const HRESULT hr = function();
    if (user && options.unregister) RemoveEmptyClassLists(user_root->key());
    if (user && SystemHasTwoViews()) RemoveEmptyViewKeys(user_root->key());
    if (FAILED(hr)) {
        std::wstring message = entry_name + L" of " + dll + L" failed: " + DescribeHresult(hr);
        if (!user && IsAccessDenied(hr))
            message +=
                L"\nRegistering for all users needs administrator rights: run this from an elevated prompt, or "
                L"use /user to register for the current user only";
        return {kRegistrationFailed, message};
    }
    return {kSucceeded, std::wstring(options.unregister ? L"Unregistered " : L"Registered ") + dll +
                            (user ? L" for the current user" : L" for all users")};
}

}  // namespace torvane::register_tool
