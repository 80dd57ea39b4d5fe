// The tool's command line, messages and exit codes, against a stand-in DLL whose registration
// answers what the test asks for, and against files that are no DLL of this architecture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "register/image_header.h"
#include "tool_run.h"

namespace torvane::register_tool::testing {
namespace {

using torvane::testing::TempFolder;

#ifdef _WIN64
const char kThisArchitecture[] = "64-bit (x64)";
const char kOtherArchitecture[] = "32-bit (x86)";
constexpr uint16_t kOtherMachine = kMachineX86;
#else
const char kThisArchitecture[] = "32-bit (x86)";
const char kOtherArchitecture[] = "64-bit (x64)";
constexpr uint16_t kOtherMachine = kMachineX64;
#endif

enum class Program {
    Built,    // the tool in the build tree
    WithDll,  // a copy in {scratch}\bin, the stand-in beside it as Torvane.dll
    Alone,    // a copy in {scratch}\lone, no DLL beside it
};

struct ToolCase {
    const char* name;
    std::string arguments;  // {fixture}: the stand-in DLL; {scratch}: the test's folder
    DWORD exit_code;
    std::string out;                       // what standard output must contain ("=" first: must be exactly)
    std::string err;                       // what standard error must contain
    std::string not_err = {};              // what it must not contain
    const char* fixture_result = nullptr;  // the stand-in's DllRegisterServer answers this HRESULT
    Program program = Program::Built;
};

void PrintTo(const ToolCase& c, std::ostream* os) { *os << c.name; }

const std::vector<ToolCase>& Cases() {
    static const std::vector<ToolCase> cases = {
        {"Help", "/?", 0, "Exit codes:", "="},
        {"UnknownSwitch", "/x {fixture}", 1, "=", "unknown switch /x"},
        {"UsageTextWithAnError", "/x", 1, "=", "Exit codes:"},
        {"BothScopes", "/machine /user {fixture}", 1, "=", "/machine and /user exclude each other"},
        {"TwoDlls", "a.dll b.dll", 1, "=", "one DLL at a time"},
        {"EmptyArgument", "\"\"", 1, "=", "an empty argument is no DLL path"},
        {"MissingDll", "{scratch}\\missing.dll", 2, "=", "DLL not found: {scratch}\\missing.dll"},
        {"MissingFolder", "{scratch}\\nowhere\\Torvane.dll", 2, "=", "DLL not found: {scratch}\\nowhere\\Torvane.dll"},
        {"TextFile", "{scratch}\\notes.dll", 2, "=", "{scratch}\\notes.dll is not a DLL"},
        {"EmptyFile", "{scratch}\\empty.dll", 2, "=", "{scratch}\\empty.dll is not a DLL"},
        {"Folder", "{scratch}\\folder.dll", 2, "=", "{scratch}\\folder.dll is a folder, not a DLL"},
        {"Program", "{scratch}\\program.dll", 2, "=", "{scratch}\\program.dll is a program, not a DLL"},
        {"OtherArchitecture", "{scratch}\\other.dll", 2, "=",
         std::string("{scratch}\\other.dll is a ") + kOtherArchitecture + " DLL and this torvane-register is " +
             kThisArchitecture},
        {"NoUnregisterEntryPoint", "/u {fixture}", 3, "=",
         "{fixture} has no entry point DllUnregisterServer: it is not a self-registering DLL"},
        {"RegistrationFails", "{fixture}", 4, "=", "DllRegisterServer of {fixture} failed: 0x80004005 (", "/user",
         "80004005"},
        {"AccessDeniedForAllUsers", "/machine {fixture}", 4, "=", "failed: 0x80070005 (Access", {}, "80070005"},
        {"AccessDeniedHintsAtUser",
         "{fixture}",
         4,
         "=",
         "use /user to register for the current user only",
         {},
         "80070005"},
        {"AccessDeniedForTheUser", "/user {fixture}", 4, "=", "failed: 0x80070005 (Access", "use /user", "80070005"},
        {"RegisteredForAllUsers", "{fixture}", 0, "=Registered {fixture} for all users\r\n", "="},
        {"RegisteredForTheUser", "/user {fixture}", 0, "=Registered {fixture} for the current user\r\n", "="},
        {"Silent", "/s {fixture}", 0, "=", "="},
        {"SwitchesInAnyCaseAndWithDashes", "-USER /S {fixture}", 0, "=", "="},
        {"SilentStillReportsErrors", "/s {scratch}\\missing.dll", 2, "=", "DLL not found"},
        {"RelativePath", "fixture.dll", 0, "=Registered {scratch}\\fixture.dll for all users\r\n", "="},
        // Quoted, with a blank and letters beyond ASCII, which reach a file as UTF-8.
        {"PathBeyondAscii", "\"{scratch}\\Ünï cödé €\\fixture.dll\"", 0,
         "=Registered {scratch}\\Ünï cödé €\\fixture.dll for all users\r\n", "="},
        {"MissingPathBeyondAscii", "\"{scratch}\\Ünï cödé €\\missing.dll\"", 2, "=",
         "DLL not found: {scratch}\\Ünï cödé €\\missing.dll"},
        {"DefaultDllBesideTheTool",
         "",
         0,
         "=Registered {scratch}\\bin\\Torvane.dll for all users\r\n",
         "=",
         {},
         nullptr,
         Program::WithDll},
        {"DefaultDllMissing",
         "/user",
         2,
         "=",
         "DLL not found: {scratch}\\lone\\Torvane.dll",
         {},
         nullptr,
         Program::Alone},
#ifdef TORVANE_PEER_DLL_PATH
        // The x86 build's real DLL, given to this 64-bit tool.
        {"X86DllToTheX64Tool", "\"" + Narrow(TORVANE_PEER_DLL_PATH) + "\"", 2, "=",
         "is a 32-bit (x86) DLL and this torvane-register is 64-bit (x64): a DLL is registered by the tool of its "
         "own architecture (bin\\x86\\torvane-register.exe in the kit)"},
#endif
    };
    return cases;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

std::string FileBytes(const std::wstring& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ToolCommandLine : public ::testing::TestWithParam<ToolCase> {
protected:
    void SetUp() override {
        const std::string fixture = FileBytes(TORVANE_FIXTURE_PATH);
        ASSERT_GT(fixture.size(), 0x200u) << "the stand-in DLL is missing";
        scratch_.Write(L"notes.dll", "not a DLL, only some text that is long enough to hold a header\r\n");
        scratch_.Write(L"empty.dll", "");
        scratch_.MakeFolder(L"folder.dll");
        scratch_.Write(L"program.dll", FileBytes(TORVANE_TOOL_PATH));
        scratch_.Write(L"fixture.dll", fixture);
        scratch_.MakeFolder(u8"Ünï cödé €");
        scratch_.Write(std::filesystem::path(u8"Ünï cödé €") / "fixture.dll", fixture);
        // The stand-in, marked as built for the other architecture.
        std::string other = fixture;
        const uint32_t at = static_cast<unsigned char>(other[0x3C]) | static_cast<unsigned char>(other[0x3D]) << 8;
        other[at + 4] = static_cast<char>(kOtherMachine & 0xFF);
        other[at + 5] = static_cast<char>(kOtherMachine >> 8);
        scratch_.Write(L"other.dll", other);
        scratch_.MakeFolder(L"bin");
        scratch_.Write(L"bin\\torvane-register.exe", FileBytes(TORVANE_TOOL_PATH));
        scratch_.Write(L"bin\\Torvane.dll", fixture);
        scratch_.MakeFolder(L"lone");
        scratch_.Write(L"lone\\torvane-register.exe", FileBytes(TORVANE_TOOL_PATH));
    }
    void TearDown() override { SetEnvironmentVariableW(L"TORVANE_FIXTURE_RESULT", nullptr); }

    std::string Expanded(const std::string& text) const {
        return Replaced(Replaced(text, "{fixture}", Narrow(TORVANE_FIXTURE_PATH)), "{scratch}",
                        Narrow(scratch_.path().native()));
    }
    void ExpectOutput(const char* stream, const std::string& actual, const std::string& expected) const {
        if (!expected.empty() && expected[0] == '=')
            EXPECT_EQ(actual, Expanded(expected.substr(1))) << stream;
        else
            EXPECT_NE(actual.find(Expanded(expected)), std::string::npos) << stream << ": " << actual;
    }

    TempFolder scratch_;
};

TEST_P(ToolCommandLine, ExitCodeAndMessage) {
    const ToolCase& c = GetParam();
    if (c.fixture_result) {
        const std::string hr = c.fixture_result;
        SetEnvironmentVariableW(L"TORVANE_FIXTURE_RESULT", Widen(hr).c_str());
    }
    std::wstring program = TORVANE_TOOL_PATH;
    if (c.program == Program::WithDll) program = scratch_ / L"bin\\torvane-register.exe";
    if (c.program == Program::Alone) program = scratch_ / L"lone\\torvane-register.exe";
    const std::string arguments = Expanded(c.arguments);
    const ToolRun run = RunTool(scratch_, Widen(arguments), program);
    EXPECT_EQ(run.exit_code, c.exit_code) << run.out << run.err;
    ExpectOutput("standard output", run.out, c.out);
    ExpectOutput("standard error", run.err, c.err);
    if (!c.not_err.empty()) {
        EXPECT_EQ(run.err.find(Expanded(c.not_err)), std::string::npos) << run.err;
    }
}

INSTANTIATE_TEST_SUITE_P(Tool, ToolCommandLine, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<ToolCase>& info) { return info.param.name; });

}  // namespace
}  // namespace torvane::register_tool::testing
