#include "platform/file_number_pool.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "support/fakes.h"

using torvane::Failure;
using torvane::platform::FileNumberPool;
using torvane::platform::OpenMode;
using torvane::testing::MemoryFileSystem;

TEST(FileNumberPool, NumbersRunFromOneAndAreReusedAfterClose) {
    MemoryFileSystem fs;
    FileNumberPool pool(fs);
    EXPECT_EQ(pool.Open(u"a", OpenMode::Output), 1);
    EXPECT_EQ(pool.Open(u"b", OpenMode::Output), 2);
    pool.Close(1);
    EXPECT_EQ(pool.Open(u"c", OpenMode::Output), 1);
    EXPECT_EQ(pool.OpenCount(), 2);
}

TEST(FileNumberPool, The256thOpenFailsAndLeavesTheOthersOpen) {
    MemoryFileSystem fs;
    FileNumberPool pool(fs);
    for (int i = 1; i <= FileNumberPool::kMaxFiles; ++i) ASSERT_EQ(pool.Open(u"f", OpenMode::Append), i);
    EXPECT_THROW(pool.Open(u"g", OpenMode::Append), Failure);
    EXPECT_EQ(pool.OpenCount(), FileNumberPool::kMaxFiles);
}

TEST(FileNumberPool, EachLineIsOneWriteEndedByCrLf) {
    MemoryFileSystem fs;
    fs.files[u"t"] = "old\r\n";
    FileNumberPool pool(fs);
    int n = pool.Open(u"t", OpenMode::Append);
    pool.WriteLine(n, u"CT- a");
    pool.WriteLine(n, u"");
    pool.WriteLine(n, u"VT- ", u"b");  // a prefix goes out in the same write
    EXPECT_EQ(fs.writes, 3);
    EXPECT_EQ(fs.files[u"t"], "old\r\nCT- a\r\n\r\nVT- b\r\n");
    pool.Close(n);
    n = pool.Open(u"t", OpenMode::Output);
    EXPECT_EQ(fs.files[u"t"], "");
}

