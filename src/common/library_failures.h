// The failures the library raises where no run-time error fits, by name (failures.inc).
#pragma once
#include <cstddef>
#include <cstdint>

namespace torvane {

enum class LibraryFailure : int32_t {
#define RUNTIME_ERROR(number, name, text)
#define LIBRARY_FAILURE(name, number, text) name,
#include "common/failures.inc"
#undef LIBRARY_FAILURE
#undef RUNTIME_ERROR
};

struct LibraryFailureText {
    int32_t number;
    const char16_t* text;
};

inline constexpr LibraryFailureText kLibraryFailureTexts[] = {
#define RUNTIME_ERROR(number, name, text)
#define LIBRARY_FAILURE(name, number, text) {static_cast<int32_t>(number##u), u"" text},
#include "common/failures.inc"
#undef LIBRARY_FAILURE
#undef RUNTIME_ERROR
};

// A number above zero would be read as a run-time error, not as the HRESULT it is.
constexpr bool AllFailureHResults() {
    for (const LibraryFailureText& f : kLibraryFailureTexts)
        if (f.number >= 0) return false;
    return true;
}
static_assert(AllFailureHResults(), "a library failure's number is a failure HRESULT");

// The failure HRESULT a named failure has when nothing more precise is known.
constexpr int32_t NumberOf(LibraryFailure failure) noexcept {
    return kLibraryFailureTexts[static_cast<size_t>(failure)].number;
}

// The table's text; static, so it can be handed on where nothing may be allocated.
constexpr const char16_t* TextOf(LibraryFailure failure) noexcept {
    return kLibraryFailureTexts[static_cast<size_t>(failure)].text;
}

}  // namespace torvane
