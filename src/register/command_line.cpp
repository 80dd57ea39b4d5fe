#include "register/command_line.h"

#include <cwctype>

namespace torvane::register_tool {

const wchar_t kUsage[] =
    L"Registers Torvane.dll: its classes, programmatic identifiers, interfaces and type library.\n"
    L"\n"
    L"torvane-register [/machine | /user] [/u] [/s] [PATH\\Torvane.dll]\n"
    L"\n"
    L"  /machine  for every user of this computer (the default; needs administrator rights)\n"
    L"  /user     for the current user only, in HKEY_CURRENT_USER\\Software\\Classes;\n"
    L"            needs no administrator rights\n"
    L"  /u        unregister instead\n"
    L"  /s        silent: print nothing when all went well (errors are still printed)\n"
    L"  /?        print this text\n"
    L"  PATH      the DLL; without it, Torvane.dll in this program's folder\n"
    L"\n"
    L"Exit codes:\n"
    L"  0  done\n"
    L"  1  bad command line\n"
    L"  2  the DLL cannot be loaded (not found, not a DLL, other architecture, ...)\n"
    L"  3  the DLL lacks the entry point DllRegisterServer (DllUnregisterServer for /u)\n"
    L"  4  the registration (or unregistration) failed: the DLL's entry point answered an error,\n"
    L"     or, for /user, the user's classes key could not be opened\n";

namespace {

std::wstring Lower(std::wstring s) {
    for (wchar_t& c : s) c = static_cast<wchar_t>(std::towlower(c));
    return s;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::wstring>& args) {
    ParsedCommandLine parsed;
    Options& o = parsed.options;
    bool scope_given = false;
    auto fail = [&](std::wstring why) {
        parsed.error = std::move(why);
        return parsed;
    };
    for (const std::wstring& arg : args) {
        if (arg.empty()) return fail(L"an empty argument is no DLL path");
        if (arg[0] != L'/' && arg[0] != L'-') {
            if (!o.dll.empty()) return fail(L"one DLL at a time: \"" + o.dll + L"\" and \"" + arg + L"\" were given");
            o.dll = arg;
            continue;
        }
        const std::wstring name = Lower(arg.substr(1));
        if (name == L"?" || name == L"h" || name == L"help") {
            o.help = true;
        } else if (name == L"machine" || name == L"user") {
            const Scope scope = name == L"user" ? Scope::User : Scope::Machine;
            if (scope_given && scope != o.scope) return fail(L"/machine and /user exclude each other");
            o.scope = scope;
            scope_given = true;
        } else if (name == L"u") {
            o.unregister = true;
        } else if (name == L"s") {
            o.silent = true;
        } else {
            return fail(L"unknown switch " + arg);
        }
    }
    return parsed;
}

}  // namespace torvane::register_tool
