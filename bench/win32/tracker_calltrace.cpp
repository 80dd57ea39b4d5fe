// Trace lines under Wine: CTracker::CallTrace against one raw WriteFile of the same bytes per
// line, interleaved in batches in the same run. Prints both rates and their ratio.
// Usage: tracker_calltrace [LINES]
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "tracing/ctracker.h"

namespace {

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return double(to.QuadPart - from.QuadPart) / double(f.QuadPart);
}

std::wstring Temp(const wchar_t* name) {
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    return std::wstring(dir) + name;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const long lines = argc > 1 ? std::wcstol(argv[1], nullptr, 10) : 200000;
    const long batch = 1000;
    const std::u16string text = u"Customer.OpenInvoice(InvoiceNo = 4711)";
    const std::string bytes = "CT- Customer.OpenInvoice(InvoiceNo = 4711)\r\n";

    const std::wstring ours_path = Temp(L"torvane-bench-ours.txt");
    const std::wstring raw_path = Temp(L"torvane-bench-raw.txt");
    DeleteFileW(ours_path.c_str());
    auto* tracker = new torvane::tracing::CTracker();
    tracker->SetFilename(std::u16string(ours_path.begin(), ours_path.end()));
    HANDLE raw = CreateFileW(raw_path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (raw == INVALID_HANDLE_VALUE) return 1;

    double ours = 0, base = 0;
    for (long done = 0; done < lines; done += batch) {
        LARGE_INTEGER t0, t1, t2;
        QueryPerformanceCounter(&t0);
        for (long i = 0; i < batch; ++i) tracker->CallTrace(text);
        QueryPerformanceCounter(&t1);
        for (long i = 0; i < batch; ++i) {
            DWORD put;
            WriteFile(raw, bytes.data(), DWORD(bytes.size()), &put, nullptr);
        }
        QueryPerformanceCounter(&t2);
        ours += Seconds(t0, t1);
        base += Seconds(t1, t2);
    }
    delete tracker;
    CloseHandle(raw);
    DeleteFileW(ours_path.c_str());
    DeleteFileW(raw_path.c_str());

    std::printf("CallTrace   %10.0f lines/s  %.3f us/line\n", lines / ours, ours * 1e6 / lines);
    std::printf("WriteFile   %10.0f lines/s  %.3f us/line\n", lines / base, base * 1e6 / lines);
    std::printf("time ratio CallTrace/WriteFile: %.3f (target <= 1.1)\n", ours / base);
    return 0;
}
