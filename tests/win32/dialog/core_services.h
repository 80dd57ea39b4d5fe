// The platform services a test gives the dialog of the core: the library's texts without a
// string-table resource in the test program, and a pending error of its own.
#pragma once
#include <map>
#include <optional>
#include <string>

#include "common/error_codes.h"
#include "platform/message_table.h"
#include "platform/pending_error.h"

namespace torvane::dialog_test {

// The library's texts, without a string-table resource in the test program.
class InlineMessages final : public platform::MessageTable {
public:
    std::optional<std::u16string> Load(int16_t id) override {
        static const std::map<int16_t, std::u16string> texts{
#define MESSAGE(id, text) {id, u"" text},
#include "common/message_texts.inc"
#undef MESSAGE
        };
        auto it = texts.find(id);
        if (it == texts.end()) return std::nullopt;
        return it->second;
    }
};

class LocalPendingError final : public platform::PendingError {
public:
    int32_t number = 0;
    std::u16string description;
    platform::PendingErrorSnapshot Save() override { return {number, description, nullptr}; }
    void Restore(const platform::PendingErrorSnapshot& s) override {
        number = s.number;
        description = s.description;
    }
    void Set(int32_t n, const std::u16string& d) override {
        number = n;
        description = d;
    }
};

}  // namespace torvane::dialog_test
