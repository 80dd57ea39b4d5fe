// The header check the tool makes before it loads a file: a DLL of a machine, a program, and
// files that are no image, whole or cut short, without reading past what it was given.
#include "register/image_header.h"

#include <gtest/gtest.h>

#include <vector>

namespace torvane::register_tool {
namespace {

constexpr size_t kAt = 0x80;  // where the image header starts in the made-up files

std::vector<unsigned char> Image(uint16_t machine, uint16_t characteristics, size_t size = 0x200) {
    std::vector<unsigned char> b(size);
    b[0] = 'M', b[1] = 'Z';
    b[0x3C] = kAt;
    b[kAt] = 'P', b[kAt + 1] = 'E';
    b[kAt + 4] = machine & 0xFF, b[kAt + 5] = machine >> 8;
    b[kAt + 22] = characteristics & 0xFF, b[kAt + 23] = characteristics >> 8;
    return b;
}

struct HeaderCase {
    const char* name;
    std::vector<unsigned char> bytes;
    ImageKind kind;
    uint16_t machine;
};

void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

std::vector<HeaderCase> Cases() {
    std::vector<HeaderCase> cases = {
        {"x86Dll", Image(0x014C, 0x2102), ImageKind::Dll, 0x014C},
        {"x64Dll", Image(0x8664, 0x2022), ImageKind::Dll, 0x8664},
        {"Arm64Dll", Image(0xAA64, 0x2022), ImageKind::Dll, 0xAA64},
        {"x64Program", Image(0x8664, 0x0022), ImageKind::Program, 0x8664},
        // The file header ends exactly at the end of the bytes.
        {"HeaderAtTheEnd", Image(0x014C, 0x2102, kAt + 24), ImageKind::Dll, 0x014C},
        {"HeaderCutShort", Image(0x014C, 0x2102, kAt + 23), ImageKind::NotAnImage, 0},
        {"Empty", {}, ImageKind::NotAnImage, 0},
        {"OnlyMz", {'M', 'Z'}, ImageKind::NotAnImage, 0},
        {"Text", std::vector<unsigned char>(0x200, 'x'), ImageKind::NotAnImage, 0},
    };
    auto no_signature = Image(0x014C, 0x2102);
    no_signature[kAt + 2] = 'x';
    cases.push_back({"NoPeSignature", no_signature, ImageKind::NotAnImage, 0});
    // An image header offset past the end, or so large that adding to it would wrap around.
    for (uint32_t offset : {0x1000u, 0xFFFFFFF0u, 0xFFFFFFFFu}) {
        auto far = Image(0x014C, 0x2102);
        for (int i = 0; i < 4; ++i) far[0x3C + i] = static_cast<unsigned char>(offset >> (8 * i));
        cases.push_back({offset == 0x1000u       ? "OffsetPastTheEnd"
                         : offset == 0xFFFFFFF0u ? "OffsetNearTheTop"
                                                 : "OffsetAtTheTop",
                         far, ImageKind::NotAnImage, 0});
    }
    return cases;
}

class ImageHeaderCases : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(ImageHeaderCases, KindAndMachine) {
    const HeaderCase& c = GetParam();
    const ImageHeader header = ReadImageHeader(c.bytes);
    EXPECT_EQ(header.kind, c.kind);
    EXPECT_EQ(header.machine, c.machine);
}

INSTANTIATE_TEST_SUITE_P(ImageHeader, ImageHeaderCases, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<HeaderCase>& info) { return info.param.name; });

}  // namespace
}  // namespace torvane::register_tool
