// Where a key of the user's classes goes for each registry view: the 32-bit view's class and
// interface keys below WOW6432Node, matched by their whole first name in any case; the shared
// keys (type libraries, programmatic identifiers, even one with a subkey named CLSID) once.
#include "register/classes_view_paths.h"

#include <gtest/gtest.h>

#include <string>

namespace torvane::register_tool {
namespace {

struct PathCase {
    const char* name;
    const wchar_t* path;
    View view;
    const wchar_t* expected;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

const PathCase kCases[] = {
    {"ClassOf32BitView", L"CLSID\\{1}\\InprocServer32", View::Bits32, L"WOW6432Node\\CLSID\\{1}\\InprocServer32"},
    {"ClassOf64BitView", L"CLSID\\{1}\\InprocServer32", View::Bits64, L"CLSID\\{1}\\InprocServer32"},
    {"InterfaceOf32BitView", L"Interface\\{2}\\TypeLib", View::Bits32, L"WOW6432Node\\Interface\\{2}\\TypeLib"},
    {"InterfaceOf64BitView", L"Interface\\{2}", View::Bits64, L"Interface\\{2}"},
    {"NameInOtherCase", L"clsid\\{1}", View::Bits32, L"WOW6432Node\\clsid\\{1}"},
    {"ListOfClassesItself", L"CLSID", View::Bits32, L"WOW6432Node\\CLSID"},
    {"NameWithABlank", L"Media Type\\x", View::Bits32, L"WOW6432Node\\Media Type\\x"},
    {"TypeLibraryShared", L"TypeLib\\{3}\\c.0\\0\\win32", View::Bits32, L"TypeLib\\{3}\\c.0\\0\\win32"},
    {"ProgIdShared", L"Torvane.Tools\\CLSID", View::Bits32, L"Torvane.Tools\\CLSID"},
    {"LongerNameShared", L"CLSIDs\\{1}", View::Bits32, L"CLSIDs\\{1}"},
    {"RootItself", L"", View::Bits32, L""},
};

class ClassesViewPaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(ClassesViewPaths, PlaceSeenFromThe64BitView) {
    const PathCase& c = GetParam();
    EXPECT_EQ(Bits64ViewPath(c.path, c.view), std::wstring(c.expected));
}

INSTANTIATE_TEST_SUITE_P(ViewPaths, ClassesViewPaths, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PathCase>& info) { return info.param.name; });

}  // namespace
}  // namespace torvane::register_tool
