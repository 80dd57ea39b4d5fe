// One run of the tool: the DLL loaded, its registration entry point called for all users or,
// through the user's classes key, for the current user.
#pragma once
#include <string>

#include "register/command_line.h"
#include "register/exit_codes.h"

namespace torvane::register_tool {

struct Outcome {
    ExitCode code;
    std::wstring message;  // what was done, or what went wrong
};

// default_folder: where Torvane.dll is looked for when the options name no DLL.
Outcome Run(const Options& options, const std::wstring& default_folder);

}  // namespace torvane::register_tool
