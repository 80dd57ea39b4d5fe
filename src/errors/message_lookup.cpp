#include "errors/message_lookup.h"

#include <limits>

namespace torvane {

namespace {
constexpr int32_t kObjectDefinedBase = static_cast<int32_t>(0x80040000);
constexpr int32_t kFirstLibraryOffset = 512;
}  // namespace

std::optional<int16_t> MessageIdFromCode(int32_t code) {
    int32_t id;
    if (__builtin_sub_overflow(code, kObjectDefinedBase, &id)) return std::nullopt;
    if (__builtin_sub_overflow(id, kFirstLibraryOffset, &id)) return std::nullopt;
    if (id < std::numeric_limits<int16_t>::min() || id > std::numeric_limits<int16_t>::max()) return std::nullopt;
    return static_cast<int16_t>(id);
}

std::optional<std::u16string> LookupMessage(platform::MessageTable& table, int32_t code) {
    auto id = MessageIdFromCode(code);
    if (!id) return std::nullopt;
    return table.Load(*id);
}

}  // namespace torvane
