// Self-registration of the library, its classes and interfaces, written from records.
#pragma once
#include <windows.h>

namespace torvane::component {

HRESULT RegisterServer() noexcept;
HRESULT UnregisterServer() noexcept;

}  // namespace torvane::component
