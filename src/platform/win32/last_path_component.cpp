#include "platform/file_names.h"

namespace torvane::platform {

std::u16string_view LastPathComponent(std::u16string_view path) {
    const size_t separator = path.find_last_of(u"\\/:");
    return separator == std::u16string_view::npos ? path : path.substr(separator + 1);
}

}  // namespace torvane::platform
