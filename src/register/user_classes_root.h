// For its lifetime, this process's HKEY_CLASSES_ROOT is the current user's classes key,
// HKEY_CURRENT_USER\Software\Classes: whatever a DLL registers lands there, and needs no
// administrator rights.
#pragma once
#include <windows.h>

#include <string>

#include "platform/win32/owners.h"

namespace torvane::register_tool {

inline constexpr wchar_t kUserClassesKey[] = L"Software\\Classes";

class UserClassesRoot {
public:
    UserClassesRoot();  // see error()
    ~UserClassesRoot();
    UserClassesRoot(const UserClassesRoot&) = delete;
    UserClassesRoot& operator=(const UserClassesRoot&) = delete;

    // Empty when the override is in place, else what failed.
    const std::wstring& error() const { return error_; }
    HKEY key() const { return classes_.Get(); }

private:
    platform::win32::UniqueHkey classes_;
    bool overridden_ = false;
    std::wstring error_;
};

}  // namespace torvane::register_tool
