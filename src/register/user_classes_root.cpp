#include "register/user_classes_root.h"

#include "register/classes_root_views.h"
#include "register/system_message.h"

namespace torvane::register_tool {

UserClassesRoot::UserClassesRoot() {
    // Through the 64-bit view where there are two: the keys below are placed per view explicitly.
    const REGSAM view = SystemHasTwoViews() ? KEY_WOW64_64KEY : 0;
    LONG rc = RegCreateKeyExW(HKEY_CURRENT_USER, kUserClassesKey, 0, nullptr, 0, KEY_READ | KEY_WRITE | view, nullptr,
                              classes_.Put(), nullptr);
    if (rc != ERROR_SUCCESS) {
        error_ = L"cannot open HKEY_CURRENT_USER\\Software\\Classes: " + DescribeHresult(HRESULT_FROM_WIN32(rc));
        return;
    }
    // The system keeps a handle of its own to the key; ours is closed with this object.
    rc = RegOverridePredefKey(HKEY_CLASSES_ROOT, classes_.Get());
    if (rc != ERROR_SUCCESS) {
        error_ = L"cannot redirect HKEY_CLASSES_ROOT to HKEY_CURRENT_USER\\Software\\Classes: " +
                 DescribeHresult(HRESULT_FROM_WIN32(rc));
        return;
    }
    overridden_ = true;
}

UserClassesRoot::~UserClassesRoot() {
    if (overridden_) RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
}

}  // namespace torvane::register_tool
