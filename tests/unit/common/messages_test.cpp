#include "errors/message_lookup.h"

#include <gtest/gtest.h>

#include <map>

#include "common/error_codes.h"
#include "platform/services.h"

using namespace torvane;

namespace {

struct CodeCase {
    int32_t code;
    std::optional<int16_t> id;
};

TEST(MessageIdFromCode, MapsCodesAndRejectsWhatLeavesTheRanges) {
    const CodeCase cases[] = {
        {ERR_None, 1},
        {ERR_InvalidPath_s, 100},
        {ERR_Shutdown, 999},
        {kErrorCodeBase, 0},
        {kErrorCodeBase + 2, 2},
        {kErrorCodeBase - 1, -1},
        {kErrorCodeBase + 32767, 32767},         // largest id
        {kErrorCodeBase - 32768, -32768},        // smallest id
        {kErrorCodeBase + 32768, std::nullopt},  // one past the 16-bit range
        {kErrorCodeBase - 32769, std::nullopt},
        {0, std::nullopt},
        {53, std::nullopt},         // positive codes are far from the base
        {INT32_MAX, std::nullopt},  // the first subtraction overflows
        {INT32_MIN, std::nullopt},
        {static_cast<int32_t>(0x80040000), -512},  // the object-defined base itself
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MessageIdFromCode(c.code), c.id) << std::hex << c.code;
    }
}

// A table that records the ids it is asked for.
class RecordingTable final : public platform::MessageTable {
public:
    std::map<int16_t, std::u16string> texts;
    int loads = 0;
    std::optional<std::u16string> Load(int16_t id) override {
        ++loads;
        auto it = texts.find(id);
        if (it == texts.end()) return std::nullopt;
        return it->second;
    }
};

TEST(LookupMessage, EveryErrorCodeReachesItsOwnTextInTheLibraryTable) {
    struct Expected {
        int32_t code;
        const char16_t* text;
    };
    const Expected expected[] = {
        {ERR_None, u"No Error was recorded"},
        {ERR_InvalidPath_s, u"Invalid Path %s was specified."},
        {ERR_FileNotFound_s, u"File %s was not found."},
        {ERR_CannotReadFile_s, u"Unable to read file: %s."},
        {ERR_CannotReadCdRom, u"The current CD-ROM cannot be read."},
        {ERR_Print_s, u"Printer Error!  Check the printer and try again. Or see the network Administrator."},
        {ERR_System_s, u"A system error was encountered:  %s"},
        {ERR_Shutdown, u"Process must shutdown!"},
    };
    auto& table = platform::DefaultMessageTable();
    for (const auto& e : expected) EXPECT_EQ(LookupMessage(table, e.code), std::u16string(e.text)) << e.code;
    for (int32_t missing : {kErrorCodeBase + 2, kErrorCodeBase, 0, 1, 53, INT32_MAX, INT32_MIN, kErrorCodeBase - 1})
        EXPECT_EQ(LookupMessage(table, missing), std::nullopt) << missing;
}

TEST(LookupMessage, CodesWithoutAnIdNeverReachTheTable) {
    RecordingTable table;
    table.texts[-32768] = u"lowest";
    EXPECT_EQ(LookupMessage(table, kErrorCodeBase - 32768), u"lowest");
    EXPECT_EQ(table.loads, 1);
    EXPECT_EQ(LookupMessage(table, kErrorCodeBase - 32769), std::nullopt);
    EXPECT_EQ(LookupMessage(table, INT32_MAX), std::nullopt);
    EXPECT_EQ(table.loads, 1);
}

}  // namespace
