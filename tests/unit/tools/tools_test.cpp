#include "tools/tools.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "support/temp_folder.h"
#include "support/fake_platform.h"

using torvane::Failure;
using torvane::RuntimeError;
using torvane::tools::Tools;

namespace {

// A search whose answer the test chooses; it counts how often it is asked.
class ScriptedSearch final : public torvane::platform::DirectorySearch {
public:
    std::function<std::u16string(const std::u16string&)> answer;
    int calls = 0;
    std::u16string FindFirstFile(const std::u16string& pattern) override {
        ++calls;
        return answer(pattern);
    }
};

struct ToolsFixture : ::testing::Test {
    ScriptedSearch search;
    torvane::testing::FakePlatform services;
    Tools tools{services};
    ToolsFixture() { services.directories = search; }
};

TEST_F(ToolsFixture, FileExistOfTheEmptyNameAsksNoSearch) {
    search.answer = [](const std::u16string&) -> std::u16string { return u"x"; };
    EXPECT_FALSE(tools.FileExist(u""));
    EXPECT_EQ(search.calls, 0);
}

TEST_F(ToolsFixture, FileExistIsTrueExactlyWhenTheSearchNamesAFile) {
    std::u16string asked;
    search.answer = [&](const std::u16string& p) {
        asked = p;
        return std::u16string(u"a.txt");
    };
    EXPECT_TRUE(tools.FileExist(u"C:\\data\\*.txt"));
    EXPECT_EQ(asked, u"C:\\data\\*.txt");  // passed on unchanged
    search.answer = [](const std::u16string&) { return std::u16string(); };
    EXPECT_FALSE(tools.FileExist(u"missing.txt"));
}

TEST_F(ToolsFixture, FileExistTurnsEveryFailureOfTheSearchIntoFalse) {
    const std::function<std::u16string(const std::u16string&)> failures[] = {
        [](const std::u16string&) -> std::u16string { throw Failure(RuntimeError::BadFileNameOrNumber); },
        [](const std::u16string&) -> std::u16string { throw Failure(RuntimeError::DiskNotReady); },
        [](const std::u16string&) -> std::u16string { throw std::bad_alloc(); },
    };
    for (const auto& fail : failures) {
        search.answer = fail;
        bool result = true;
        EXPECT_NO_THROW(result = tools.FileExist(u"a<b"));
        EXPECT_FALSE(result);
    }
}

// The same questions asked of the real file system of this platform.
TEST(FileExistOnDisk, FindsOrdinaryFilesOnlyAndNeverFails) {
    torvane::testing::TempFolder dir;
    dir.Write("present.txt", "x");
    dir.Write(".hidden", "h");  // a leading dot is this platform's hidden file
    dir.MakeFolder("folder");
    dir.MakeFolder("folder.txt");
    const std::pair<std::u16string, bool> cases[] = {
        {dir.U("present.txt"), true},
        {dir.U("*.txt"), true},  // folder.txt is a folder and does not count
        {dir.U("pres?nt.*"), true},
        {dir.U("missing.txt"), false},
        {dir.U("*.none"), false},
        {dir.U("folder"), false},
        {dir.U(".hidden"), false},
        {dir.U("missing-folder/present.txt"), false},
        {dir.U("present.txt/inside"), false},    // a file used as a folder
        {dir.U(std::string(5000, 'n')), false},  // a name the system rejects
        {u"", false},
    };
    auto* pending = &torvane::platform::DefaultServices().pending_error();
    Tools tools(torvane::platform::DefaultServices());
    for (const auto& [name, exists] : cases) {
        EXPECT_EQ(tools.FileExist(name), exists) << name.size();
        EXPECT_EQ(pending->Save().number, 0);
    }
}

struct BinCase {
    std::u16string text;
    int32_t value;
};

std::u16string Repeat(char16_t c, size_t n) { return std::u16string(n, c); }

TEST(ConvertBin2Dec, ReadsTheDigitsFromTheRight) {
    const BinCase cases[] = {
        {u"", 0},
        {u"0", 0},
        {u"1", 1},
        {u"10", 2},
        {u"101", 5},
        {u"0101", 5},
        {u"0000000000101", 5},
        {u"11111111", 255},
        {u"1" + Repeat(u'0', 30), 1 << 30},
        {Repeat(u'1', 31), 2147483647},
        {Repeat(u'1', 32), 2147483647},  // the 32nd digit is ignored
        {Repeat(u'1', 64), 2147483647},
        {u"1" + Repeat(u'0', 31), 0},         // a 1 of weight 2^31 adds nothing
        {u"1" + Repeat(u'0', 31) + u"1", 1},  // 33 characters
        {u"10" + Repeat(u'1', 31), 2147483647},
    };
    for (const auto& c : cases) EXPECT_EQ(Tools::ConvertBin2Dec(c.text), c.value) << c.text.size();
}

TEST(ConvertBin2Dec, AnyOtherCharacterAnywhereGivesZero) {
    const std::u16string cases[] = {
        u"10a1",
        u" 101",
        u"101 ",
        u"2",
        u"-1",
        u"+1",
        u"1.0",
        u"x",
        u"\uFF11",    // full-width digit one
        u"10\uFF10",  // full-width digit zero
        std::u16string(u"1\0"
                       u"1",
                       3),  // an embedded NUL
        Repeat(u'1', 40) + u"b",
        u"b" + Repeat(u'1', 40),
    };
    for (const auto& c : cases) EXPECT_EQ(Tools::ConvertBin2Dec(c), 0) << c.size();
}

TEST(ConvertBin2Dec, StringsLongerThan32767CharactersAreReadTheSameWay) {
    EXPECT_EQ(Tools::ConvertBin2Dec(Repeat(u'0', 40000) + u"101"), 5);
    EXPECT_EQ(Tools::ConvertBin2Dec(Repeat(u'1', 70000)), 2147483647);
    EXPECT_EQ(Tools::ConvertBin2Dec(u"x" + Repeat(u'0', 40000) + u"1"), 0);
    EXPECT_EQ(Tools::ConvertBin2Dec(Repeat(u'0', 32767) + u"1"), 1);  // one past the 16-bit limit
}

}  // namespace
