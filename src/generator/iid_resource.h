// The per-class resources that carry the default interface's IID: "_IID_<CLASS>", 20 bytes.
#pragma once
#include <windows.h>

#include <array>
#include <cstdint>
#include <string>

namespace torvane::component::typelib {

struct Coclass;

std::wstring IidResourceName(const Coclass& c);
// Little-endian 32-bit 16, then the IID in GUID memory order.
std::array<uint8_t, 20> IidResourceBytes(const Coclass& c);

}  // namespace torvane::component::typelib
