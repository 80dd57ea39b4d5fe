// File names beyond ASCII through Torvane.dll: FileExist finds them, and the trace file and the
// dump file are made under them (in folders named so too). The files' content stays ANSI; only
// their names are at stake here.
#include "component_test_support.h"

#include <string>

namespace torvane::component::testing {
namespace {

const wchar_t kLatin[] = L"Jos\u00e9";             // José
const wchar_t kChinese[] = L"\u65e5\u5fd7.log";    // 日志.log
const wchar_t kEmoji[] = L"\U0001F600 trace.txt";  // a character outside the BMP

Bstr B(const std::wstring& text) { return Bstr(std::u16string(text.begin(), text.end())); }

std::string Printable(const std::wstring& s) {
    std::string out;
    for (wchar_t c : s) out += c < 0x80 ? std::string(1, static_cast<char>(c)) : "\\u" + std::to_string(c);
    return out;
}

// Ends with "\r\n" + line + "\r\n", after a header that begins with the 29-hyphen rule.
::testing::AssertionResult IsTraceFileEndingWith(const std::string& content, const std::string& line) {
    const std::string rule(29, '-');
    if (content.rfind(rule + "\r\nTorvane - ", 0) != 0)
        return ::testing::AssertionFailure() << "no header: " << content;
    if (!content.ends_with(rule + "\r\n" + line + "\r\n")) return ::testing::AssertionFailure() << content;
    return ::testing::AssertionSuccess();
}

class NonAsciiNames : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CreateDirectoryW((scratch / kLatin).c_str(), nullptr))
            << "no folder of that name (error " << GetLastError() << "): the session needs a UTF-8 locale";
    }
    std::wstring InFolder(const std::wstring& name) { return scratch / kLatin + L"\\" + name; }

    Apartment apartment;
    TempFolder scratch;
};

TEST_F(NonAsciiNames, FileExistFindsThemByNameAndPattern) {
    for (const wchar_t* name : {L"Tracker.txt", kChinese, kEmoji})
        scratch.Write(std::wstring(kLatin) + L"\\" + name, "x");
    ComPtr<_Tools> tools = Create<_Tools>(CLSID_Tools, IID__Tools);
    ASSERT_TRUE(tools);
    const std::pair<std::wstring, bool> cases[] = {
        {InFolder(L"Tracker.txt"), true},
        {InFolder(kChinese), true},
        {InFolder(kEmoji), true},
        {InFolder(L"*.log"), true},
        {InFolder(L"\u65e5?.log"), true},
        {InFolder(L"*\u5fd7*"), true},
        {InFolder(L"\U0001F600*"), true},
        {scratch / L"JOS\u00c9\\TRACKER.TXT", true},   // case is ignored beyond ASCII too
        {scratch / L"Jos?\\Tracker.txt", false},       // wildcards only in the last component
        {scratch / kLatin, false},                     // a folder
        {scratch / L"Jos\u00e8\\Tracker.txt", false},  // another accent
        {InFolder(L"\u65e5\u5fd7.txt"), false},
        {InFolder(L"\U0001F601 trace.txt"), false},
    };
    for (const auto& [name, exists] : cases) {
        VARIANT_BOOL result = 1;
        EXPECT_EQ(tools->FileExist(B(name).Get(), &result), S_OK);
        EXPECT_EQ(result, exists ? VARIANT_TRUE : VARIANT_FALSE) << Printable(name);
    }
}

TEST_F(NonAsciiNames, TheTraceFileIsMadeUnderThem) {
    for (const wchar_t* name : {L"Tracker.txt", kChinese, kEmoji}) {
        const std::wstring path = InFolder(name);
        SCOPED_TRACE(Printable(path));
        {
            ComPtr<_CTracker> tracker = Create<_CTracker>(CLSID_CTracker, IID__CTracker);
            ASSERT_TRUE(tracker);
            ASSERT_EQ(tracker->put_Filename(B(path).Get()), S_OK);  // a new file: nothing is asked
            EXPECT_EQ(tracker->CallTrace(B(L"Jos\u00e9").Get()), S_OK);
            Bstr stored;
            ASSERT_EQ(tracker->get_Filename(stored.Put()), S_OK);
            EXPECT_EQ(std::wstring(stored.Get()), path);
        }
        EXPECT_TRUE(IsTraceFileEndingWith(scratch.Read(std::wstring(kLatin) + L"\\" + name), "CT- Jos\xe9"));
    }
}

TEST_F(NonAsciiNames, TheDumpFileIsMadeUnderThem) {
    for (const wchar_t* name : {L"Error.Log", kChinese, kEmoji}) {
        const std::wstring path = InFolder(name);
        SCOPED_TRACE(Printable(path));
        FakeClientObject caller;
        ComPtr<_CErr> err = Create<_CErr>(CLSID_CErr, IID__CErr);
        ASSERT_TRUE(err);
        ASSERT_EQ(err->put_Filename(B(path).Get()), S_OK);
        ASSERT_EQ(err->Log(&caller, B(L"Load").Get(), 53), S_OK);
        ASSERT_EQ(err->Dump(), S_OK);
        ASSERT_EQ(err->Log(&caller, B(L"Save").Get(), 11), S_OK);
        ASSERT_EQ(err->Dump(), S_OK);  // appends to the same file
        const std::string content = scratch.Read(std::wstring(kLatin) + L"\\" + name);
        EXPECT_EQ(content.rfind(std::string(40, '-') + "\r\nDate/Time: ", 0), 0u) << content;
        EXPECT_NE(content.find(" 1) Client.Load -- 53 = File not found\r\n"), std::string::npos) << content;
        EXPECT_TRUE(content.ends_with(" 1) Client.Save -- 11 = Division by zero\r\n")) << content;
    }
}

}  // namespace
}  // namespace torvane::component::testing
