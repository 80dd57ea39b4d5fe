// The x86 and x86-64 builds registered side by side in one 64-bit prefix: each keeps its own
// classes in its registry view, and unregistering either leaves the other's clients working,
// early bound from C++ and by programmatic identifier from the script host of its architecture.
// Runs in the 64-bit tests only; the x86 build's DLL and client come from its build tree.
#include "component_test_support.h"

#include <string>
#include <utility>

#include "component/owners.h"
#include "typelib/target_system.h"
#include "support/win32/child_process.h"

namespace torvane::component::testing {
namespace {

struct Build {
    const char* name;
    const wchar_t* dll;
    const wchar_t* client;         // registered_client.exe of the build
    const wchar_t* system_folder;  // the folder of the prefix's programs of this architecture
    const TargetSystem& system;
};

const Build kBuilds[] = {
    {"x86-64", TORVANE_DLL_PATH, TORVANE_CLIENT_PATH, L"C:\\windows\\system32", kWin64System},
    {"x86", TORVANE_PEER_DLL_PATH, TORVANE_PEER_CLIENT_PATH, L"C:\\windows\\syswow64", kWin32System},
};

const wchar_t kLibVersionKey[] = L"TypeLib\\{63CB74B0-D8A0-11D1-A778-444553540000}\\c.0";
const wchar_t kToolsClassKey[] = L"CLSID\\{F13B9D1F-D903-11D1-A062-006097714888}";

bool KeyExists(const std::wstring& path, REGSAM view) {
    UniqueHkey key;
    return RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ | view, key.Put()) == ERROR_SUCCESS;
}

using torvane::testing::ChildOutput;
using torvane::testing::ChildRun;
using ProgramRun = ChildRun;

// A command line with its output and error to one file.
ProgramRun RunProgram(const TempFolder& scratch, std::wstring command) {
    return torvane::testing::RunChild(scratch, std::move(command), ChildOutput::Together);
}

std::wstring Quoted(const std::wstring& s) { return L"\"" + s + L"\""; }

class SideBySide : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(GetFileAttributesW(TORVANE_PEER_DLL_PATH), INVALID_FILE_ATTRIBUTES)
            << "the x86 build is missing: build the win32 preset first";
        scratch_.Write(
            L"client.vbs",
            "Set t = CreateObject(\"Torvane.Tools\")\r\n"
            "Set c = CreateObject(\"Torvane.CErr\")\r\n"
            "WScript.Echo CreateObject(\"WScript.Shell\").Environment(\"Process\")(\"PROCESSOR_ARCHITECTURE\")"
            " & \" \" & t.ConvertBin2Dec(\"1101\") & \" \" & c.ErrorsLogged\r\n");
    }
    // The 64-bit DLL stays registered for the other tests, the x86 one does not.
    void TearDown() override {
        Register(kBuilds[1], false);
        const ProgramRun registered = Register(kBuilds[0], true);
        EXPECT_EQ(registered.exit_code, 0u) << registered.out;
    }

    ProgramRun Register(const Build& b, bool on) {
        return RunProgram(scratch_, Quoted(std::wstring(b.system_folder) + L"\\regsvr32.exe") +
                                        (on ? L" /s " : L" /u /s ") + Quoted(b.dll));
    }

    // Both kinds of client of one architecture work, and load that architecture's DLL.
    void ExpectClientsWork(const Build& b) {
        SCOPED_TRACE(std::string("clients of ") + b.name);
        const ProgramRun early = RunProgram(scratch_, Quoted(b.client));
        EXPECT_EQ(early.exit_code, 0u) << early.out;
        EXPECT_NE(early.out.find("single-threaded: calls ok"), std::string::npos) << early.out;
        EXPECT_NE(early.out.find("multi-threaded: calls ok"), std::string::npos) << early.out;
        std::string dll = Narrow(b.dll);
        EXPECT_NE(early.out.find(dll.substr(dll.find('\\')) + "\r\n"), std::string::npos) << early.out;
        const ProgramRun script = RunScript(b);
        const std::string arch = &b.system == &kWin64System ? "AMD64" : "x86";
        EXPECT_EQ(script.out, arch + " 13 0\r\n");
    }
    void ExpectClientsFail(const Build& b) {
        SCOPED_TRACE(std::string("clients of ") + b.name);
        const ProgramRun early = RunProgram(scratch_, Quoted(b.client));
        EXPECT_EQ(early.exit_code, 2u) << early.out;
        EXPECT_EQ(RunScript(b).out.find(" 13 0"), std::string::npos);
    }
    ProgramRun RunScript(const Build& b) {
        return RunProgram(scratch_, Quoted(std::wstring(b.system_folder) + L"\\cscript.exe") + L" //nologo " +
                                        Quoted(scratch_ / L"client.vbs"));
    }

    TempFolder scratch_;
};

// Unregistering in either order: first the x86-64 build, then the x86 one, and the reverse.
class UnregisterOrder : public SideBySide, public ::testing::WithParamInterface<int> {};

TEST_P(UnregisterOrder, TheOtherBuildKeepsWorkingUntilItGoesToo) {
    const Build& first = kBuilds[GetParam()];
    const Build& second = kBuilds[1 - GetParam()];
    for (const Build& b : kBuilds) ASSERT_EQ(Register(b, true).exit_code, 0u) << b.name;
    for (const Build& b : kBuilds) {
        ExpectClientsWork(b);
        // Each build's classes in its own view; the type library's path for each system.
        EXPECT_TRUE(KeyExists(kToolsClassKey + std::wstring(L"\\InprocServer32"), b.system.view)) << b.name;
        EXPECT_TRUE(KeyExists(kLibVersionKey + std::wstring(L"\\0\\") + b.system.key, 0)) << b.name;
    }

    ASSERT_EQ(Register(first, false).exit_code, 0u);
    ExpectClientsWork(second);
    ExpectClientsFail(first);
    EXPECT_FALSE(KeyExists(kToolsClassKey, first.system.view));
    EXPECT_FALSE(KeyExists(kLibVersionKey + std::wstring(L"\\0\\") + first.system.key, 0));
    EXPECT_FALSE(KeyExists(kLibVersionKey + std::wstring(L"\\409\\") + first.system.key, 0));
    EXPECT_TRUE(KeyExists(kLibVersionKey + std::wstring(L"\\409\\") + second.system.key, 0));

    ASSERT_EQ(Register(second, false).exit_code, 0u);
    for (const Build& b : kBuilds) {
        ExpectClientsFail(b);
        SCOPED_TRACE(b.name);
        EXPECT_FALSE(KeyExists(kToolsClassKey, b.system.view));
        EXPECT_FALSE(KeyExists(L"Torvane.Tools", b.system.view));
        EXPECT_FALSE(KeyExists(L"Interface\\{F13B9D1E-D903-11D1-A062-006097714888}", b.system.view));
    }
    EXPECT_FALSE(KeyExists(L"TypeLib\\{63CB74B0-D8A0-11D1-A778-444553540000}", 0));
}

INSTANTIATE_TEST_SUITE_P(SideBySide, UnregisterOrder, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 0 ? "X86_64First" : "X86First");
                         });

}  // namespace
}  // namespace torvane::component::testing
