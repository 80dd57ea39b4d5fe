// Facts about a loaded module: its file, version record and string table.
#pragma once
#include <windows.h>

#include <optional>
#include <string>

#include "platform/app_info.h"
#include "platform/message_table.h"
#include "platform/win32/this_module.h"

namespace torvane::platform::win32 {

// ProductName of the US English version record of a file, nullopt when it has none.
std::optional<std::u16string> ReadProductName(const std::wstring& path);

// Title, product name (the project name when there is none), folder and module name of a
// module file: the folder without a trailing separator except for a drive root, as in C:\ itself.
AppInfo AppInfoOfPath(const std::wstring& path, std::optional<std::u16string> product_name);
AppInfo ReadAppInfo(HMODULE module);

class ModuleAppInfo final : public AppInfoSource {
public:
    explicit ModuleAppInfo(HMODULE module = ThisModule()) : info_(ReadAppInfo(module)) {}
    const AppInfo& Get() override { return info_; }

private:
    AppInfo info_;
};

// The US English string table of a module.
class ModuleMessageTable final : public MessageTable {
public:
    explicit ModuleMessageTable(HMODULE module = ThisModule()) : module_(module) {}
    std::optional<std::u16string> Load(int16_t id) override;  // nullopt: negative or missing id

private:
    HMODULE module_;
};

}  // namespace torvane::platform::win32
