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
    EXPECT_EQ(fs.writes, 2);
    EXPECT_EQ(fs.files[u"t"], "old\r\nCT- a\r\n\r\n");
    pool.Close(n);
    n = pool.Open(u"t", OpenMode::Output);
    EXPECT_EQ(fs.files[u"t"], "");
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
        {"the block write fails at once",
         [&](MemoryFileSystem& fs) { fs.fail_write = block; }, all, 4, 5},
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
         "one\r\n" "t" "t" "f", 1, 4},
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
