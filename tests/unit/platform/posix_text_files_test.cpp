#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "common/failure.h"
#include "platform/file_number_pool.h"
#include "platform/posix/posix_file_system.h"
#include "platform/services.h"
#include "small_volume.h"
#include "support/failure_number.h"
#include "support/temp_folder.h"

using torvane::Failure;
using torvane::platform::FileNumberPool;
using torvane::platform::OpenMode;
using torvane::platform::posix::PosixFileSystem;
using torvane::testing::FailureNumber;
using torvane::testing::SmallVolume;
using torvane::testing::TempFolder;

namespace {

struct PosixFiles : ::testing::Test {
    TempFolder dir;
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
        {std::u16string(1, char16_t(0xD800)) + u"x", "\xef\xbf\xbdx"},  // lone high surrogate
        {u"x" + std::u16string(1, char16_t(0xDC00)), "x\xef\xbf\xbd"},  // lone low surrogate
        {std::u16string(2, char16_t(0xD83D)), "\xef\xbf\xbd\xef\xbf\xbd"},
        // ASCII first, then the rest from the first other character on
        {u"CT- caf\u00e9 ok", "CT- caf\xc3\xa9 ok"},
        {u"ab\U0001F600c",
         "ab\xf0\x9f\x98\x80"
         "c"},
        {u"ab" + std::u16string(1, char16_t(0xDC00)), "ab\xef\xbf\xbd"},
        {u"\u007f\u0080", "\x7f\xc2\x80"},
    };
    for (const auto& c : cases) {
        std::string out = "keep:";
        fs.Encode(c.text, out);
        EXPECT_EQ(out, "keep:" + c.bytes);  // appends
    }
    // Whole lines with a prefix: ASCII lines are copied without the encoder, the others encoded
    // from their first other character on, in the prefix or in the text.
    const int n = files.Open(dir.U("prefixed.txt"), OpenMode::Output);
    std::string expected;
    for (const auto& c : cases) {
        files.WriteLine(n, u"CT- ", c.text);
        files.WriteLine(n, u"\u00e9- ", c.text);
        expected += "CT- " + c.bytes + "\r\n\xc3\xa9- " + c.bytes + "\r\n";
    }
    files.WriteLine(n, u"VT- ", u"a somewhat longer line of plain ASCII text");
    files.WriteLine(n, u"VT- ", u"short");  // after a longer line
    expected += "VT- a somewhat longer line of plain ASCII text\r\nVT- short\r\n";
    files.Close(n);
    EXPECT_EQ(dir.Read("prefixed.txt"), expected);
}

