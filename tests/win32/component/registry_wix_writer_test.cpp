// The installer packages' registry values: written as WiX attributes that keep every text as it
// is, refusing what a package would read as a property or the preprocessor as a variable; and
// the values themselves, each once, with the DLL's path where registration puts it.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "typelib/registry_values.h"
#include "generator/registry_wix_writer.h"
#include "typelib/target_system.h"

namespace torvane::component {
namespace {

struct WriterCase {
    const char* name;
    RegistryValue value;
    const char* element;  // the RegistryValue element written; nullptr: refused
};

TEST(RegistryWixWriter, WritesEachTextAsItIsOrRefusesIt) {
    const WriterCase cases[] = {
        {"default value",
         {L"CLSID\\{1}", L"", L"Torvane.Tools"},
         R"x(<RegistryValue Root="$(var.ClassesRoot)" Key="$(var.ClassesKey)\CLSID\{1}" Type="string" Value="Torvane.Tools"/>)x"},
        {"named value",
         {L"K", L"ThreadingModel", L"Apartment"},
         R"x(<RegistryValue Root="$(var.ClassesRoot)" Key="$(var.ClassesKey)\K" Name="ThreadingModel" Type="string" Value="Apartment"/>)x"},
        {"the DLL's path",
         {L"K", L"", kWixDllPath},
         R"x(<RegistryValue Root="$(var.ClassesRoot)" Key="$(var.ClassesKey)\K" Type="string" Value="[#TorvaneDll]"/>)x"},
        {"empty text",
         {L"K", L"", L""},
         R"x(<RegistryValue Root="$(var.ClassesRoot)" Key="$(var.ClassesKey)\K" Type="string" Value=""/>)x"},
        {"XML escapes",
         {L"K&<", L"\"n\"", L"a>b"},
         R"x(<RegistryValue Root="$(var.ClassesRoot)" Key="$(var.ClassesKey)\K&amp;&lt;" Name="&quot;n&quot;" Type="string" Value="a&gt;b"/>)x"},
        {"UTF-8",
         {L"K", L"", L"\u00e9\u20ac\U0001F600"},
         "<RegistryValue Root=\"$(var.ClassesRoot)\" Key=\"$(var.ClassesKey)\\K\" Type=\"string\" "
         "Value=\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\"/>"},
        {"bracket in a value", {L"K", L"", L"[ProgramFilesFolder]"}, nullptr},
        {"bracket in a key", {L"K]", L"", L"v"}, nullptr},
        {"bracket in a name", {L"K", L"[n", L"v"}, nullptr},
        {"the DLL's path inside a longer text", {L"K", L"", std::wstring(kWixDllPath) + L",1"}, nullptr},
        {"preprocessor variable", {L"K", L"", L"$(var.X)"}, nullptr},
        {"high surrogate alone", {L"K", L"", std::wstring(1, wchar_t(0xD83D)) + L"x"}, nullptr},
        {"low surrogate alone", {L"K", L"", std::wstring(1, wchar_t(0xDE00))}, nullptr},
    };
    for (const WriterCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RegistryValue values[] = {c.value};
        if (!c.element) {
            EXPECT_THROW(RegistryWixIncludeText(values), std::invalid_argument);
            continue;
        }
        const std::string text = RegistryWixIncludeText(values);
        EXPECT_NE(text.find("<Include>\n  " + std::string(c.element) + "\n</Include>\n"), std::string::npos) << text;
    }
}

TEST(RegistryValues, EachValueOnceWithTheDllWhereRegistrationPutsIt) {
    for (const TargetSystem* system : {&kWin32System, &kWin64System}) {
        SCOPED_TRACE(testing::Message() << "system " << static_cast<int>(system->syskind));
        std::set<std::wstring> seen, with_dll;
        for (const RegistryValue& v : RegistrationValues(L"C:\\T.dll", *system)) {
            std::wstring id = v.key + L"|" + v.name;
            for (wchar_t& c : id) c = static_cast<wchar_t>(towlower(c));
            EXPECT_TRUE(seen.insert(id).second) << "twice: " << testing::PrintToString(v.key);
            if (v.data == L"C:\\T.dll") with_dll.insert(v.key);
        }
        // Three in-process servers and the type library's path under each of its two locales.
        EXPECT_EQ(with_dll.size(), 5u);
        const std::wstring system_key = system->key;
        size_t typelib_paths = 0;
        for (const std::wstring& key : with_dll)
            if (key.rfind(L"TypeLib\\", 0) == 0) {
                ++typelib_paths;
                EXPECT_EQ(key.substr(key.size() - system_key.size()), system_key);
            }
        EXPECT_EQ(typelib_paths, 2u);
    }
}

TEST(RegistryValues, OnlyA64BitRegistrationWritesIntoTheOtherView) {
    EXPECT_TRUE(OtherViewValues(kWin32System).empty());
    const auto other = OtherViewValues(kWin64System);
    ASSERT_FALSE(other.empty());
    for (const RegistryValue& v : other) EXPECT_EQ(v.key.rfind(L"Interface\\", 0), 0u) << testing::PrintToString(v.key);
}

}  // namespace
}  // namespace torvane::component
