// torvane-register.exe run as a child process, its output and exit code read back.
#pragma once
#include <windows.h>

#include <string>

#include "support/narrow.h"
#include "support/temp_folder.h"
#include "support/win32/child_process.h"

namespace torvane::register_tool::testing {

using ToolRun = torvane::testing::ChildRun;

// Runs `program arguments` in `folder`, its output and error into files there, at most a minute.
inline ToolRun RunTool(const torvane::testing::TempFolder& folder, const std::wstring& arguments,
                       const std::wstring& program = TORVANE_TOOL_PATH) {
    return torvane::testing::RunChild(folder, L"\"" + program + L"\" " + arguments,
                                      torvane::testing::ChildOutput::Apart, folder.path().c_str());
}

// UTF-8, as the tool writes to a file.
using torvane::testing::Narrow;

inline std::wstring Widen(const std::string& s) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n > 0 ? n : 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), out.data(), n);
    return out;
}

}  // namespace torvane::register_tool::testing
