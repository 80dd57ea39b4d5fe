#include <windows.h>

#include <gtest/gtest.h>

#include <cwctype>
#include <functional>
#include <vector>

#include "common/failure.h"
#include "platform/file_number_pool.h"
#include "platform/services.h"
#include "platform/win32/ansi_file_system.h"
#include "platform/win32/owners.h"
#include "support/failure_number.h"
#include "support/narrow.h"
#include "support/temp_folder.h"

using torvane::Failure;
using torvane::platform::FileNumberPool;
using torvane::platform::OpenMode;
using torvane::platform::win32::AnsiFileSystem;
using torvane::platform::win32::UniqueFileHandle;
using torvane::platform::win32::Win32File;
using torvane::testing::FailureNumber;
using torvane::testing::TempFolder;

namespace {

// Reads a file through a handle of its own, as another program would while it is open.
std::string ReadShared(const std::wstring& path) {
    const UniqueFileHandle h(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                           OPEN_EXISTING, 0, nullptr));
    if (!h) return "<cannot open: " + std::to_string(::GetLastError()) + ">";
    std::string content(4096, '\0');
    DWORD n = 0;
    ::ReadFile(h.Get(), content.data(), static_cast<DWORD>(content.size()), &n, nullptr);
    content.resize(n);
    return content;
}

struct Win32Files : ::testing::Test {
    TempFolder dir;
    AnsiFileSystem fs;
    FileNumberPool files{fs};
};

TEST_F(Win32Files, OthersCanReadEveryLineWhileTheFileIsOpen) {
    int n = files.Open(dir.U(L"trace.txt"), OpenMode::Output);
    files.WriteLine(n, u"CT- first");
    EXPECT_EQ(ReadShared(dir / L"trace.txt"), "CT- first\r\n");  // no buffering in between
    files.WriteLine(n, u"VT- second");
    EXPECT_EQ(ReadShared(dir / L"trace.txt"), "CT- first\r\nVT- second\r\n");
    files.Close(n);
}

TEST_F(Win32Files, ABlockOfLinesCanBeReadByOthersWhenTheCallReturns) {
    dir.Write(L"Error.Log", "old\r\n");
    int n = files.Open(dir.U(L"Error.Log"), OpenMode::Append);
    const std::vector<std::u16string> lines = {u"----", u"\r\nBegin Dump:\r\n", u" 1) a.b -- 53 = File not found"};
    EXPECT_EQ(files.WriteLines(n, lines), 3u);
    EXPECT_EQ(ReadShared(dir / L"Error.Log"),
              "old\r\n----\r\n\r\nBegin Dump:\r\n\r\n 1) a.b -- 53 = File not found\r\n");
    files.Close(n);
    EXPECT_THROW(files.WriteLines(n, lines), Failure);  // closed
}

TEST_F(Win32Files, OutputTruncatesAndAppendKeepsTheContent) {
    dir.Write(L"Error.Log", "old\r\n");
    int n = files.Open(dir.U(L"Error.Log"), OpenMode::Append);
    files.WriteLine(n, u"new");
    files.Close(n);
    EXPECT_EQ(dir.Read(L"Error.Log"), "old\r\nnew\r\n");
    n = files.Open(dir.U(L"Error.Log"), OpenMode::Output);
    EXPECT_EQ(dir.Read(L"Error.Log"), "");
    files.WriteLine(n, u"only");
    files.Close(n);
    EXPECT_EQ(dir.Read(L"Error.Log"), "only\r\n");
    n = files.Open(dir.U(L"created.log"), OpenMode::Append);
    files.Close(n);
    EXPECT_EQ(dir.Read(L"created.log"), "");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / L"created.log"));
}

TEST_F(Win32Files, AppendersOfOneFileWriteAtItsEnd) {
    int a = files.Open(dir.U(L"shared.log"), OpenMode::Append);
    int b = files.Open(dir.U(L"shared.log"), OpenMode::Append);
    files.WriteLine(a, u"a1");
    files.WriteLine(b, u"b1");
    files.WriteLine(a, u"a2");
    files.Close(a);
    files.Close(b);
    EXPECT_EQ(dir.Read(L"shared.log"), "a1\r\nb1\r\na2\r\n");
}

