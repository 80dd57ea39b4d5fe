// The error dialog's message lookup: from an error code of the library to the text of its message.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/message_table.h"

namespace torvane {

// The message id of an error code: the code minus 0x80040000, minus 512, as a signed 16-bit
// number. nullopt when the 32-bit subtraction overflows or the id leaves the 16-bit range.
std::optional<int16_t> MessageIdFromCode(int32_t code);

// The message-table text of an error code, or nullopt when the code has no message.
std::optional<std::u16string> LookupMessage(platform::MessageTable& table, int32_t code);

}  // namespace torvane
