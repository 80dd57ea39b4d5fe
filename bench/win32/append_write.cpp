// Ways to write one trace line at the current end of a file under Wine, each against a plain
// WriteFile at the handle's own position (which keeps no line another handle appended), all
// interleaved in batches in the same run:
//   position    GENERIC_WRITE handle, WriteFile at the file position (the baseline)
//   append      FILE_APPEND_DATA handle, plain WriteFile (what the file layer does)
//   offset      GENERIC_WRITE handle, WriteFile with the end-of-file offset in an OVERLAPPED
//   skipport    the same after SetFileCompletionNotificationModes(SKIP_COMPLETION_PORT_ON_SUCCESS)
//   ntwrite     GENERIC_WRITE handle, NtWriteFile with FILE_WRITE_TO_END_OF_FILE and no event
//   seekend     GENERIC_WRITE handle, SetFilePointerEx to the end, then WriteFile
//   locked      append, between LockFileEx and UnlockFileEx of the whole file: what it takes to
//               keep the lines of two processes apart under Wine
//   trace       CTracker::CallTrace of the same text, as the library writes it now
// Prints microseconds per line and each ratio against the baseline.
// Usage: append_write [LINES]
#include <windows.h>
#include <winternl.h>

#include <cstdio>
#include <cwchar>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/owners.h"
#include "support/temp_folder.h"
#include "tracing/ctracker.h"
#include "bench_support.h"

namespace {

constexpr long kBatch = 1000;
const std::u16string kText = u"Customer.OpenInvoice(InvoiceNo = 4711)";
const std::string kBytes = "CT- Customer.OpenInvoice(InvoiceNo = 4711)\r\n";

using torvane::bench::Now;

using NtWriteFileFn = NTSTATUS(NTAPI*)(HANDLE, HANDLE, PIO_APC_ROUTINE, PVOID, PIO_STATUS_BLOCK, PVOID, ULONG,
                                       PLARGE_INTEGER, PULONG);

struct Phase {
    const char* name;
    std::function<void()> line;
    double seconds = 0;
    long lines = 0;
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const long lines = argc > 1 ? std::wcstol(argv[1], nullptr, 10) : 200000;
    const torvane::testing::TempFolder folder;
    const std::wstring dir = folder.path().wstring();
    std::vector<std::wstring> paths;
    auto open = [&](const wchar_t* name, DWORD access) {
        paths.push_back(dir + L"\\" + name);
        return torvane::platform::win32::UniqueFileHandle(CreateFileW(paths.back().c_str(), access,
                                                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    };
    const DWORD append_access = FILE_APPEND_DATA | FILE_READ_ATTRIBUTES | SYNCHRONIZE;
    torvane::platform::win32::UniqueFileHandle position = open(L"position.txt", GENERIC_WRITE),
                                               append = open(L"append.txt", append_access),
                                               offset = open(L"offset.txt", GENERIC_WRITE),
                                               skipport = open(L"skipport.txt", GENERIC_WRITE),
                                               ntwrite = open(L"ntwrite.txt", GENERIC_WRITE),
                                               seekend = open(L"seekend.txt", GENERIC_WRITE),
                                               locked = open(L"locked.txt", append_access | GENERIC_READ);
    for (const auto* h : {&position, &append, &offset, &skipport, &ntwrite, &seekend, &locked})
        if (!*h) return 1;
    const DWORD skip_error =
        SetFileCompletionNotificationModes(skipport.Get(), FILE_SKIP_COMPLETION_PORT_ON_SUCCESS) ? 0 : GetLastError();
    auto nt_write = reinterpret_cast<NtWriteFileFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtWriteFile")));
    if (!nt_write) return 1;

    paths.push_back(dir + L"\\trace.txt");
    auto tracker = std::make_unique<torvane::tracing::CTracker>(torvane::platform::DefaultServices());
    tracker->SetFilename(std::u16string(paths.back().begin(), paths.back().end()));

    const DWORD size = DWORD(kBytes.size());
    DWORD put = 0;
    std::vector<Phase> phases = {
        {"position", [&] { WriteFile(position.Get(), kBytes.data(), size, &put, nullptr); }},
        {"append", [&] { WriteFile(append.Get(), kBytes.data(), size, &put, nullptr); }},
        {"offset",
         [&] {
             OVERLAPPED at_end{};
             at_end.Offset = at_end.OffsetHigh = MAXDWORD;
             WriteFile(offset.Get(), kBytes.data(), size, &put, &at_end);
         }},
        {"skipport",
         [&] {
             OVERLAPPED at_end{};
             at_end.Offset = at_end.OffsetHigh = MAXDWORD;
             WriteFile(skipport.Get(), kBytes.data(), size, &put, &at_end);
         }},
        {"ntwrite",
         [&] {
             IO_STATUS_BLOCK io{};
             LARGE_INTEGER at_end;
             at_end.QuadPart = -1;  // FILE_WRITE_TO_END_OF_FILE
             nt_write(ntwrite.Get(), nullptr, nullptr, nullptr, &io, const_cast<char*>(kBytes.data()), size, &at_end,
                      nullptr);
         }},
        {"seekend",
         [&] {
             LARGE_INTEGER zero{};
             SetFilePointerEx(seekend.Get(), zero, nullptr, FILE_END);
             WriteFile(seekend.Get(), kBytes.data(), size, &put, nullptr);
         }},
        {"locked",
         [&] {
             OVERLAPPED whole{};
             LockFileEx(locked.Get(), LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole);
             WriteFile(locked.Get(), kBytes.data(), size, &put, nullptr);
             UnlockFileEx(locked.Get(), 0, MAXDWORD, MAXDWORD, &whole);
         }},
        {"trace", [&] { tracker->CallTrace(kText); }},
    };

    for (long done = 0, round = 0; done < lines; done += kBatch, ++round) {
        for (size_t k = 0; k < phases.size(); ++k) {
            Phase& p = phases[(k + round) % phases.size()];
            const double t0 = Now();
            for (long i = 0; i < kBatch; ++i) p.line();
            p.seconds += Now() - t0;
            p.lines += kBatch;
        }
    }

    // Every file closed before the files are deleted.
    tracker.reset();
    for (auto* h : {&position, &append, &offset, &skipport, &ntwrite, &seekend, &locked}) h->Reset();
    for (const auto& p : paths) DeleteFileW(p.c_str());

    if (skip_error) std::printf("SetFileCompletionNotificationModes failed: %lu\n", skip_error);
    const double base = phases[0].seconds / phases[0].lines;
    for (const auto& p : phases) {
        const double per_line = p.seconds / p.lines;
        std::printf("%-9s %8ld lines %9.3f us/line  ratio to position %.3f\n", p.name, p.lines, per_line * 1e6,
                    per_line / base);
    }
    return 0;
}
