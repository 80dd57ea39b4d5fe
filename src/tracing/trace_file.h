// The trace file: its header, its existence test and its opening.
#pragma once
#include <string>
#include <string_view>

#include "platform/services.h"

namespace torvane::tracing {

inline constexpr char16_t kDefaultTraceFile[] = u"Tracker.txt";
inline constexpr char16_t kHeaderRule[] = u"-----------------------------";  // 29 hyphens
inline constexpr char16_t kOverwriteText[] = u"Log file already exist. Should it be overwritten?";
inline constexpr char16_t kOverwriteTitle[] = u"Log file exist";
inline constexpr unsigned kOverwriteFlags = 4132;  // Yes/No, question icon, system modal

// Is there an ordinary file of exactly this name? A name holding * or ? is no pattern here:
// it counts only when the search finds a file whose name is that very text. Throws Failure.
bool TraceFileExists(platform::DirectorySearch& directories, const std::u16string& name);

// Tests the name and asks before overwriting an existing file: Output for a new file or a Yes,
// Append for any other answer. The question box runs the thread's messages while it waits, so
// the caller's state may change meanwhile. Throws Failure (no question after a failed test).
platform::OpenMode AskOpenMode(platform::Services& services, const std::u16string& name);

// Opens the file in that mode and writes the three header lines. Returns the file number, or 0
// when any step failed (a file opened by this attempt is closed again). Never throws.
int OpenTraceFile(platform::Services& services, const std::u16string& name, platform::OpenMode mode) noexcept;

}  // namespace torvane::tracing
