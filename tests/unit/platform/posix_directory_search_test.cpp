/*
 * Tests the wildcard matcher and the directory search built for POSIX. The matcher tests pass
 * patterns and names straight to WildcardMatch, while the others go through DefaultDirectorySearch
 * and a real temporary folder that the PosixSearch fixture fills. A search returns the bare file
 * name without its folder, an empty text when nothing fits, and throws Failure for a name the
 * system cannot take.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "common/failure.h"
#include "platform/posix/wildcard_match.h"
#include "platform/services.h"
#include "support/temp_folder.h"

using torvane::Failure;
using torvane::platform::DefaultDirectorySearch;
using torvane::platform::posix::WildcardMatch;
using torvane::testing::TempFolder;

namespace {

TEST(WildcardMatch, StarAndQuestionMark) {
    struct Case {
        // UTF-32 holds each code point in one unit, so a ? takes U+1F600 in a single step.
        std::u32string_view pattern, name;
        bool match;
    };
    // In *ab against aab, a fits the first letter but b then meets the second a. The star has to
    // cover one letter and the match start again behind it.
    const Case cases[] = {
        {U"*", U"a", true},           {U"*", U"", true},
        {U"a", U"a", true},           {U"a", U"A", false},  // case-sensitive
        {U"a", U"ab", false},         {U"?", U"", false},
        {U"?", U"\U0001F600", true},  // one character, whatever its size
        {U"a?c", U"abc", true},       {U"a?c", U"ac", false},
        {U"*.txt", U"log.txt", true}, {U"*.txt", U"log.txt.bak", false},
        {U"*.txt", U".txt", true},    {U"a*b*c", U"axxbyyc", true},
        {U"a*b*c", U"axxbyy", false}, {U"*a*", U"bab", true},
        {U"**?", U"x", true},         {U"log*", U"log", true},
        {U"*ab", U"aab", true},  // the star must give back what it took
        {U"**?", U"**", true},   // a * of the pattern is a run even where the name holds a *
        {U"*x", U"*ax", true},        {U"a*", U"*", false},
    };
    // The message narrows the pattern unit by unit, which keeps it readable because the patterns
    // are ASCII. Names may not be, so only their length is shown.
    for (const auto& c : cases)
        EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match)
            << std::string(c.pattern.begin(), c.pattern.end()) << " / " << c.name.size();
}

TEST(WildcardMatch, ManyStarsAgainstALongNameFinishQuickly) {
    std::u32string pattern;
    // The pattern ends in a b that the name lacks, so every attempt fails. Retrying every star
    // would multiply the possible splits; going back to the latest star alone is enough and bounds
    // the work by about 101 times 5000 steps.
    for (int i = 0; i < 50; ++i) pattern += U"*a";
    pattern += U"b";
    std::u32string name(5000, U'a');
    EXPECT_FALSE(WildcardMatch(pattern, name));  // quadratic at worst, not exponential
}

struct PosixSearch : ::testing::Test {
    TempFolder dir;
    PosixSearch() {
        // Only the names matter: folder.txt shares its extension with report.txt, and each link
        // has an extension of its own so that a pattern can single it out.
        dir.Write("report.txt", "r");
        dir.Write("notes.md", "n");
        dir.Write(".hidden.txt", "h");
        dir.MakeFolder("folder.txt");
        dir.MakeFolder("sub");
        dir.Write("sub/inner.log", "i");
        std::filesystem::create_symlink(dir / "report.txt", dir / "link.dat");
        std::filesystem::create_symlink(dir / "sub", dir / "dirlink.bin");
    }
    std::u16string Find(const std::string& pattern) { return DefaultDirectorySearch().FindFirstFile(dir.U(pattern)); }
};

TEST_F(PosixSearch, FindsOrdinaryFilesByNameOrPattern) {
    struct Case {
        std::string pattern;
        std::u16string found;
    };
    // Each pattern fits at most one visible file, so the expected name does not depend on the
    // order in which the folder is read.
    const Case cases[] = {
        {"report.txt", u"report.txt"},
        {"rep*", u"report.txt"},
        {"*.md", u"notes.md"},
        {"n?tes.md", u"notes.md"},
        {"sub/inner.log", u"inner.log"},
        {"sub/*", u"inner.log"},
        {"link.dat", u"link.dat"},  // a link to a file is a file
        {"*.dat", u"link.dat"},
        {"Report.txt", u""},  // case-sensitive
        {"missing.txt", u""},
        {"*.none", u""},
        {"folder.txt", u""},  // folders never match
        {"sub", u""},
        {"dirlink.bin", u""},
        {"*.bin", u""},
        {"sub/", u""},
        {".hidden.txt", u""},  // a leading dot marks a hidden file
        {".hid*", u""},
        {"*hidden.txt", u""},
        {"missing/*.txt", u""},  // a missing folder has no files
        {"report.txt/x", u""},   // nor has a file taken as a folder
    };
    for (const auto& c : cases) EXPECT_EQ(Find(c.pattern), c.found) << c.pattern;
}

TEST_F(PosixSearch, APatternOfTheWholeFolderFindsTheOneFileInIt) {
    EXPECT_EQ(Find("*.txt"), u"report.txt");  // not the folder folder.txt nor .hidden.txt
}

TEST_F(PosixSearch, ARelativeNameIsTakenFromTheCurrentFolder) {
    auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    std::u16string exact = DefaultDirectorySearch().FindFirstFile(u"report.txt");
    std::u16string pattern = DefaultDirectorySearch().FindFirstFile(u"*.md");
    std::u16string nested = DefaultDirectorySearch().FindFirstFile(u"sub/*.log");
    // The current folder belongs to the whole process, so it is put back before the results are
    // checked and later tests do not inherit it.
    std::filesystem::current_path(previous);
    EXPECT_EQ(exact, u"report.txt");
    EXPECT_EQ(pattern, u"notes.md");
    EXPECT_EQ(nested, u"inner.log");
}

TEST_F(PosixSearch, NamesTheSystemRejectsAreFailures) {
    // A C string would end at the NUL and so find report.txt. A part of 300 characters exceeds the
    // usual limit of 255 bytes, which is a failure even for a folder before a pattern, unlike a
    // folder that is merely missing.
    const std::u16string bad[] = {
        u"",
        dir.U("report.txt") + std::u16string(1, u'\0'),
        dir.U(std::string(300, 'x')),
        dir.U(std::string(300, 'x') + "/*.txt"),
    };
    for (const auto& name : bad) EXPECT_THROW(DefaultDirectorySearch().FindFirstFile(name), Failure) << name.size();
}

TEST_F(PosixSearch, NonAsciiNamesAreMatchedByCharacter) {
    // Each accented letter is two bytes on disk, so matching by bytes would need two ? for it.
    dir.Write("r\xc3\xa9sum\xc3\xa9.txt", "x");
    EXPECT_EQ(Find("r?sum?.txt"), u"r\u00e9sum\u00e9.txt");
    EXPECT_EQ(DefaultDirectorySearch().FindFirstFile(dir.U("") + u"r\u00e9sum\u00e9.txt"), u"r\u00e9sum\u00e9.txt");
}

}  // namespace
