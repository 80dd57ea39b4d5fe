// One dump block appended to the error log: a header, then the entries from the top down.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "errors/error_stack.h"
#include "platform/services.h"

namespace torvane::errors {

// " 3) frmMain.Load -- 53 = File not found": the entry's number, its source, its error
// number (a blank before it when it is not negative) and the number's description.
std::u16string DumpEntryLine(int32_t entry_number, std::u16string_view source, int32_t error_code,
                             std::u16string_view description);

// Appends one block to `filename` and empties `stack`. Every step that fails is skipped and
// the next one runs, so the stack ends up empty whatever happens to the file.
void DumpErrorStack(platform::Services& services, const std::u16string& filename, ErrorStack& stack) noexcept;

}  // namespace torvane::errors
