// Control fonts on a real screen: the face asked for where it is installed, a substitute at the
// same size and weight where it is not.
#include <gtest/gtest.h>

#include "platform/win32/toolkit_font.h"

namespace torvane::platform::win32 {
namespace {

LOGFONTW Logical(HFONT font) {
    LOGFONTW lf{};
    GetObjectW(font, sizeof lf, &lf);
    return lf;
}

TEST(ToolkitFont, InstalledFaceIsKeptAndAMissingOneReplaced) {
    // The test prefix carries MS Sans Serif; no prefix has the made-up face.
    EXPECT_TRUE(FaceInstalled(L"MS Sans Serif"));
    EXPECT_EQ(InstalledFace(L"MS Sans Serif"), L"MS Sans Serif");
    const std::wstring missing = L"Torvane Missing Face";
    EXPECT_FALSE(FaceInstalled(missing));
    const std::wstring substitute = InstalledFace(missing);
    EXPECT_NE(substitute, missing);
    EXPECT_TRUE(FaceInstalled(substitute));
    EXPECT_FALSE(FaceInstalled(L""));
    EXPECT_FALSE(FaceInstalled(std::wstring(40, L'x')));  // longer than a face name can be
}

TEST(ToolkitFont, SizeAndWeightSurviveTheSubstitution) {
    struct Case {
        std::u16string face;
        float points;
        int weight;
        int dpi;
        LONG height;
    } cases[] = {
        {u"MS Sans Serif", 12, 400, 96, -16},
        {u"MS Sans Serif", 9.75f, 700, 96, -13},
        {u"Torvane Missing Face", 9.75f, 700, 96, -13},
        {u"Torvane Missing Face", 12, 400, 120, -20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.face.begin(), c.face.end()) + " " + std::to_string(c.points));
        UniqueHfont font = CreateDesignFont(Font{c.face, c.points, c.weight}, c.dpi);
        ASSERT_TRUE(font);
        const LOGFONTW lf = Logical(font.Get());
        EXPECT_EQ(lf.lfHeight, c.height);
        EXPECT_EQ(lf.lfWeight, c.weight);
        EXPECT_TRUE(FaceInstalled(lf.lfFaceName)) << std::wstring(lf.lfFaceName).size();
    }
}

}  // namespace
}  // namespace torvane::platform::win32
