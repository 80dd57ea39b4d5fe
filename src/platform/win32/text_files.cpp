#include <algorithm>
#include <climits>

#include "platform/file_number_pool.h"
#include "platform/services.h"
#include "platform/win32/ansi_file_system.h"
#include "platform/win32/device_names.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_failure.h"

namespace torvane::platform {

namespace win32 {

void Win32File::Write(std::string_view bytes) {
    if (bytes.empty()) return;
    if (bytes.size() > MAXDWORD) throw FailureFromWin32(ERROR_INVALID_PARAMETER);
    DWORD written = 0;
    DWORD error = ERROR_SUCCESS;
    if (!::WriteFile(handle_.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr))
        error = ::GetLastError();
    else if (written == bytes.size())
        return;
    else
        error = ERROR_DISK_FULL;  // a short write: the disk took no more
    if (written > 0) throw PartialWrite(FailureFromWin32(error), written);
    throw FailureFromWin32(error);
}

std::unique_ptr<RawFile> AnsiFileSystem::Open(const std::u16string& path, OpenMode mode) {
    if (NamesDevice(path)) throw BadFileName();  // text goes to files, never to a port or console
    if (path.empty() || path.find(u'\0') != std::u16string::npos) throw BadFileName();
    // Windows refuses to replace a hidden or system file; Wine would replace it and lose its content.
    if (mode == OpenMode::Output) {
        const DWORD attributes = ::GetFileAttributesW(W(path));
        if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
            (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)))
            throw FailureFromWin32(ERROR_ACCESS_DENIED);
    }
    SECURITY_ATTRIBUTES security{sizeof(SECURITY_ATTRIBUTES), nullptr, FALSE};
    // Append access alone makes the system put every write at the current end of the file.
    DWORD access = mode == OpenMode::Append ? FILE_APPEND_DATA | SYNCHRONIZE : GENERIC_WRITE;
    DWORD disposition = mode == OpenMode::Append ? OPEN_ALWAYS : CREATE_ALWAYS;
    UniqueFileHandle handle(::CreateFileW(W(path), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &security,
                                          disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle) throw FailureFromWin32(::GetLastError());
    return std::make_unique<Win32File>(std::move(handle));
}

void AnsiFileSystem::Encode(std::u16string_view text, std::string& out) {
    if (text.empty()) return;
    // Every ANSI code page keeps the ASCII characters as they are: no conversion needed.
    if (std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; })) {
        const size_t start = out.size();
        out.resize(start + text.size());
        std::transform(text.begin(), text.end(), out.begin() + static_cast<std::ptrdiff_t>(start),
                       [](char16_t c) { return static_cast<char>(c); });
        return;
    }
    if (text.size() > INT_MAX / 4) throw FailureFromWin32(ERROR_NOT_ENOUGH_MEMORY);
    int length = static_cast<int>(text.size());
    int needed = ::WideCharToMultiByte(CP_ACP, 0, W(text), length, nullptr, 0, nullptr, nullptr);
    if (needed <= 0) throw FailureFromWin32(::GetLastError());
    size_t start = out.size();
    out.resize(start + static_cast<size_t>(needed));
    int done = ::WideCharToMultiByte(CP_ACP, 0, W(text), length, out.data() + start, needed, nullptr, nullptr);
    if (done <= 0) {
        out.resize(start);
        throw FailureFromWin32(::GetLastError());
    }
    out.resize(start + static_cast<size_t>(done));
}

}  // namespace win32

TextFiles& DefaultTextFiles() {
    static win32::AnsiFileSystem file_system;
    static FileNumberPool pool(file_system);
    return pool;
}

}  // namespace torvane::platform
