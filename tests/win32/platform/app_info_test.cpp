#include <windows.h>

#include <gtest/gtest.h>

#include "platform/services.h"
#include "platform/win32/module_info.h"
#include "support/temp_folder.h"

using namespace torvane::platform;

namespace {

TEST(Win32AppInfo, DescribesTheModuleThatHoldsTheCode) {
    wchar_t exe[MAX_PATH];
    ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::filesystem::path path(exe);
    std::wstring folder = path.parent_path().wstring();
    std::wstring stem = path.stem().wstring();

    const AppInfo& info = DefaultAppInfo().Get();
    EXPECT_EQ(info.title, u"Torvane");
    EXPECT_EQ(info.product_name, u"Torvane Platform Tests");  // from test_module.rc
    EXPECT_EQ(info.folder, std::u16string(folder.begin(), folder.end()));
    EXPECT_EQ(info.module_name, u"platform_win32_tests");
    EXPECT_EQ(info.module_name, std::u16string(stem.begin(), stem.end()));
}

TEST(Win32AppInfo, FolderAndNameOfAModulePath) {
    struct Case {
        const wchar_t* path;
        std::u16string folder, module;
    };
    const Case cases[] = {
        {L"C:\\Apps\\Orders\\Torvane.dll", u"C:\\Apps\\Orders", u"Torvane"},
        {L"C:\\Torvane.dll", u"C:\\", u"Torvane"},  // a drive root keeps its separator
        {L"\\\\?\\C:\\Torvane.dll", u"\\\\?\\C:\\", u"Torvane"},
        {L"\\\\?\\C:\\Apps\\Torvane.dll", u"\\\\?\\C:\\Apps", u"Torvane"},
        {L"\\\\server\\share\\Torvane.dll", u"\\\\server\\share", u"Torvane"},
        {L"C:\\Apps\\my.tools.dll", u"C:\\Apps", u"my.tools"},
        {L"C:\\Apps\\NOEXT", u"C:\\Apps", u"NOEXT"},
    };
    for (const auto& c : cases) {
        AppInfo info = win32::AppInfoOfPath(c.path, std::nullopt);
        EXPECT_EQ(info.folder, c.folder);
        EXPECT_EQ(info.module_name, c.module);
        EXPECT_EQ(info.product_name, u"Torvane");  // no version record: the project name
    }
}

TEST(Win32AppInfo, TheProductNameComesFromTheTranslationTheRecordLists) {
    wchar_t exe[MAX_PATH];
    ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring fixture = (std::filesystem::path(exe).parent_path() / L"platform_version_fixture.dll").wstring();
    EXPECT_EQ(win32::ReadProductName(fixture), u"Torvane Fixture");  // 040704E4, not US English
}

TEST(Win32AppInfo, AFileWithoutAVersionRecordHasNoProductName) {
    torvane::testing::TempFolder dir;
    dir.Write(L"plain.dll", "not a module");
    EXPECT_EQ(win32::ReadProductName(dir / L"plain.dll"), std::nullopt);
    EXPECT_EQ(win32::ReadProductName(dir / L"missing.dll"), std::nullopt);
}

}  // namespace