// A line cut short is ended through whichever number or name reaches the file next, and only in
// that file: every name of one file gives one identity, another file another.
TEST_F(Win32Files, EveryNameOfAFileGivesOneIdentityAndAnotherFileAnother) {
    dir.Write(L"Trace File.txt", "");
    dir.Write(L"other.txt", "");
    std::filesystem::create_directory(dir.path() / L"sub");
    auto identity = [&](const std::wstring& name) {
        return fs.Open(std::u16string(name.begin(), name.end()), OpenMode::Append)->Identity();
    };
    const std::wstring name = dir / L"Trace File.txt";
    const auto expected = identity(name);
    EXPECT_FALSE(expected.path.empty());
    std::wstring upper = name;
    for (wchar_t& c : upper) c = static_cast<wchar_t>(::towupper(c));
    std::vector<std::wstring> names = {upper, dir / L"sub\\..\\Trace File.txt"};
    wchar_t short_name[MAX_PATH];
    if (::GetShortPathNameW(name.c_str(), short_name, MAX_PATH)) names.push_back(short_name);
    for (const std::wstring& other : names) EXPECT_EQ(identity(other), expected) << torvane::testing::Narrow(other);
    EXPECT_NE(identity(dir / L"other.txt"), expected);
}

TEST_F(Win32Files, HandlesAreNotInheritable) {
    for (auto mode : {OpenMode::Output, OpenMode::Append}) {
        auto file = fs.Open(dir.U(L"h.txt"), mode);
        auto* native = dynamic_cast<Win32File*>(file.get());
        ASSERT_NE(native, nullptr);
        DWORD flags = 0;
        ASSERT_TRUE(::GetHandleInformation(native->handle(), &flags));
        EXPECT_EQ(flags & HANDLE_FLAG_INHERIT, 0u);
    }
}

TEST_F(Win32Files, TextIsEncodedInTheAnsiCodePage) {
    if (::GetACP() != 1252) GTEST_SKIP() << "code page " << ::GetACP();
    struct Case {
        std::u16string text;
        std::string bytes;
    };
    const Case cases[] = {
        {u"abc", "abc"},
        {u"\u00e9t\u00e9", "\xe9t\xe9"},
        {u"\u20ac", "\x80"},
        {u"\u4e2d", "?"},  // not in the code page
        {u"", ""},
        // ASCII first, then the code page from the first other character on
        {u"CT- caf\u00e9 \u20ac!", "CT- caf\xe9 \x80!"},
        {u"\u007f\u4e2dz", "\x7f?z"},
    };
    for (const auto& c : cases) {
        std::string out = "keep:";
        fs.Encode(c.text, out);
        EXPECT_EQ(out, "keep:" + c.bytes);
    }
    int n = files.Open(dir.U(L"ansi.txt"), OpenMode::Output);
    files.WriteLine(n, u"caf\u00e9");
    files.WriteLine(n, u"CT- ", u"plain");             // ASCII: copied as it is
    files.WriteLine(n, u"CT- ", u"caf\u00e9 \u20ac");  // encoded from the first other character
    files.WriteLine(n, u"\u00e9 ", u"x");
    files.Close(n);
    EXPECT_EQ(dir.Read(L"ansi.txt"), "caf\xe9\r\nCT- plain\r\nCT- caf\xe9 \x80\r\n\xe9 x\r\n");
}

TEST_F(Win32Files, FailuresCarryTheBasicNumber) {
    dir.MakeFolder(L"folder");
    struct Case {
        std::u16string path;
        int32_t number;
    };
    const Case cases[] = {
        {u"", 52},
        {dir.U(L"a") + std::u16string(1, u'\0') + u"b", 52},
        {dir.U(L"missing\\x.txt"), 76},
        {dir.U(L"folder"), 75},
        {dir.U(L"bad|name.txt"), 52},
    };
    for (const auto& c : cases)
        for (auto mode : {OpenMode::Output, OpenMode::Append})
            EXPECT_EQ(FailureNumber([&] { files.Open(c.path, mode); }), c.number)
                << std::string(c.path.begin(), c.path.end());
    EXPECT_EQ(files.OpenCount(), 0);
}

