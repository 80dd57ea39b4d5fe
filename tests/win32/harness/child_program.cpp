// The child the runner's tests start. Usage: harness_child exit N (writes "out" to standard
// output and "err" to standard error, then exits with N) | harness_child hang (waits for ever).
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

int wmain(int argc, wchar_t** argv) {
    const std::wstring mode = argc > 1 ? argv[1] : L"";
    if (mode == L"exit" && argc == 3) {
        std::fputs("out", stdout);
        std::fputs("err", stderr);
        return static_cast<int>(std::wcstol(argv[2], nullptr, 10));
    }
    if (mode == L"hang") Sleep(INFINITE);
    return 2;
}
