// The resources Torvane.dll carries: the type library, the per-class interface identifiers,
// the version record and the message table.
#include "component_test_support.h"

#include <cstring>
#include <cwchar>
#include <optional>

namespace torvane::component::testing {
namespace {

constexpr WORD kNeutral = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);
// MAKELANGID puts the sublanguage above the low ten bits: (1 << 10) | 9 is 0x0409, the language
// the version record names as well.
constexpr WORD kUsEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

// The bytes of one resource in exactly the given language, or nullopt.
std::optional<std::string> Resource(const wchar_t* type, const wchar_t* name, WORD language) {
    HMODULE module = Dll::Get().module;
    HRSRC found = FindResourceExW(module, type, name, language);
    if (!found) return std::nullopt;
    HGLOBAL loaded = LoadResource(module, found);
    // LockResource gives a pointer into the loaded module, with nothing to unlock or free. The
    // bytes are copied out below.
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) return std::nullopt;
    // The explicit length keeps zero bytes inside the data, which a null-terminated copy would cut
    // off.
    return std::string(static_cast<const char*>(data), SizeofResource(module, found));
}

TEST(Resources, TypeLibraryIsResourceOneInTheNeutralLanguage) {
    ASSERT_NE(Dll::Get().module, nullptr);
    const auto tlb = Resource(L"TYPELIB", MAKEINTRESOURCEW(1), kNeutral);
    // Fatal, because the next line dereferences the optional.
    ASSERT_TRUE(tlb);
    EXPECT_EQ(tlb->substr(0, 4), "MSFT");  // the format ICreateTypeLib2 writes
}

TEST(Resources, EachClassCarriesItsInterfaceIdentifierIn20Bytes) {
    struct Case {
        const wchar_t* name;
        const char* iid;
    };
    const Case cases[] = {
        {L"_IID_TOOLS", "{F13B9D1E-D903-11D1-A062-006097714888}"},
        {L"_IID_CTRACKER", "{F13B9D23-D903-11D1-A062-006097714888}"},
        {L"_IID_CERR", "{F13B9D28-D903-11D1-A062-006097714888}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.name));
        // Here the class's own name is the resource type and 1 is the resource's name, just as
        // "TYPELIB" is the type above.
        const auto bytes = Resource(c.name, MAKEINTRESOURCEW(1), kNeutral);
        ASSERT_TRUE(bytes);
        ASSERT_EQ(bytes->size(), 20u);
        // The first four bytes are the number 16, low byte first, and the 16 bytes of the GUID
        // follow, which makes 20. The length given to std::string is needed: without it the text
        // would end at the first zero, after one byte.
        EXPECT_EQ(bytes->substr(0, 4), std::string("\x10\0\0\0", 4));
        GUID iid;
        // Copied rather than cast, because the bytes at offset 4 of a string need not be aligned
        // for a GUID.
        std::memcpy(&iid, bytes->data() + 4, sizeof iid);
        EXPECT_EQ(GuidText(iid), c.iid);
    }
}

// Reads the version record from the file behind the loaded module. SetUp fills the block, and the
// tests then query it.
class VersionRecord : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t path[MAX_PATH];
        ASSERT_NE(GetModuleFileNameW(Dll::Get().module, path, MAX_PATH), 0u);
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
        ASSERT_NE(size, 0u);
        // VerQueryValueW returns pointers into this block, so it must not be resized or freed
        // while a result is in use.
        data_.resize(size);
        ASSERT_TRUE(GetFileVersionInfoW(path, 0, size, data_.data()));
    }
    // nullopt when the entry is missing.
    std::optional<std::wstring> Text(const std::wstring& name) {
        void* value = nullptr;
        UINT length = 0;
        // The key joins the language 0x0409 and the code page 0x04B0, which is 1200, Unicode. It
        // is the same pair the Translation entry must name.
        const std::wstring key = L"\\StringFileInfo\\040904B0\\" + name;
        if (!VerQueryValueW(data_.data(), key.c_str(), &value, &length)) return std::nullopt;
        const wchar_t* text = static_cast<const wchar_t*>(value);
        // The reported length may include the terminating null, so the scan stops there. An entry
        // that exists without a value gives an empty text, not nullopt.
        return std::wstring(text ? text : L"", text ? wcsnlen(text, length) : 0);
    }
    std::vector<BYTE> data_;
};

