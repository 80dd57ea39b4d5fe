// The tool's command line: torvane-register [/machine | /user] [/u] [/s] [PATH\Torvane.dll]
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace torvane::register_tool {

enum class Scope { Machine, User };

struct Options {
    Scope scope = Scope::Machine;
    bool unregister = false;
    bool silent = false;
    bool help = false;
    std::wstring dll;  // as given; empty: Torvane.dll beside the tool
};

struct ParsedCommandLine {
    Options options;
    std::wstring error;  // empty when the command line is good
};

// Switches start with '/' or '-' and are matched without regard to case.
ParsedCommandLine ParseCommandLine(const std::vector<std::wstring>& args);

extern const wchar_t kUsage[];

}  // namespace torvane::register_tool
