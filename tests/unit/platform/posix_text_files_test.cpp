#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <vector>

#include "common/failure.h"
#include "platform/file_number_pool.h"
#include "platform/posix/posix_file_system.h"
#include "platform/services.h"
#include "temp_dir.h"

using torvane::Failure;
using torvane::platform::FileNumberPool;
using torvane::platform::OpenMode;
using torvane::platform::posix::PosixFileSystem;
using torvane::testing::TempDir;

namespace {

int FailureNumber(const std::function<void()>& step) {
    try {
        step();
    } catch (const Failure& f) {
        EXPECT_FALSE(f.description().empty());
        return f.number();
    }
    return 0;
}

struct PosixFiles : ::testing::Test {
    TempDir dir;
    PosixFileSystem fs;
    FileNumberPool files{fs};
};

TEST_F(PosixFiles, OutputTruncatesAppendKeepsAndEveryLineEndsWithCrLf) {
    dir.Write("log.txt", "old\r\n");
    int n = files.Open(dir.U("log.txt"), OpenMode::Append);
    files.WriteLine(n, u"first");
    files.WriteLine(n, u"");
    EXPECT_EQ(dir.Read("log.txt"), "old\r\nfirst\r\n\r\n");  // written through, before Close
    files.Close(n);

    n = files.Open(dir.U("log.txt"), OpenMode::Output);
    EXPECT_EQ(dir.Read("log.txt"), "");
    files.WriteLine(n, u"new");
    files.Close(n);
    EXPECT_EQ(dir.Read("log.txt"), "new\r\n");
}

TEST_F(PosixFiles, BothModesCreateAMissingFile) {
    for (auto mode : {OpenMode::Output, OpenMode::Append}) {
        std::string name = mode == OpenMode::Output ? "out.txt" : "app.txt";
        int n = files.Open(dir.U(name), mode);
        files.WriteLine(n, u"x");
        files.Close(n);
        EXPECT_EQ(dir.Read(name), "x\r\n");
    }
}

TEST_F(PosixFiles, TwoAppendersOfOneFileNeverOverwriteEachOther) {
    int a = files.Open(dir.U("shared.log"), OpenMode::Append);
    int b = files.Open(dir.U("shared.log"), OpenMode::Append);
    files.WriteLine(a, u"a1");
    files.WriteLine(b, u"b1");
    files.WriteLine(a, u"a2");
    files.Close(a);
    files.Close(b);
    EXPECT_EQ(dir.Read("shared.log"), "a1\r\nb1\r\na2\r\n");
}

TEST_F(PosixFiles, TextIsWrittenAsUtf8WithUnpairedSurrogatesReplaced) {
    struct Case {
        std::u16string text;
        std::string bytes;
    };
    const Case cases[] = {
        {u"abc", "abc"},
        {u"\u00e9", "\xc3\xa9"},
        {u"\u20ac", "\xe2\x82\xac"},
        {u"\U0001F600", "\xf0\x9f\x98\x80"},
        {std::u16string(1, char16_t(0xD800)) + u"x", "\xef\xbf\xbdx"},   // lone high surrogate
        {u"x" + std::u16string(1, char16_t(0xDC00)), "x\xef\xbf\xbd"},   // lone low surrogate
        {std::u16string(2, char16_t(0xD83D)), "\xef\xbf\xbd\xef\xbf\xbd"},
    };
    for (const auto& c : cases) {
        std::string out = "keep:";
        fs.Encode(c.text, out);
        EXPECT_EQ(out, "keep:" + c.bytes);  // appends
    }
}

TEST_F(PosixFiles, FailuresCarryTheBasicNumber) {
    dir.MakeDir("folder");
    struct Case {
        std::u16string path;
        int32_t number;
    };
    const Case cases[] = {
        {u"", 52},
        {dir.U("a") + std::u16string(1, u'\0') + u"b", 52},  // would otherwise name another file
        {dir.U("missing/x.txt"), 76},
        {dir.U("folder"), 75},
        {dir.U(std::string(300, 'n')), 52},
    };
    for (const auto& c : cases)
        for (auto mode : {OpenMode::Output, OpenMode::Append})
            EXPECT_EQ(FailureNumber([&] { files.Open(c.path, mode); }), c.number) << c.path.size();
    EXPECT_EQ(files.OpenCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "a"));
}