TEST_F(VersionRecord, FixedPartNamesTheProjectVersionOfA32BitDll) {
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The path "\\" selects the root block, which is the fixed part of the record.
    ASSERT_TRUE(VerQueryValueW(data_.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
    // The project's version, as the build passes it in.
    constexpr DWORD kVersionMs = (TORVANE_VERSION_MAJOR << 16) | TORVANE_VERSION_MINOR;
    // Two 16-bit parts share each DWORD: patch 3 and tweak 4 would give 0x00030004. The major and
    // minor numbers are packed in the same way above.
    constexpr DWORD kVersionLs = (TORVANE_VERSION_PATCH << 16) | TORVANE_VERSION_TWEAK;
    EXPECT_EQ(fixed->dwFileVersionMS, kVersionMs);
    EXPECT_EQ(fixed->dwFileVersionLS, kVersionLs);
    EXPECT_EQ(fixed->dwProductVersionMS, kVersionMs);
    EXPECT_EQ(fixed->dwProductVersionLS, kVersionLs);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_DLL));
    // The constant names the Win32 platform, not the pointer size, and is expected for whichever
    // architecture the tests are built.
    EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));

    struct Translation {
        WORD language, code_page;
    }* translation = nullptr;
    ASSERT_TRUE(
        VerQueryValueW(data_.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length));
    // Makes sure of one complete language and code page pair before it is read. Further pairs
    // would not be looked at.
    ASSERT_GE(length, sizeof(Translation));
    EXPECT_EQ(translation->language, 0x0409);
    EXPECT_EQ(translation->code_page, 0x04B0);
}

TEST_F(VersionRecord, StringEntriesUnderUsEnglishUnicode) {
    // The project's version as text: the minor number with two digits, the revision with four.
    wchar_t version_text[32];
    // The patch number is left out: major 12, minor 3 and tweak 45 give "12.03.0045", whatever the
    // patch.
    std::swprintf(version_text, 32, L"%d.%02d.%04d", TORVANE_VERSION_MAJOR, TORVANE_VERSION_MINOR,
                  TORVANE_VERSION_TWEAK);
    const std::wstring version = version_text;
    // The first two entries point into the version string above, which has to outlive this array.
    const std::pair<const wchar_t*, const wchar_t*> entries[] = {
        {L"FileVersion", version.c_str()},
        {L"ProductVersion", version.c_str()},
        {L"FileDescription", L"ActiveX DLL containing Error class, Tracker Class and general utilities"},
        {L"InternalName", L"Torvane"},
        {L"OriginalFilename", L"Torvane.dll"},
        {L"OLESelfRegister", L""},  // marks the file as self-registering
    };
    for (const auto& [name, value] : entries) {
        const auto text = Text(name);
        ASSERT_TRUE(text) << Narrow(name) << " is missing";
        EXPECT_EQ(Narrow(*text), Narrow(value)) << Narrow(name);
    }
}

// The string table's entry of one id under US English, read from its block of 16 strings.
std::optional<std::wstring> MessageText(int id) {
    // Blocks are numbered from 1 and hold 16 ids each: id 100 is in block 100 / 16 + 1 = 7, at
    // position 100 % 16 = 4.
    const auto block = Resource(MAKEINTRESOURCEW(6) /* RT_STRING */, MAKEINTRESOURCEW(id / 16 + 1), kUsEnglish);
    if (!block) return std::nullopt;
    const auto* units = reinterpret_cast<const wchar_t*>(block->data());
    const size_t size = block->size() / sizeof(wchar_t);
    size_t at = 0;
    // Each string is one unit of length followed by that many units, without a terminator, and an
    // unused position is a single zero. For id 100 this steps over the four positions before it,
    // ids 96 to 99.
    for (int i = 0; i < id % 16 && at < size; ++i) at += 1 + units[at];
    // A length of zero means that the id has no text, so an empty text counts as missing. The last
    // condition keeps a wrong length from reading past the block.
    if (at >= size || units[at] == 0 || at + 1 + units[at] > size) return std::nullopt;
    return std::wstring(units + at + 1, units[at]);
}

TEST(Resources, MessageTableHoldsTheEightTextsUnderUsEnglish) {
    const std::pair<int, const wchar_t*> texts[] = {
        {1, L"No Error was recorded"},
        {100, L"Invalid Path %s was specified."},
        {101, L"File %s was not found."},
        {102, L"Unable to read file: %s."},
        {103, L"The current CD-ROM cannot be read."},
        {200, L"Printer Error!  Check the printer and try again. Or see the network Administrator."},
        {300, L"A system error was encountered:  %s"},
        {999, L"Process must shutdown!"},
    };
    for (const auto& [id, text] : texts) {
        const auto found = MessageText(id);
        ASSERT_TRUE(found) << id;
        EXPECT_EQ(Narrow(*found), Narrow(text)) << id;
    }
    // Each of these ids shares a block with one that has a text (99 and 104 with 100 to 103, for
    // example), so the zero length of an unused position is tested, not a missing block.
    for (int missing : {0, 2, 99, 104, 199, 201, 301, 998, 1000}) EXPECT_FALSE(MessageText(missing)) << missing;
}

}  // namespace
}  // namespace torvane::component::testing