TEST_F(PosixFiles, FailuresCarryTheBasicNumber) {
    dir.MakeFolder("folder");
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

TEST_F(PosixFiles, ANamedPipeOrADeviceIsRefusedAndNeverWaitedFor) {
    ASSERT_EQ(::mkfifo((dir.path() / "pipe").c_str(), 0600), 0);
    for (auto mode : {OpenMode::Output, OpenMode::Append})
        EXPECT_NE(FailureNumber([&] { files.Open(dir.U("pipe"), mode); }), 0);
    // With a reader the pipe opens at once, and is refused all the same: it is no text file.
    int reader = ::open((dir.path() / "pipe").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    for (auto mode : {OpenMode::Output, OpenMode::Append})
        EXPECT_EQ(FailureNumber([&] { files.Open(dir.U("pipe"), mode); }), 75);
    char buffer[16] = {};
    EXPECT_LE(::read(reader, buffer, sizeof buffer), 0);  // nothing was written into it
    ::close(reader);
    for (const char* device : {"/dev/null", "/dev/full"}) {
        if (::access(device, W_OK) != 0) continue;
        const std::u16string name(device, device + std::strlen(device));
        for (auto mode : {OpenMode::Output, OpenMode::Append})
            EXPECT_EQ(FailureNumber([&] { files.Open(name, mode); }), 75) << device;
    }
    EXPECT_EQ(files.OpenCount(), 0);
}

// A regular file without any write permission bit is read-only: refused also to root, whom the
// system would let write it, and left as it is.
TEST_F(PosixFiles, AFileThatNobodyMayWriteIsRefusedAndKept) {
    for (auto mode : {OpenMode::Output, OpenMode::Append}) {
        dir.Write("readonly.txt", "keep\r\n");
        ASSERT_EQ(::chmod((dir / "readonly.txt").c_str(), 0444), 0);
        EXPECT_EQ(FailureNumber([&] { files.Open(dir.U("readonly.txt"), mode); }), 75);
        EXPECT_EQ(dir.Read("readonly.txt"), "keep\r\n");
        ::chmod((dir / "readonly.txt").c_str(), 0644);
    }
    // A write permission bit for the group alone leaves the decision to the system.
    dir.Write("group.txt", "old\r\n");
    ASSERT_EQ(::chmod((dir / "group.txt").c_str(), 0464), 0);
    if (::geteuid() == 0) {
        int n = files.Open(dir.U("group.txt"), OpenMode::Append);
        files.WriteLine(n, u"new");
        files.Close(n);
        EXPECT_EQ(dir.Read("group.txt"), "old\r\nnew\r\n");
    }
    EXPECT_EQ(files.OpenCount(), 0);
}

// Every write lands at the file's end as it is then: a file opened for output while another
// number appends to it, and a file cut short by another program, lose no line and get no gap.
TEST_F(PosixFiles, WritesGoToTheCurrentEndWhateverElseWritesOrCutsTheFile) {
    int a = files.Open(dir.U("shared.log"), OpenMode::Output);
    files.WriteLine(a, u"a1");
    int b = files.Open(dir.U("shared.log"), OpenMode::Output);  // overwritten while `a` is open
    files.WriteLine(b, u"b1");
    files.WriteLine(a, u"a2");
    files.WriteLine(b, u"b2");
    EXPECT_EQ(dir.Read("shared.log"), "b1\r\na2\r\nb2\r\n");
    ASSERT_EQ(::truncate((dir / "shared.log").c_str(), 0), 0);  // log rotation by another program
    files.WriteLine(a, u"a3");
    EXPECT_EQ(dir.Read("shared.log"), "a3\r\n");
    files.Close(a);
    files.Close(b);
}

// Two processes appending to one file: each line is one write at the end, which the system
// makes atomic, so no line of either is lost or torn.
TEST_F(PosixFiles, TwoProcessesAppendingToOneFileKeepEveryLineWhole) {
    constexpr int kLines = 5000;
    auto write_lines = [&](char16_t who) {
        int n = files.Open(dir.U("two.log"), OpenMode::Append);
        for (int i = 0; i < kLines; ++i) {
            const std::string digits = std::to_string(i);
            files.WriteLine(n, std::u16string(1, who) + u"-" + std::u16string(digits.begin(), digits.end()));
        }
        files.Close(n);
    };
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        write_lines(u'c');
        ::_exit(0);
    }
    write_lines(u'p');
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string content = dir.Read("two.log");
    std::map<char, int> next{{'p', 0}, {'c', 0}};
    for (size_t at = 0; at < content.size();) {
        const size_t end = content.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << "a line without its end at " << at;
        const std::string line = content.substr(at, end - at);
        ASSERT_TRUE(line.size() > 2 && next.count(line[0]) && line[1] == '-') << line;
        ASSERT_EQ(line.substr(2), std::to_string(next[line[0]]++)) << "a line lost before " << line;
        at = end + 2;
    }
    EXPECT_EQ(next['p'], kLines);
    EXPECT_EQ(next['c'], kLines);
}

// A real full disk: a write cut short leaves a fragment that is ended before the next line,
// through the same number or through the next opening of the file.
TEST_F(PosixFiles, ALineCutByAFullDiskIsEndedBeforeTheNextLine) {
    SmallVolume volume(64 * 1024);
    if (!volume.mounted()) GTEST_SKIP() << volume.error();
    const TempFolder& disk = volume.dir();
    const std::string kept(4090, '.');  // the file's page has room for 6 more bytes
    disk.Write("trace.txt", kept);

    int n = files.Open(disk.U("trace.txt"), OpenMode::Append);
    volume.Fill();
    EXPECT_EQ(FailureNumber([&] { files.WriteLine(n, u"CT- first"); }), 61);  // "CT- fi" went out
    EXPECT_EQ(FailureNumber([&] { files.WriteLine(n, u"CT- lost"); }), 61);
    volume.Free();
    files.WriteLine(n, u"CT- next");
    EXPECT_EQ(disk.Read("trace.txt"), kept + "CT- fi\r\nCT- next\r\n");

    // A dump block cut inside its first line end, closed while the disk is still full.
    const std::string before = disk.Read("trace.txt");
    const size_t room = 4096 - before.size() % 4096;
    const std::vector<std::u16string> block = {std::u16string(room - 1, u'-'), u"Date/Time: now"};
    volume.Fill();
    EXPECT_EQ(files.WriteLines(n, block), 0u);  // the rule and its CR went out, nothing more
    files.Close(n);
    volume.Free();
    n = files.Open(disk.U("trace.txt"), OpenMode::Append);
    EXPECT_EQ(files.WriteLines(n, block), 2u);
    files.Close(n);
    const std::string rule(room - 1, '-');
    EXPECT_EQ(disk.Read("trace.txt"), before + rule + "\r\n" + rule + "\r\nDate/Time: now\r\n");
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
    // The rest of the block found no room; with the limit lifted, closing ends the fragment.
    EXPECT_EQ(dir.Read("small.log"), "one\r\ntwo\r\nth\r\n");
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
