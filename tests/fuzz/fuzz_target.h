// What a fuzz target offers besides LLVMFuzzerTestOneInput, and how it reports a broken property.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace torvane::fuzz {

struct TargetInfo {
    const char* name;
    std::vector<std::string> seeds;       // run first, then mutated
    std::vector<std::string> slow_seeds;  // run once each, never mutated: too slow to repeat
    std::vector<std::string> dictionary;  // byte strings the mutator likes to insert
    size_t max_size;                      // longest generated input
    size_t default_runs;                  // generated inputs when no count is given
};

// Defined by each target; read only by the standalone driver.
TargetInfo Target();

// Prints what broke, with the details, and aborts: the driver (or libFuzzer) then shows the input.
[[noreturn]] void Fail(const char* property, const std::string& details = {});

// Printable forms of test values for Fail's details.
std::string Show(std::u16string_view text);
std::string Show(std::u32string_view text);
std::string ShowBytes(std::string_view bytes);

}  // namespace torvane::fuzz

#define FUZZ_CHECK(condition, details)                                  \
    do {                                                                \
        if (!(condition)) ::torvane::fuzz::Fail(#condition, (details)); \
    } while (0)
