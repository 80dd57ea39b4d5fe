#include "register/image_header.h"

#include "architectures.h"

namespace torvane::register_tool {
namespace {

uint32_t Little(std::span<const unsigned char> bytes, size_t at, size_t size) {
    uint32_t value = 0;
    for (size_t i = size; i-- > 0;) value = value << 8 | bytes[at + i];
    return value;
}

constexpr size_t kNewHeaderOffsetAt = 0x3C;  // in the DOS header
constexpr size_t kFileHeaderSize = 20;       // after the four signature bytes
constexpr uint32_t kCharacteristicDll = 0x2000;

}  // namespace

ImageHeader ReadImageHeader(std::span<const unsigned char> bytes) {
    ImageHeader header;
    if (bytes.size() < kNewHeaderOffsetAt + 4 || bytes[0] != 'M' || bytes[1] != 'Z') return header;
    const uint32_t at = Little(bytes, kNewHeaderOffsetAt, 4);
    if (at > bytes.size() || bytes.size() - at < 4 + kFileHeaderSize) return header;
    if (bytes[at] != 'P' || bytes[at + 1] != 'E' || bytes[at + 2] != 0 || bytes[at + 3] != 0) return header;
    header.machine = static_cast<uint16_t>(Little(bytes, at + 4, 2));
    const uint32_t characteristics = Little(bytes, at + 4 + 18, 2);
    header.kind = characteristics & kCharacteristicDll ? ImageKind::Dll : ImageKind::Program;
    return header;
}

const wchar_t* MachineName(uint16_t machine) {
    switch (machine) {
        // The architectures the library is built for: "32-bit (x86)", "64-bit (x64)".
#define TORVANE_MACHINE_NAME(name, bits, kit, manifest, number) \
    case number:                                                \
        return L"" #bits "-bit (" kit ")";
        TORVANE_ARCHITECTURES(TORVANE_MACHINE_NAME)
#undef TORVANE_MACHINE_NAME
        case 0xAA64:
            return L"ARM64";
        case 0x01C4:
            return L"ARM";
        case 0x0200:
            return L"Itanium";
        default:
            return nullptr;
    }
}

}  // namespace torvane::register_tool
