// The library's message table on POSIX, compiled in from the same list as the resource.
#include <iterator>

#include "platform/message_table.h"
#include "platform/services.h"

namespace torvane::platform {

namespace {
struct Message {
    int16_t id;
    const char16_t* text;
};

constexpr Message kMessages[] = {
#define MESSAGE(id, text) {id, u"" text},
#include "common/message_texts.inc"
#undef MESSAGE
};

class CompiledMessageTable final : public MessageTable {
public:
    std::optional<std::u16string> Load(int16_t id) override {
        for (const Message& m : kMessages)
            if (m.id == id) return std::u16string(m.text);
        return std::nullopt;
    }
};
}  // namespace

MessageTable& DefaultMessageTable() {
    static CompiledMessageTable table;
    return table;
}

}  // namespace torvane::platform