TEST_F(PosixFiles, ADotFileIsNotReplacedButCanBeAppendedTo) {
    dir.Write(".kept", "old\r\n");
    EXPECT_EQ(FailureNumber([&] { files.Open(dir.U(".kept"), OpenMode::Output); }), 75);
    EXPECT_EQ(dir.Read(".kept"), "old\r\n");
    int n = files.Open(dir.U(".kept"), OpenMode::Append);
    files.WriteLine(n, u"new");
    files.Close(n);
    EXPECT_EQ(dir.Read(".kept"), "old\r\nnew\r\n");
    n = files.Open(dir.U(".new"), OpenMode::Output);  // a new dot file is created as usual
    files.Close(n);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / ".new"));
}

TEST_F(PosixFiles, ANamedPipeWithoutAReaderFailsInsteadOfWaiting) {
    ASSERT_EQ(::mkfifo((dir.path() / "pipe").c_str(), 0600), 0);
    for (auto mode : {OpenMode::Output, OpenMode::Append})
        EXPECT_NE(FailureNumber([&] { files.Open(dir.U("pipe"), mode); }), 0);
    EXPECT_EQ(files.OpenCount(), 0);
    // With a reader the pipe is written as a file, and writes wait as they normally do.
    int reader = ::open((dir.path() / "pipe").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    int n = files.Open(dir.U("pipe"), OpenMode::Append);
    files.WriteLine(n, u"through");
    files.Close(n);
    char buffer[16] = {};
    EXPECT_EQ(::read(reader, buffer, sizeof buffer), 9);
    EXPECT_EQ(std::string(buffer, 9), "through\r\n");
    ::close(reader);
}

TEST_F(PosixFiles, AWriteThatCannotReachTheDiskFails) {
    if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    int n = files.Open(u"/dev/full", OpenMode::Append);
    EXPECT_EQ(FailureNumber([&] { files.WriteLine(n, u"x"); }), 61);
    const std::vector<std::u16string> lines = {u"x", u"y"};
    EXPECT_EQ(files.WriteLines(n, lines), 0u);
    files.Close(n);
}

TEST_F(PosixFiles, ABlockOfLinesIsInTheFileWhenTheCallReturns) {
    dir.Write("Error.Log", "old\r\n");
    int n = files.Open(dir.U("Error.Log"), OpenMode::Append);
    const std::vector<std::u16string> lines = {u"----", u"\r\nBegin Dump:\r\n", u" 1) a.b -- 53 = File not found"};
    EXPECT_EQ(files.WriteLines(n, lines), 3u);
    EXPECT_EQ(dir.Read("Error.Log"), "old\r\n----\r\n\r\nBegin Dump:\r\n\r\n 1) a.b -- 53 = File not found\r\n");
    files.Close(n);
}

// A file-size limit makes the system take only part of a write, as a full disk does.
TEST_F(PosixFiles, ABlockCutShortByTheSystemKeepsTheLinesBeforeTheCut) {
    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    auto* previous_handler = ::signal(SIGXFSZ, SIG_IGN);
    int n = files.Open(dir.U("small.log"), OpenMode::Output);
    rlimit small = previous;
    small.rlim_cur = 12;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::vector<std::u16string> lines = {u"one", u"two", u"three", u"four"};
    size_t written = 0;
    EXPECT_NO_THROW(written = files.WriteLines(n, lines));
    ::setrlimit(RLIMIT_FSIZE, &previous);
    ::signal(SIGXFSZ, previous_handler);
    files.Close(n);
    EXPECT_EQ(written, 2u);
    EXPECT_EQ(dir.Read("small.log"), "one\r\ntwo\r\nth");
}

TEST_F(PosixFiles, ARelativeNameIsTakenFromTheCurrentFolderAtOpenTime) {
    auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    int n = torvane::platform::DefaultTextFiles().Open(u"Error.Log", OpenMode::Append);
    std::filesystem::current_path(previous);
    torvane::platform::DefaultTextFiles().WriteLine(n, u"line");
    torvane::platform::DefaultTextFiles().Close(n);
    EXPECT_EQ(dir.Read("Error.Log"), "line\r\n");
}

TEST_F(PosixFiles, DescriptorsAreNotInheritedByChildPrograms) {
    int n = files.Open(dir.U("cloexec.txt"), OpenMode::Output);
    // The newest descriptor of this process is the one just opened.
    bool found = false;
    for (int fd = 3; fd < 1024; ++fd) {
        int flags = ::fcntl(fd, F_GETFD);
        if (flags < 0) continue;
        char link[4096];
        std::string proc = "/proc/self/fd/" + std::to_string(fd);
        ssize_t len = ::readlink(proc.c_str(), link, sizeof link - 1);
        if (len > 0 && std::string(link, static_cast<size_t>(len)) == dir / "cloexec.txt") {
            EXPECT_TRUE(flags & FD_CLOEXEC);
            found = true;
        }
    }
    EXPECT_TRUE(found);
    files.Close(n);
}

}  // namespace
