// The library's string table, read by 16-bit id.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace torvane::platform {

class MessageTable {
public:
    virtual ~MessageTable() = default;
    virtual std::optional<std::u16string> Load(int16_t id) = 0;
};

}  // namespace torvane::platform
