/* A stand-in for Torvane.dll in the registration tool's tests: its DllRegisterServer answers the
   HRESULT given in the environment variable TORVANE_FIXTURE_RESULT (hexadecimal; S_OK without
   it), and it has no DllUnregisterServer. */
#include <windows.h>
#include <wchar.h>

HRESULT __stdcall DllRegisterServer(void) {
    wchar_t text[32];
    const DWORD n = GetEnvironmentVariableW(L"TORVANE_FIXTURE_RESULT", text, 32);
    if (n == 0 || n >= 32) return S_OK;
    return (HRESULT)wcstoul(text, NULL, 16);
}
