// Facts about the library module itself.
#pragma once
#include <string>

namespace torvane::platform {

struct AppInfo {
    std::u16string title;         // "Torvane"
    std::u16string product_name;  // from the version record
    std::u16string folder;        // module folder, no trailing separator except a drive root
    std::u16string module_name;   // file name without folder and extension
};

class AppInfoSource {
public:
    virtual ~AppInfoSource() = default;
    virtual const AppInfo& Get() = 0;
};

}  // namespace torvane::platform