// The reused line buffer keeps what a usual line needs, but not what one very long line took.
TEST(FileNumberPool, TheLineBufferIsGivenBackAfterAVeryLongLine) {
    MemoryFileSystem fs;
    FileNumberPool pool(fs);
    const int n = pool.Open(u"t", OpenMode::Output);
    pool.WriteLine(n, u"CT- ", std::u16string(200, u'a'));
    const size_t usual = pool.BufferBytes(n);
    EXPECT_GE(usual, 206u);
    pool.WriteLine(n, u"CT- ", u"short");
    EXPECT_EQ(pool.BufferBytes(n), usual);  // kept for the next lines
    pool.WriteLine(n, u"CT- ", std::u16string(1'000'000, u'b'));
    EXPECT_LE(pool.BufferBytes(n), FileNumberPool::kKeptBufferBytes);
    fs.fail_write = [](const std::string& bytes) { return bytes.size() > 100'000; };
    EXPECT_THROW(pool.WriteLine(n, u"CT- ", std::u16string(1'000'000, u'c')), Failure);
    EXPECT_LE(pool.BufferBytes(n), FileNumberPool::kKeptBufferBytes);  // also after a failed write
    EXPECT_EQ(fs.files[u"t"].size(), 206u + 11u + 1'000'006u);
}

TEST(FileNumberPool, BadNumbersAndFailedOpensAreClearFailures) {
    MemoryFileSystem fs;
    FileNumberPool pool(fs);
    for (int bad : {0, -1, 1, 256}) EXPECT_THROW(pool.WriteLine(bad, u"x"), Failure) << bad;
    EXPECT_THROW(pool.Open(u"", OpenMode::Output), Failure);
    EXPECT_EQ(pool.OpenCount(), 0);
    pool.Close(7);  // closing what is not open does nothing
}

TEST(FileNumberPool, ABlockOfLinesIsOneWriteAndAfterAFailureEachLineIsTriedByItself) {
    const std::vector<std::u16string> lines = {u"one", u"two", u"three", u"four"};
    const std::string all = "one\r\ntwo\r\nthree\r\nfour\r\n";
    auto block = [](const std::string& bytes) { return bytes.size() > 12; };  // only the whole block
    struct Case {
        const char* what;
        std::function<void(MemoryFileSystem&)> arrange;
        std::string content;
        size_t written;
        int writes;
    };
    const Case cases[] = {
        {"nothing fails", [](MemoryFileSystem&) {}, all, 4, 1},
        {"a line cannot be encoded",
         [](MemoryFileSystem& fs) { fs.fail_encode = [](std::u16string_view t) { return t == u"two"; }; },
         "one\r\nthree\r\nfour\r\n", 3, 1},
        {"the block write fails at once", [&](MemoryFileSystem& fs) { fs.fail_write = block; }, all, 4, 5},
        {"the disk fills up inside the third line",
         [&](MemoryFileSystem& fs) {
             fs.cut_write = [&](const std::string& b) { return block(b) ? std::optional<size_t>(12) : std::nullopt; };
         },
         all, 4, 3},
        {"the disk fills up right after a line end",
         [&](MemoryFileSystem& fs) {
             fs.cut_write = [&](const std::string& b) { return block(b) ? std::optional<size_t>(10) : std::nullopt; };
         },
         all, 4, 3},
        {"the disk stays full",
         [&](MemoryFileSystem& fs) {
             fs.cut_write = [&](const std::string& b) { return std::optional<size_t>(block(b) ? 5 : 1); };
         },
         "one\r\n"
         "t\r\n",
         1, 4},  // the cut line is ended; the line end itself was cut too
    };
    for (const auto& c : cases) {
        MemoryFileSystem fs;
        fs.files[u"log"] = "old\r\n";
        FileNumberPool pool(fs);
        int n = pool.Open(u"log", OpenMode::Append);
        c.arrange(fs);
        EXPECT_EQ(pool.WriteLines(n, lines), c.written) << c.what;
        EXPECT_EQ(fs.files[u"log"], "old\r\n" + c.content) << c.what;
        EXPECT_EQ(fs.writes, c.writes) << c.what;
        pool.Close(n);
    }
}

TEST(FileNumberPool, WritingNoLinesOrToANumberNotOpen) {
    MemoryFileSystem fs;
    FileNumberPool pool(fs);
    const std::vector<std::u16string> lines = {u"x"};
    for (int bad : {0, 1, 256}) EXPECT_THROW(pool.WriteLines(bad, lines), Failure) << bad;
    int n = pool.Open(u"log", OpenMode::Output);
    EXPECT_EQ(pool.WriteLines(n, {}), 0u);
    EXPECT_EQ(fs.writes, 0);
    const std::vector<std::u16string> empty_lines = {u"", u""};
    EXPECT_EQ(pool.WriteLines(n, empty_lines), 2u);
    EXPECT_EQ(fs.files[u"log"], "\r\n\r\n");
}

// A volume that takes only `space` more bytes: a line cut short stays as a fragment, which the
// next bytes to reach that file, through any number, end first; every later line is whole.
TEST(FileNumberPool, ALineCutShortIsEndedBeforeAnythingElseReachesTheFile) {
    struct Env {
        MemoryFileSystem fs;
        FileNumberPool pool{fs};
        int n = 0;
        void Fill(size_t space) { fs.space = space; }
        void Free() { fs.space.reset(); }
        void Line(const std::u16string& text, int number = 0) {
            try {
                pool.WriteLine(number ? number : n, text);
            } catch (const Failure&) {}
        }
    };
    struct Case {
        const char* what;
        std::function<void(Env&)> steps;
        std::string content;
    };
    const std::vector<std::u16string> block = {u"----", u"Date", u" 1) x"};
    const Case cases[] = {
        {"the next line of the same number",
         [](Env& e) {
             e.Fill(6);
             e.Line(u"CT- first");
             e.Free();
             e.Line(u"CT- next");
         },
         "CT- fi\r\nCT- next\r\n"},
        {"lines the full disk takes nothing of are lost, the fragment is ended once",
         [](Env& e) {
             e.Fill(6);
             e.Line(u"CT- first");
             e.Line(u"CT- lost");
             e.Line(u"CT- lost");
             e.Free();
             e.Line(u"CT- next");
         },
         "CT- fi\r\nCT- next\r\n"},
        {"a fragment that ends in CR gets only the LF",
         [](Env& e) {
             e.Fill(10);
             e.Line(u"CT- first");
             e.Free();
             e.Line(u"CT- next");
         },
         "CT- first\r\nCT- next\r\n"},
        {"the line end is cut again: the rest of it comes with the next line",
         [](Env& e) {
             e.Fill(6);
             e.Line(u"CT- first");
             e.Fill(1);
             e.Line(u"CT- lost");
             e.Free();
             e.Line(u"CT- next");
         },
         "CT- fi\r\nCT- next\r\n"},
        {"another number on the same file",
         [&](Env& e) {
             e.Fill(6);
             e.Line(u"CT- first");
             e.Free();
             int other = e.pool.Open(u"log", OpenMode::Append);
             e.pool.WriteLines(other, block);
             e.pool.Close(other);
             e.Line(u"CT- next");
         },
         "CT- fi\r\n----\r\nDate\r\n 1) x\r\nCT- next\r\n"},
        {"a file elsewhere with the same volume and index gets nothing of it",
         [&](Env& e) {
             e.Fill(6);
             e.Line(u"CT- first");
             e.Free();
             e.fs.files[u"other"] = "CT- fi";  // as long as the fragment's file, too
             int other = e.pool.Open(u"other", OpenMode::Append);
             e.pool.WriteLines(other, block);
             e.pool.Close(other);
             EXPECT_EQ(e.fs.files[u"other"], "CT- fi----\r\nDate\r\n 1) x\r\n");
             e.Line(u"CT- next");
         },
         "CT- fi\r\nCT- next\r\n"},
        {"closing with space again ends the fragment at once",
         [](Env& e) {
             e.Fill(6);
             e.Line(u"CT- first");
             e.Free();
             e.pool.Close(e.n);
         },
         "CT- fi\r\n"},
        {"closed while the disk is full: the next opening ends it",
         [&](Env& e) {
             e.Fill(6);
             e.Line(u"CT- first");
             e.pool.Close(e.n);
             e.Free();
             e.n = e.pool.Open(u"log", OpenMode::Append);
             e.pool.WriteLines(e.n, block);
         },
         "CT- fi\r\n----\r\nDate\r\n 1) x\r\n"},
        {"a block cut mid-line whose rest cannot be written, then a line",
         [&](Env& e) {
             e.Fill(7);
             e.pool.WriteLines(e.n, block);
             e.Free();
             e.Line(u"CT- next");
         },
         "----\r\nD\r\nCT- next\r\n"},
        {"a block cut mid-line whose rest still fits",
         [&](Env& e) {
             e.fs.cut_write = [](const std::string& b) {
                 return b.size() > 8 ? std::optional<size_t>(7) : std::nullopt;
             };
             e.pool.WriteLines(e.n, block);
             e.fs.cut_write = nullptr;
             e.Line(u"CT- next");
         },
         "----\r\nDate\r\n 1) x\r\nCT- next\r\n"},
        {"a line after a fragment that another program removed starts the file",
         [](Env& e) {
             e.Fill(6);
             e.Line(u"CT- first");
             e.Free();
             e.fs.files[u"log"].clear();
             e.Line(u"CT- next");
         },
         "CT- next\r\n"},
        {"a file opened for output again has no fragment to end",
         [](Env& e) {
             e.Fill(6);
             e.Line(u"CT- first");
             e.pool.Close(e.n);
             e.Free();
             e.n = e.pool.Open(u"log", OpenMode::Output);
             e.Line(u"CT- next");
         },
         "CT- next\r\n"},
    };
    for (const auto& c : cases) {
        Env e;
        e.n = e.pool.Open(u"log", OpenMode::Output);
        c.steps(e);
        EXPECT_EQ(e.fs.files[u"log"], c.content) << c.what;
    }
}
