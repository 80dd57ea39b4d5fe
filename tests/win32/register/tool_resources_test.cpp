// What torvane-register.exe carries for Windows to read: a version record of the project's
// version, and an application manifest that asks to run with the rights of whoever starts it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <regex>
#include <string>
#include <vector>

#include "platform/win32/owners.h"
#include "tool_run.h"

namespace torvane::register_tool::testing {
namespace {

// Reads the resources of the built tool from its file, without running it. One test checks the
// version record, first its binary numbers and then its texts, against the project's version
// macros; the other finds the manifest and searches its text for the requested rights.
TEST(ToolResources, VersionRecordNamesTheProjectVersionOfAProgram) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(TORVANE_TOOL_PATH, &ignored);
    ASSERT_NE(size, 0u) << "no version record";
    std::vector<BYTE> data(size);
    ASSERT_TRUE(GetFileVersionInfoW(TORVANE_TOOL_PATH, 0, size, data.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
    // Each DWORD packs two numbers, the first in the high 16 bits: major 1 and minor 5 give
    // 0x00010005.
    EXPECT_EQ(fixed->dwFileVersionMS, static_cast<DWORD>((TORVANE_VERSION_MAJOR << 16) | TORVANE_VERSION_MINOR));
    EXPECT_EQ(fixed->dwFileVersionLS, static_cast<DWORD>((TORVANE_VERSION_PATCH << 16) | TORVANE_VERSION_TWEAK));
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    // The same text as the DLL's: the minor number with two digits, the revision with four.
    wchar_t version[32];
    // The patch number is left out of the text: 1, 5 and tweak 42 give "1.05.0042".
    std::swprintf(version, 32, L"%d.%02d.%04d", TORVANE_VERSION_MAJOR, TORVANE_VERSION_MINOR, TORVANE_VERSION_TWEAK);
    const std::pair<const wchar_t*, const wchar_t*> entries[] = {
        {L"FileVersion", version},
        {L"ProductVersion", version},
        {L"ProductName", L"Torvane"},
        {L"OriginalFilename", L"torvane-register.exe"},
    };
    for (const auto& [name, expected] : entries) {
        // VerQueryValueW returns a pointer into data, so the buffer must outlive each use of it.
        void* value = nullptr;
        const std::wstring key = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
        ASSERT_TRUE(VerQueryValueW(data.data(), key.c_str(), &value, &length)) << Narrow(name) << " is missing";
        const auto* text = static_cast<const wchar_t*>(value);
        // For texts the length counts characters; wcsnlen stops at the terminator and never reads
        // beyond that count.
        EXPECT_EQ(Narrow(std::wstring(text, wcsnlen(text, length))), Narrow(expected)) << Narrow(name);
    }
}

TEST(ToolResources, ManifestAsksForTheRightsOfTheCaller) {
    // Mapped as data, the program's code does not run, and its architecture need not match the
    // test's.
    platform::win32::UniqueModule tool(
        LoadLibraryExW(TORVANE_TOOL_PATH, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
    ASSERT_TRUE(tool) << "cannot read the tool's resources: " << GetLastError();
    // Id 1 is where Windows looks for the manifest of a program when it creates the process.
    HRSRC found = FindResourceW(tool.Get(), MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24) /* RT_MANIFEST */);
    ASSERT_TRUE(found) << "no manifest with id 1";
    HGLOBAL loaded = LoadResource(tool.Get(), found);
    const char* bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    ASSERT_TRUE(bytes);
    // A resource has no guaranteed terminator, so the string takes its length from SizeofResource.
    const std::string manifest(bytes, SizeofResource(tool.Get(), found));
    EXPECT_TRUE(std::regex_search(manifest, std::regex(R"(<requestedExecutionLevel\s+level="asInvoker")"))) << manifest;
    EXPECT_NE(manifest.find("<trustInfo xmlns=\"urn:schemas-microsoft-com:asm.v3\">"), std::string::npos) << manifest;
}

}  // namespace
}  // namespace torvane::register_tool::testing
