// The device-name rule, and both of its users: the directory search reports no device as a
// file, and the file layer opens no device.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "common/failure.h"
#include "platform/services.h"
#include "platform/win32/ansi_file_system.h"
#include "platform/win32/device_names.h"
#include "support/temp_folder.h"

using torvane::Failure;
using torvane::platform::OpenMode;
using torvane::platform::win32::AnsiFileSystem;
using torvane::platform::win32::NamesDevice;
using torvane::testing::TempFolder;

namespace {

std::string Printable(const std::u16string& s) {
    std::string out;
    for (char16_t c : s) out += c < 0x80 ? std::string(1, static_cast<char>(c)) : "\\u" + std::to_string(c);
    return out;
}

struct NameCase {
    std::u16string name;
    bool device;
};

const NameCase kNames[] = {
    // The reserved names, in any case, with an extension, a stream, blanks and dots.
    {u"NUL", true},
    {u"nul", true},
    {u"CON", true},
    {u"PRN", true},
    {u"Aux", true},
    {u"COM1", true},
    {u"com9", true},
    {u"LPT1", true},
    {u"LPT9", true},
    {u"CONIN$", true},
    {u"conout$", true},
    {u"CON.txt", true},
    {u"NUL.log", true},
    {u"nul.tar.gz", true},
    {u"CONOUT$.txt", true},
    {u"NUL ", true},
    {u"NUL.", true},
    {u"NUL. .", true},
    {u"COM1 .txt", true},
    {u"COM1.txt ", true},
    {u"NUL:", true},
    {u"COM1:", true},
    {u"nul:stream", true},
    {u"COM\u00B9", true},  // superscript digits count as digits
    {u"LPT\u00B2.txt", true},
    {u"lpt\u00B3", true},
    // Whatever folder holds them.
    {u"C:\\dir\\LPT1.txt", true},
    {u"C:LPT1", true},
    {u"a/b/COM3.log", true},
    {u"dir\\..\\NUL", true},
    {u"C:\\dir\\CONOUT$", true},
    // The device namespace, apart from drives, shares and volumes.
    {u"\\\\.\\NUL", true},
    {u"\\\\.\\COM1", true},
    {u"//./COM1", true},
    {u"\\\\?\\COM1", true},
    {u"\\??\\NUL", true},
    {u"\\\\?\\GLOBALROOT\\Device\\Null", true},
    {u"\\\\.\\GLOBALROOT\\Device\\Serial0", true},
    {u"\\\\.\\pipe\\trace", true},
    {u"\\\\.\\PhysicalDrive0", true},
    {u"\\\\.\\C:", true},
    {u"\\\\?\\Volume{12345678-1234-1234-1234-123456789abc}", true},

    // Near misses.
    {u"CONSOLE.txt", false},
    {u"COM0", false},
    {u"LPT0", false},
    {u"COM10", false},
    {u"LPT10.txt", false},
    {u"COM", false},
    {u"COMx", false},
    {u"COM\u2074", false},  // superscript four is no port digit
    {u"NULL", false},
    {u"nul_file", false},
    {u"xNUL", false},
    {u" NUL", false},
    {u"NUL x.txt", false},
    {u"a.txt:NUL", false},
    {u"CONIN", false},
    {u"CONOUT$x", false},
    {u"CLOCK$", false},
    {u"NUL*", false},
    {u"N?L", false},
    {u"COM?", false},
    {u"", false},
    {u".", false},
    {u"..", false},
    // A device name as a folder is only a folder.
    {u"a\\NUL\\b.txt", false},
    {u"NUL\\b.txt", false},
    {u"C:\\COM1\\", false},
    {u"NUL\\.", false},
    // Shares and paths behind a namespace prefix are taken literally.
    {u"\\\\server\\share\\NUL", false},
    {u"\\\\?\\C:\\dir\\NUL.txt", false},
    {u"\\\\.\\C:\\dir\\trace.txt", false},
    {u"\\\\?\\UNC\\server\\share\\NUL", false},
    {u"\\??\\C:\\dir\\trace.txt", false},
    {u"\\\\?\\Volume{12345678-1234-1234-1234-123456789abc}\\dir\\trace.txt", false},
};

TEST(DeviceNames, TheReservedNamesAndTheDeviceNamespaceAreDevices) {
    for (const auto& c : kNames) EXPECT_EQ(NamesDevice(c.name), c.device) << Printable(c.name);
}

// Whatever the running system takes for a device, the rule does too (it may take more: the
// system may leave out a name that the documented rules reserve).
TEST(DeviceNames, EveryNameTheSystemTakesForADeviceIsOne) {
    using IsDosDeviceName = ULONG(WINAPI*)(PCWSTR);
    auto system_rule = reinterpret_cast<IsDosDeviceName>(
        reinterpret_cast<void (*)()>(::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "RtlIsDosDeviceName_U")));
    ASSERT_NE(system_rule, nullptr);
    for (const auto& c : kNames) {
        const bool system_device = system_rule(reinterpret_cast<PCWSTR>(c.name.c_str())) != 0;
        if (system_device) {
            EXPECT_TRUE(NamesDevice(c.name)) << Printable(c.name);
        }
    }
}

