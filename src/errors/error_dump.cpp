#include "errors/error_dump.h"

#include <vector>

#include "common/failure_forms.h"

namespace torvane::errors {

namespace {

constexpr std::u16string_view kRule = u"----------------------------------------";
// Lines 7 to 9 of the header as one line: the write adds the last line end.
constexpr std::u16string_view kBeginDump = u"\r\nBegin Dump:\r\n";
// Bounds the memory a large dump holds at once; 32767 entries take 9 writes.
constexpr size_t kLinesPerWrite = 4096;

void AppendDecimal(std::u16string& out, int32_t value) {
    const std::string digits = std::to_string(value);
    out.append(digits.begin(), digits.end());
}

}  // namespace

std::u16string DumpEntryLine(int32_t entry_number, std::u16string_view source, int32_t error_code,
                             std::u16string_view description) {
    std::u16string line;
    line.reserve(source.size() + description.size() + 32);
    line += u' ';
    AppendDecimal(line, entry_number);
    line += u") ";
    line += source;
    line += u" --";
    if (error_code >= 0) line += u' ';
    AppendDecimal(line, error_code);
    line += u" = ";
    line += description;
    return line;
}

void DumpErrorStack(platform::Services& services, const std::u16string& filename, ErrorStack& stack) noexcept {
    int number = 0;
    Absorb([&] { number = services.files().Open(filename, platform::OpenMode::Append); });

    // Lines are collected and handed over in blocks; the file service still leaves out only
    // the lines that fail. A line that cannot be built is left out here.
    std::vector<std::u16string> lines;
    auto flush = [&] {
        Absorb([&] { services.files().WriteLines(number, lines); });
        lines.clear();
    };
    auto add = [&](auto&& make_line) {
        if (number == 0) return;  // no file: every write would fail, so nothing is built
        Absorb([&] { lines.emplace_back(make_line()); });
        if (lines.size() >= kLinesPerWrite) flush();
    };
    add([] { return kRule; });
    add([&] {
        platform::Clock& clock = services.clock();
        return u"Date/Time: " + clock.GeneralDateText(clock.Now());
    });
    add([&] { return u"Title: " + services.app_info().Get().title; });
    add([&] { return u"Product Name: " + services.app_info().Get().product_name; });
    add([&] {
        const platform::AppInfo& info = services.app_info().Get();
        return u"Executable: " + info.folder + u"\\" + info.module_name;
    });
    add([] { return kRule; });
    add([] { return kBeginDump; });

    while (stack.Count() != 0) {
        ErrorEntry entry = stack.PopError();
        const int32_t entry_number = int32_t{stack.Count()} + 1;
        add([&] {
            const std::u16string description = services.error_descriptions().Describe(entry.ErrorCode);
            return DumpEntryLine(entry_number, entry.Source, entry.ErrorCode, description);
        });
    }

    if (number == 0) return;
    if (!lines.empty()) flush();
    Absorb([&] { services.files().Close(number); });
}

}  // namespace torvane::errors
