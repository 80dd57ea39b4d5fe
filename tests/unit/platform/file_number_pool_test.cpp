#include "platform/file_number_pool.h"

#include <gtest/gtest.h>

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
