#include <climits>

#include "platform/ascii_prefix.h"
#include "platform/file_names.h"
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
    if (!::WriteFile(handle_.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr))
        error = ::GetLastError();
    else if (written == bytes.size())
        return;
    else
        error = ERROR_DISK_FULL;  // a short write: the disk took no more
    if (written > 0) throw PartialWrite(FailureFromWin32(error), written);
    throw FailureFromWin32(error);
}

FileIdentity Win32File::Identity() {
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(handle_.Get(), &info)) throw FailureFromWin32(::GetLastError());
    // The serial number can be the same for two volumes (0 under Wine for a drive that is a
    // link), and so can the index: the final path tells such files apart.
    std::u16string path(MAX_PATH, u'\0');
    for (;;) {
        const DWORD length = ::GetFinalPathNameByHandleW(handle_.Get(), reinterpret_cast<wchar_t*>(path.data()),
                                                         static_cast<DWORD>(path.size()), FILE_NAME_NORMALIZED);
        if (length == 0) throw FailureFromWin32(::GetLastError());
        if (length < path.size()) {  // the length without the terminating null
            path.resize(length);
            break;
        }
        path.resize(length);  // the size it needs, with the null
    }
    return {info.dwVolumeSerialNumber, (uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow, std::move(path)};
}

uint64_t Win32File::Size() {
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(handle_.Get(), &size)) throw FailureFromWin32(::GetLastError());
    return static_cast<uint64_t>(size.QuadPart);
}

std::unique_ptr<RawFile> AnsiFileSystem::Open(const std::u16string& path, OpenMode mode) {
    // Text goes to files, never to a port or console.
    if (NamesDevice(path)) throw Failure(RuntimeError::BadFileNameOrNumber);
    RefuseBadFileName(path);
    // Windows refuses to write a read-only file and to replace a hidden or system file; Wine
    // would replace the one and, running as root, write the other.
    const DWORD attributes = ::GetFileAttributesW(W(path));
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
        ((attributes & FILE_ATTRIBUTE_READONLY) ||
         (mode == OpenMode::Output && (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)))))
        throw FailureFromWin32(ERROR_ACCESS_DENIED);
    SECURITY_ATTRIBUTES security{sizeof(SECURITY_ATTRIBUTES), nullptr, FALSE};
    // Append access alone makes the system put every write at the current end of the file, in
    // both modes: a file opened for output while another handle appends to it, or cut short by
    // another program, keeps every line whole and gets no gap. Creating or truncating the file
    // needs no write access of the handle's own.
    const DWORD access = FILE_APPEND_DATA | FILE_READ_ATTRIBUTES | SYNCHRONIZE;
    DWORD disposition = mode == OpenMode::Append ? OPEN_ALWAYS : CREATE_ALWAYS;
    UniqueFileHandle handle(::CreateFileW(W(path), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &security, disposition,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle) throw FailureFromWin32(::GetLastError());
    // A device or a pipe under a file's name is no text file of ours.
    if (::GetFileType(handle.Get()) != FILE_TYPE_DISK) throw FailureFromWin32(ERROR_ACCESS_DENIED);
    return std::make_unique<Win32File>(std::move(handle));
}

void AnsiFileSystem::Encode(std::u16string_view text, std::string& out) {
    if (text.empty()) return;
    // Every ANSI code page keeps the ASCII characters as they are: they are copied over in one
    // pass; the code page converts the rest from the first other character on.
    const size_t start = out.size();
    const std::u16string_view rest = AppendAsciiPrefix(text, out);
    if (rest.empty()) return;
    if (rest.size() > INT_MAX / 4) {
        out.resize(start);
        throw FailureFromWin32(ERROR_NOT_ENOUGH_MEMORY);
    }
    const int length = static_cast<int>(rest.size());
    const int needed = ::WideCharToMultiByte(CP_ACP, 0, W(rest), length, nullptr, 0, nullptr, nullptr);
    if (needed <= 0) {
        const DWORD error = ::GetLastError();
        out.resize(start);
        throw FailureFromWin32(error);
    }
    const size_t from = out.size();
    out.resize(from + static_cast<size_t>(needed));
    const int done = ::WideCharToMultiByte(CP_ACP, 0, W(rest), length, out.data() + from, needed, nullptr, nullptr);
    if (done <= 0) {
        const DWORD error = ::GetLastError();
        out.resize(start);
        throw FailureFromWin32(error);
    }
    out.resize(from + static_cast<size_t>(done));
}

}  // namespace win32

TextFiles& DefaultTextFiles() {
    static win32::AnsiFileSystem file_system;
    static FileNumberPool pool(file_system);
    return pool;
}

}  // namespace torvane::platform
