#include <windows.h>

#include <gtest/gtest.h>

#include "common/failure.h"
#include "platform/services.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"

using torvane::Failure;
using torvane::platform::DefaultDirectorySearch;
using torvane::testing::TempFolder;

namespace {

struct Win32Search : ::testing::Test {
    TempFolder dir;
    Win32Search() {
        dir.Write(L"report.txt", "r");
        dir.Write(L"notes.md", "n");
        dir.Write(L"hidden.log", "h", FILE_ATTRIBUTE_HIDDEN);
        dir.Write(L"system.log", "s", FILE_ATTRIBUTE_SYSTEM);
        dir.Write(L"readonly.ini", "r", FILE_ATTRIBUTE_READONLY);
        dir.MakeFolder(L"folder.dat");
        dir.MakeFolder(L"sub");
        dir.Write(L"sub\\inner.log", "i");
    }
    std::u16string Find(const std::wstring& pattern) { return DefaultDirectorySearch().FindFirstFile(dir.U(pattern)); }
};

TEST_F(Win32Search, FindsOnlyOrdinaryFiles) {
    struct Case {
        const wchar_t* pattern;
        std::u16string found;
    };
    const Case cases[] = {
        {L"report.txt", u"report.txt"},
        {L"REPORT.TXT", u"report.txt"},  // names are not case-sensitive here
        {L"rep*", u"report.txt"},
        {L"*.md", u"notes.md"},
        {L"n?tes.md", u"notes.md"},
        {L"readonly.ini", u"readonly.ini"},
        {L"sub\\inner.log", u"inner.log"},
        {L"sub\\*", u"inner.log"},
        {L"hidden.log", u""},
        {L"system.log", u""},
        {L"*.log", u""},  // hidden and system files only
        {L"folder.dat", u""},
        {L"*.dat", u""},
        {L"sub", u""},
        {L"missing.txt", u""},
        {L"missing\\*.txt", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Find(c.pattern), c.found) << std::string(c.pattern, c.pattern + wcslen(c.pattern));
}

TEST_F(Win32Search, ARelativeNameIsTakenFromTheCurrentFolder) {
    wchar_t previous[MAX_PATH];
    ::GetCurrentDirectoryW(MAX_PATH, previous);
    ::SetCurrentDirectoryW(dir.path().c_str());
    std::u16string found = DefaultDirectorySearch().FindFirstFile(u"*.txt");
    ::SetCurrentDirectoryW(previous);
    EXPECT_EQ(found, u"report.txt");
}

TEST(Win32SearchNames, AMissingFolderIsNoFileAndABadNameAFailure) {
    // Missing folders and drives find nothing.
    const std::u16string none[] = {u"Z:\\nonexistent\\x", u"Q:\\x"};
    for (const auto& name : none) EXPECT_EQ(DefaultDirectorySearch().FindFirstFile(name), u"");
    // A last component no file can have: Wine finds nothing, Windows rejects the name.
    for (const std::u16string name : {u"C:\\bad|name", u"C:\\bad<name"}) {
        try {
            EXPECT_EQ(DefaultDirectorySearch().FindFirstFile(name), u"");
        } catch (const Failure&) {}
    }
    const std::u16string bad[] = {
        u"",
        u"C:\\windows\\win.ini" + std::u16string(1, u'\0'),  // would otherwise find win.ini
        u"C:\\a\\b|c\\*",                                    // a folder name the system rejects
        u"C:\\a\\b|c\\x.txt",
    };
    for (const auto& name : bad)
        EXPECT_THROW(DefaultDirectorySearch().FindFirstFile(name), Failure)
            << std::string(name.begin(), name.begin() + std::min<size_t>(name.size(), 20));
}

}  // namespace

#include "tools/tools.h"

namespace {

TEST_F(Win32Search, FileExistOverTheSystemSearch) {
    torvane::testing::FakePlatform services;
    services.directories = DefaultDirectorySearch();
    torvane::tools::Tools tools(services);
    struct Case {
        std::u16string name;
        bool exists;
    };
    const Case cases[] = {
        {dir.U(L"report.txt"), true},
        {dir.U(L"*.md"), true},
        {dir.U(L"hidden.log"), false},
        {dir.U(L"sub"), false},
        {dir.U(L"missing.txt"), false},
        {u"C:\\a\\b|c\\*", false},  // the search fails; FileExist does not
        {u"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tools.FileExist(c.name), c.exists) << std::string(c.name.begin(), c.name.end());
}

}  // namespace
