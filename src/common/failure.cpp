#include "common/failure.h"

namespace torvane {

Failure::Failure(LibraryFailure failure, std::u16string_view detail) : number_(NumberOf(failure)) {
    const std::u16string_view text = TextOf(failure);
    const size_t at = text.find(u"%s");
    if (at == std::u16string_view::npos) {
        description_ = text;
        return;
    }
    description_.reserve(text.size() + detail.size());
    description_.append(text.substr(0, at)).append(detail).append(text.substr(at + 2));
}

}  // namespace torvane