TEST_F(Win32Files, AHiddenOrSystemFileIsNotReplacedButCanBeAppendedTo) {
    for (DWORD attribute : {FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_SYSTEM}) {
        dir.Write(L"kept.txt", "old\r\n");
        ASSERT_TRUE(::SetFileAttributesW((dir / L"kept.txt").c_str(), attribute));
        EXPECT_EQ(FailureNumber([&] { files.Open(dir.U(L"kept.txt"), OpenMode::Output); }), 75) << attribute;
        EXPECT_EQ(dir.Read(L"kept.txt"), "old\r\n") << attribute;
        int n = files.Open(dir.U(L"kept.txt"), OpenMode::Append);
        files.WriteLine(n, u"new");
        files.Close(n);
        EXPECT_EQ(dir.Read(L"kept.txt"), "old\r\nnew\r\n") << attribute;
        ::SetFileAttributesW((dir / L"kept.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

// Windows refuses to write a read-only file, in either mode; Wine running as root would.
TEST_F(Win32Files, AReadOnlyFileIsRefusedAndKept) {
    for (auto mode : {OpenMode::Output, OpenMode::Append}) {
        dir.Write(L"readonly.txt", "keep\r\n", FILE_ATTRIBUTE_READONLY);
        EXPECT_EQ(FailureNumber([&] { files.Open(dir.U(L"readonly.txt"), mode); }), 75);
        EXPECT_EQ(dir.Read(L"readonly.txt"), "keep\r\n");
        ::SetFileAttributesW((dir / L"readonly.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    EXPECT_EQ(files.OpenCount(), 0);
}

// A name that opens a pipe instead of a disk file is refused, and nothing reaches the pipe.
TEST_F(Win32Files, APipeIsRefused) {
    const std::wstring name = L"\\\\.\\pipe\\torvane-files-" + std::to_wstring(::GetCurrentProcessId());
    const UniqueFileHandle server(::CreateNamedPipeW(name.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_NOWAIT,
                                                     PIPE_UNLIMITED_INSTANCES, 4096, 4096, 0, nullptr));
    ASSERT_TRUE(server) << ::GetLastError();
    // A path in the device namespace is refused by its name (52) before anything is opened; the
    // check of the opened handle's type stays behind it for whatever a name does not show.
    for (auto mode : {OpenMode::Output, OpenMode::Append})
        EXPECT_EQ(FailureNumber([&] { files.Open(std::u16string(name.begin(), name.end()), mode); }), 52);
    char buffer[16];
    DWORD got = 0;
    EXPECT_FALSE(::ReadFile(server.Get(), buffer, sizeof buffer, &got, nullptr) && got > 0);
    EXPECT_EQ(files.OpenCount(), 0);
}

// Every write lands at the file's end as it is then: a file opened for output while another
// number appends to it, and a file cut short by another program, lose no line and get no gap.
TEST_F(Win32Files, WritesGoToTheCurrentEndWhateverElseWritesOrCutsTheFile) {
    int a = files.Open(dir.U(L"shared.log"), OpenMode::Output);
    files.WriteLine(a, u"a1");
    int b = files.Open(dir.U(L"shared.log"), OpenMode::Output);  // overwritten while `a` is open
    files.WriteLine(b, u"b1");
    files.WriteLine(a, u"a2");
    files.WriteLine(b, u"b2");
    EXPECT_EQ(ReadShared(dir / L"shared.log"), "b1\r\na2\r\nb2\r\n");
    ASSERT_TRUE(UniqueFileHandle(::CreateFileW((dir / L"shared.log").c_str(), GENERIC_WRITE,
                                               FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, TRUNCATE_EXISTING, 0,
                                               nullptr)));  // cut to nothing, and closed
    files.WriteLine(a, u"a3");
    EXPECT_EQ(ReadShared(dir / L"shared.log"), "a3\r\n");
    files.Close(a);
    files.Close(b);
}

TEST_F(Win32Files, AFileHeldWithoutWriteSharingIsPermissionDenied) {
    const UniqueFileHandle held(::CreateFileW((dir / L"locked.txt").c_str(), GENERIC_READ | GENERIC_WRITE,
                                              FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr));
    ASSERT_TRUE(held);
    EXPECT_EQ(FailureNumber([&] { files.Open(dir.U(L"locked.txt"), OpenMode::Append); }), 70);
    EXPECT_EQ(FailureNumber([&] { files.Open(dir.U(L"locked.txt"), OpenMode::Output); }), 70);
}

TEST_F(Win32Files, ARelativeNameIsTakenFromTheCurrentFolderAtOpenTime) {
    wchar_t previous[MAX_PATH];
    ::GetCurrentDirectoryW(MAX_PATH, previous);
    ::SetCurrentDirectoryW(dir.path().c_str());
    auto& shared = torvane::platform::DefaultTextFiles();
    int n = shared.Open(u"Error.Log", OpenMode::Append);
    ::SetCurrentDirectoryW(previous);
    shared.WriteLine(n, u"line");
    shared.Close(n);
    EXPECT_EQ(dir.Read(L"Error.Log"), "line\r\n");
}

}  // namespace