// Files whose names come close to a device name are files like any other.
struct DeviceFiles : ::testing::Test {
    TempFolder dir;
    DeviceFiles() {
        for (const wchar_t* name : {L"COM0", L"COM10", L"CONSOLE.txt", L"nul_file", L"report.txt"})
            dir.Write(name, "x");
    }
};

TEST_F(DeviceFiles, TheSearchReportsNoDeviceAndNoOtherWildcards) {
    auto& search = torvane::platform::DefaultDirectorySearch();
    const std::pair<std::u16string, std::u16string> cases[] = {
        {dir.U(L"COM0"), u"COM0"},
        {dir.U(L"COM10"), u"COM10"},
        {dir.U(L"CONSOLE.txt"), u"CONSOLE.txt"},
        {dir.U(L"nul_file"), u"nul_file"},
        {dir.U(L"nul*"), u"nul_file"},
        {dir.U(L"NUL"), u""},
        {dir.U(L"CON.txt"), u""},
        {dir.U(L"LPT1.txt"), u""},
        {dir.U(L"CONOUT$"), u""},
        {u"NUL", u""},
        {u"COM1", u""},
        {u"AUX.log", u""},
        {u"\\\\.\\NUL", u""},
        {u"\\\\?\\GLOBALROOT\\Device\\Null", u""},
        // The system would match < > and " like wildcards (report.tx> finds report.txt).
        {dir.U(L"report.tx>"), u""},
        {dir.U(L"report.tx<"), u""},
        {dir.U(L"report\"txt"), u""},
        {dir.U(L"rep<"), u""},
    };
    for (const auto& [name, found] : cases) EXPECT_EQ(search.FindFirstFile(name), found) << Printable(name);
}

TEST_F(DeviceFiles, TheFileLayerOpensNoDevice) {
    AnsiFileSystem files;
    const std::u16string devices[] = {u"NUL",
                                      u"COM1",
                                      u"CONOUT$",
                                      dir.U(L"CON.txt"),
                                      dir.U(L"lpt1.log"),
                                      u"\\\\.\\NUL",
                                      u"\\\\?\\GLOBALROOT\\Device\\Null"};
    for (const auto& name : devices) {
        for (OpenMode mode : {OpenMode::Output, OpenMode::Append}) {
            try {
                files.Open(name, mode);
                ADD_FAILURE() << Printable(name) << " was opened";
            } catch (const Failure& f) {
                EXPECT_EQ(f.number(), 52) << Printable(name);  // bad file name
            }
        }
    }
    for (const wchar_t* name : {L"COM0", L"CONSOLE.txt", L"nul_file"})
        EXPECT_NE(files.Open(dir.U(name), OpenMode::Append), nullptr) << Printable(dir.U(name));
}

}  // namespace
