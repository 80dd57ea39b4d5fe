// What the first bytes of a file say about it as a Windows executable image: whether it is one,
// whether it is a DLL, and the machine it was built for. Reads only the bytes it is given.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

namespace torvane::register_tool {

// Enough of a file to reach the image's file header wherever a usual linker puts it.
inline constexpr size_t kImageHeaderBytes = 4096;

inline constexpr uint16_t kMachineX86 = 0x014C;  // IMAGE_FILE_MACHINE_I386
inline constexpr uint16_t kMachineX64 = 0x8664;  // IMAGE_FILE_MACHINE_AMD64

enum class ImageKind {
    NotAnImage,  // no DOS header, or it leads to no image header within the bytes given
    Program,     // an image, but not a DLL
    Dll,
};

struct ImageHeader {
    ImageKind kind = ImageKind::NotAnImage;
    uint16_t machine = 0;  // IMAGE_FILE_MACHINE_*, for a program or a DLL
};

ImageHeader ReadImageHeader(std::span<const unsigned char> bytes);

// "32-bit (x86)", "64-bit (x64)", "ARM64", ... or nullptr for a machine this tool does not name.
const wchar_t* MachineName(uint16_t machine);

}  // namespace torvane::register_tool
