#include <windows.h>

#include <gtest/gtest.h>

#include "platform/services.h"

using torvane::platform::DefaultErrorDescriptions;

namespace {

constexpr char16_t kFallback[] = u"Application-defined or object-defined error";

TEST(Win32ErrorDescriptions, TableThenSystemThenFallback) {
    struct Case {
        int32_t number;
        std::u16string text;
    };
    const Case cases[] = {
        {5, u"Invalid procedure call or argument"},
        {53, u"File not found"},
        {static_cast<int32_t>(0x800A0035), u"File not found"},                                  // 53 as an HRESULT
        {static_cast<int32_t>(0x800A01A8), u"Object required"},                                 // 424
        {static_cast<int32_t>(0x800A01B6), u"Object doesn't support this property or method"},  // 438
        {0, u""},
        {1, kFallback},
        {1000, kFallback},
        {static_cast<int32_t>(0xA0001234), kFallback},  // customer code: the system has no text
        {static_cast<int32_t>(0x800A0001), kFallback},  // no run-time error 1
    };
    for (const auto& c : cases)
        EXPECT_EQ(DefaultErrorDescriptions().Describe(c.number), c.text) << std::hex << c.number;
}

TEST(Win32ErrorDescriptions, AnHResultGetsTheSystemTextOnOneLine) {
    const int32_t hresults[] = {
        static_cast<int32_t>(0x80070005),  // access denied, through the Win32 code
        static_cast<int32_t>(0x80070002),
        static_cast<int32_t>(E_OUTOFMEMORY),
    };
    for (int32_t hr : hresults) {
        std::u16string text = DefaultErrorDescriptions().Describe(hr);
        EXPECT_NE(text, kFallback) << std::hex << hr;
        ASSERT_FALSE(text.empty());
        EXPECT_NE(text.back(), u' ');
    }
    // Every system text becomes one line of a log, whatever breaks it holds.
    for (uint32_t code = 1; code < 16000; ++code) {
        std::u16string text = DefaultErrorDescriptions().Describe(static_cast<int32_t>(HRESULT_FROM_WIN32(code)));
        ASSERT_EQ(text.find_first_of(u"\r\n"), std::u16string::npos) << code;
    }
}

}  // namespace
