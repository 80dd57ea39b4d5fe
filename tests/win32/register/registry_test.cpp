// Real registrations of Torvane.dll by the tool, read back from the registry: for all users,
// usable by a client and removed without a trace; for the current user, every key under
// HKEY_CURRENT_USER\Software\Classes and nothing new among the machine's classes, in either
// registry view; in a 64-bit prefix the x86 and x64 builds for the current user side by side,
// each complete in its own place until the last goes. Each test starts with the DLL registered
// for nobody and leaves it registered for all users, as the client tests expect.
#include <windows.h>
#include <oleauto.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "component/Torvane.h"
#include "component/owners.h"
#include "typelib/registration_records.h"
#include "typelib/target_system.h"
#include "typelib/typelib_table.h"
#include "register/system_views.h"
#include "support/win32/apartment.h"
#include "tool_run.h"

namespace torvane::register_tool::testing {
namespace {

using component::kThisSystem;
using component::UniqueHkey;
using torvane::testing::TempFolder;

struct Build {
    const char* name;
    const wchar_t* tool;
    const wchar_t* dll;
    REGSAM view;            // the registry view of the build's architecture
    const wchar_t* system;  // its type library's path key: win32, win64
};

const Build kBuilds[] = {
    {"ThisBuild", TORVANE_TOOL_PATH, TORVANE_DLL_PATH, kThisSystem.view, kThisSystem.key},
#ifdef TORVANE_PEER_TOOL_PATH
    {"X86BuildIn64BitWindows", TORVANE_PEER_TOOL_PATH, TORVANE_PEER_DLL_PATH, KEY_WOW64_32KEY, L"win32"},
#endif
};

void PrintTo(const Build& b, std::ostream* os) { *os << b.name; }

constexpr REGSAM kViews[] = {KEY_WOW64_32KEY, KEY_WOW64_64KEY};

std::wstring Guid(const GUID& g) {
    wchar_t text[40];
    StringFromGUID2(g, text, 40);
    return text;
}

// Every key of its own that registration makes below a classes root, from the type table.
std::vector<std::wstring> OurKeys() {
    const auto& lib = component::typelib::TheLibrary();
    std::vector<std::wstring> keys{L"TypeLib\\" + Guid(lib.libid)};
    for (const auto& type : lib.types) {
        if (type.kind == TKIND_COCLASS) {
            keys.push_back(L"CLSID\\" + Guid(type.coclass->clsid));
            keys.push_back(type.coclass->prog_id);
        } else if (type.kind == TKIND_INTERFACE) {
            keys.push_back(L"Interface\\" + Guid(type.interface_desc->iid));
        }
    }
    return keys;
}

bool KeyExists(HKEY root, const std::wstring& path, REGSAM view) {
    UniqueHkey key;
    return RegOpenKeyExW(root, path.c_str(), 0, KEY_READ | view, key.Put()) == ERROR_SUCCESS;
}

const wchar_t kClasses[] = L"Software\\Classes\\";

// Where 64-bit Windows keeps a key of ours in the user's classes for a view, read through the
// 64-bit view: the 32-bit view's class and interface keys below WOW6432Node, the type library
// and the programmatic identifiers once for both. Wine 8.0 keeps the views of the user's classes
// otherwise (a fresh prefix nothing apart; once WOW6432Node exists, all that a 32-bit program
// opens below them), so the tool places the keys itself and the test reads places, not views.
std::wstring UserPath(const std::wstring& key, REGSAM view) {
    const bool apart = key.starts_with(L"CLSID\\") || key.starts_with(L"Interface\\");
    return kClasses + std::wstring(SystemHasTwoViews() && view == KEY_WOW64_32KEY && apart ? L"WOW6432Node\\" : L"") +
           key;
}

REGSAM UserAccess() { return SystemHasTwoViews() ? KEY_WOW64_64KEY : 0; }

// Which of our keys stand in the user's classes at their places for the view.
std::vector<std::wstring> PresentForTheUser(REGSAM view) {
    std::vector<std::wstring> present;
    for (const std::wstring& key : OurKeys())
        if (KeyExists(HKEY_CURRENT_USER, UserPath(key, view), UserAccess())) present.push_back(key);
    return present;
}

// Which of our keys stand in the user's classes at the place of either view, or in either view.
std::vector<std::wstring> PresentForTheUserAnywhere() {
    std::set<std::wstring> present;
    for (const std::wstring& key : OurKeys()) {
        for (REGSAM view : kViews) {
            if (KeyExists(HKEY_CURRENT_USER, UserPath(key, view), UserAccess()) ||
                KeyExists(HKEY_CURRENT_USER, kClasses + key, view))
                present.insert(key);
        }
    }
    return {present.begin(), present.end()};
}

// Which of our keys stand below root's classes in the view.
std::vector<std::wstring> Present(HKEY root, REGSAM view) {
    std::vector<std::wstring> present;
    for (const std::wstring& key : OurKeys())
        if (KeyExists(root, kClasses + key, view)) present.push_back(key);
    return present;
}

std::vector<std::wstring> PresentInEitherView(HKEY root) {
    std::set<std::wstring> present;
    for (REGSAM view : kViews)
        for (const std::wstring& key : Present(root, view)) present.insert(key);
    return {present.begin(), present.end()};
}

void AddSubkeys(HKEY root, const std::wstring& path, REGSAM view, std::set<std::wstring>& into) {
    UniqueHkey key;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ | view, key.Put()) != ERROR_SUCCESS) return;
    wchar_t name[256];
    for (DWORD i = 0;; ++i) {
        DWORD size = 256;
        if (RegEnumKeyExW(key.Get(), i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        into.insert((view == KEY_WOW64_32KEY ? L"32:" : L"64:") + path + L"\\" + name);
    }
}

// The machine's classes as lists of names, in both views: the top level and the class,
// interface and type-library identifiers.
std::set<std::wstring> MachineClasses() {
    std::set<std::wstring> names;
    for (REGSAM view : kViews) {
        AddSubkeys(HKEY_LOCAL_MACHINE, L"Software\\Classes", view, names);
        for (const wchar_t* list : {L"CLSID", L"Interface", L"TypeLib"})
            AddSubkeys(HKEY_LOCAL_MACHINE, kClasses + std::wstring(list), view, names);
    }
    return names;
}

// The user's classes as lists of names, at both views' places: the top level and the class,
// interface and type-library identifiers. Under Wine a WOW6432Node left there, even empty, would
// send the prefix's 32-bit programs' keys below it.
std::set<std::wstring> UserClasses() {
    std::set<std::wstring> names;
    for (const wchar_t* place : {L"Software\\Classes", L"Software\\Classes\\WOW6432Node"}) {
        AddSubkeys(HKEY_CURRENT_USER, place, UserAccess(), names);
        for (const wchar_t* list : {L"CLSID", L"Interface", L"TypeLib"})
            AddSubkeys(HKEY_CURRENT_USER, place + std::wstring(L"\\") + list, UserAccess(), names);
    }
    return names;
}

// What one list of names has that the other has not, for a failure message.
std::string Difference(const std::set<std::wstring>& a, const std::set<std::wstring>& b) {
    std::vector<std::wstring> extra;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(extra));
    std::string text;
    for (const std::wstring& name : extra) text += " " + Narrow(name);
    return text;
}

void ExpectSameNames(const std::set<std::wstring>& now, const std::set<std::wstring>& before) {
    EXPECT_TRUE(now == before) << "new:" << Difference(now, before) << "\ngone:" << Difference(before, now);
}

void ExpectSameMachineClasses(const std::set<std::wstring>& before) { ExpectSameNames(MachineClasses(), before); }

std::string List(const std::vector<std::wstring>& keys) {
    std::string text;
    for (const std::wstring& key : keys) text += " " + Narrow(key);
    return text;
}

std::wstring DefaultValue(HKEY root, const std::wstring& path, REGSAM view) {
    UniqueHkey key;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ | view, key.Put()) != ERROR_SUCCESS) return L"<no key>";
    wchar_t value[1024];
    DWORD size = sizeof value, type = 0;
    if (RegQueryValueExW(key.Get(), nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return L"<no text>";
    return std::wstring(value, wcsnlen(value, size / sizeof(wchar_t)));
}

// What a client of the registration for all users needs: every class created by its
// programmatic identifier, in-process, as a script client does, and the type library found by
// its identifier, at the DLL.
void ExpectUsableForAllUsers(const std::wstring& dll) {
    const torvane::testing::Apartment apartment;
    const auto& lib = component::typelib::TheLibrary();
    for (const auto& type : lib.types) {
        if (type.kind != TKIND_COCLASS) continue;
        SCOPED_TRACE(Narrow(type.coclass->prog_id));
        CLSID clsid{};
        EXPECT_EQ(CLSIDFromProgID(type.coclass->prog_id, &clsid), S_OK);
        component::ComPtr<IDispatch> object;
        EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, object.PutVoid()), S_OK);
    }
    component::Bstr path;
    EXPECT_EQ(QueryPathOfRegTypeLib(lib.libid, lib.major, lib.minor, 0, path.Put()), S_OK);
    EXPECT_EQ(Narrow(path.Get()), Narrow(dll));
}

std::wstring Hex(unsigned value) {
    wchar_t text[16];
    std::swprintf(text, 16, L"%x", value);
    return text;
}

// The locales registration writes the type library's path in.
std::vector<LCID> Locales() {
    return {component::TheLibraryRecord().registered_lcid, component::typelib::TheLibrary().lcid};
}

// The key of the type library's path for a system in a locale, below the classes root.
std::wstring TypeLibPath(LCID lcid, const wchar_t* system) {
    const auto& lib = component::typelib::TheLibrary();
    return L"TypeLib\\" + Guid(lib.libid) + L"\\" + Hex(lib.major) + L"." + Hex(lib.minor) + L"\\" + Hex(lcid) + L"\\" +
           system;
}

// Everything a client of the build's registration for the user reads, at the build's places:
// every key, each class's server (the build's DLL) and identifier, each interface's type
// library, and the type library's path for the build's system in both locales registration writes.
void ExpectCompleteForTheUser(const Build& b) {
    SCOPED_TRACE(b.name);
    EXPECT_EQ(PresentForTheUser(b.view), OurKeys());
    auto value = [&](const std::wstring& key) {
        return Narrow(DefaultValue(HKEY_CURRENT_USER, UserPath(key, b.view), UserAccess()));
    };
    const auto& lib = component::typelib::TheLibrary();
    for (const auto& type : lib.types) {
        if (type.kind == TKIND_COCLASS) {
            const std::wstring clsid = Guid(type.coclass->clsid);
            EXPECT_EQ(value(L"CLSID\\" + clsid + L"\\InprocServer32"), Narrow(b.dll));
            EXPECT_EQ(value(std::wstring(type.coclass->prog_id) + L"\\CLSID"), Narrow(clsid));
        } else if (type.kind == TKIND_INTERFACE) {
            EXPECT_EQ(value(L"Interface\\" + Guid(type.interface_desc->iid) + L"\\TypeLib"), Narrow(Guid(lib.libid)));
        }
    }
    for (LCID lcid : Locales()) EXPECT_EQ(value(TypeLibPath(lcid, b.system)), Narrow(b.dll));
}

// No class key of ours at the place of the view in the user's classes.
void ExpectNoClassesForTheUser(REGSAM view) {
    for (const std::wstring& key : OurKeys()) {
        if (!key.starts_with(L"CLSID\\")) continue;
        EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, UserPath(key, view), UserAccess())) << Narrow(UserPath(key, view));
    }
}

class ToolRegistration : public ::testing::Test {
protected:
    void SetUp() override {
        for (const Build& b : kBuilds)
            ASSERT_NE(GetFileAttributesW(b.tool), INVALID_FILE_ATTRIBUTES) << Narrow(b.tool) << " is missing";
        for (const Build& b : kBuilds) {
            Run(b, L"/machine /u /s");
            Run(b, L"/user /u /s");
        }
        ASSERT_TRUE(PresentInEitherView(HKEY_LOCAL_MACHINE).empty()) << List(PresentInEitherView(HKEY_LOCAL_MACHINE));
        ASSERT_TRUE(PresentForTheUserAnywhere().empty()) << List(PresentForTheUserAnywhere());
    }
    void TearDown() override {
        for (const Build& b : kBuilds) Run(b, L"/user /u /s");
        const ToolRun registered = Run(kBuilds[0], L"/machine /s");
        EXPECT_EQ(registered.exit_code, 0u) << registered.err;
    }

    ToolRun Run(const Build& b, const std::wstring& switches) {
        return RunTool(scratch_, switches + L" \"" + b.dll + L"\"", b.tool);
    }
    // Runs the tool and expects it to succeed with the message it prints.
    void ExpectRun(const Build& b, const std::wstring& switches, const std::string& message) {
        const ToolRun run = Run(b, switches);
        EXPECT_EQ(run.exit_code, 0u) << run.err;
        EXPECT_EQ(run.out, message + " " + Narrow(b.dll) + " for " +
                               (switches.find(L"/user") != std::wstring::npos ? "the current user" : "all users") +
                               "\r\n");
    }

    TempFolder scratch_;
};

TEST_F(ToolRegistration, ForAllUsersClientsCreateEveryClassAndUnregisteringLeavesNoTrace) {
    const Build& b = kBuilds[0];
    const std::set<std::wstring> before = MachineClasses();
    ExpectRun(b, L"/machine", "Registered");
    EXPECT_EQ(Present(HKEY_LOCAL_MACHINE, b.view), OurKeys());
    EXPECT_TRUE(PresentForTheUserAnywhere().empty()) << List(PresentForTheUserAnywhere());
    ExpectUsableForAllUsers(b.dll);

    ExpectRun(b, L"/machine /u", "Unregistered");
    EXPECT_TRUE(PresentInEitherView(HKEY_LOCAL_MACHINE).empty()) << List(PresentInEitherView(HKEY_LOCAL_MACHINE));
    ExpectSameMachineClasses(before);
}

class ForTheCurrentUser : public ToolRegistration, public ::testing::WithParamInterface<Build> {};

TEST_P(ForTheCurrentUser, EveryKeyInTheUsersClassesAndNoneInTheMachines) {
    const Build& b = GetParam();
    const std::set<std::wstring> before = MachineClasses();
    const std::set<std::wstring> user_before = UserClasses();
    ExpectRun(b, L"/user", "Registered");
    ExpectCompleteForTheUser(b);
    // The classes in the build's own view only; where there is one view, that is the only place.
    const REGSAM other = b.view == KEY_WOW64_32KEY ? KEY_WOW64_64KEY : KEY_WOW64_32KEY;
    if (UserPath(L"CLSID\\", other) != UserPath(L"CLSID\\", b.view)) ExpectNoClassesForTheUser(other);
    EXPECT_TRUE(PresentInEitherView(HKEY_LOCAL_MACHINE).empty()) << List(PresentInEitherView(HKEY_LOCAL_MACHINE));
    ExpectSameMachineClasses(before);

    ExpectRun(b, L"/user /u", "Unregistered");
    EXPECT_TRUE(PresentForTheUserAnywhere().empty()) << List(PresentForTheUserAnywhere());
    ExpectSameNames(UserClasses(), user_before);
    ExpectSameMachineClasses(before);
}

// Unregistering for the user takes nothing of the registration for all users.
TEST_P(ForTheCurrentUser, LeavesARegistrationForAllUsersAsItWas) {
    const Build& b = GetParam();
    ExpectRun(b, L"/machine", "Registered");
    const std::set<std::wstring> before = MachineClasses();
    ExpectRun(b, L"/user", "Registered");
    ExpectRun(b, L"/user /u", "Unregistered");
    // Seen from either view: a 64-bit Wine shares the x86 build's programmatic identifiers with
    // the 64-bit view, where a 64-bit program asking for the 32-bit view does not find them.
    std::vector<std::wstring> all = OurKeys();
    std::sort(all.begin(), all.end());
    EXPECT_EQ(PresentInEitherView(HKEY_LOCAL_MACHINE), all);
    ExpectSameMachineClasses(before);
    if (b.view == kThisSystem.view) ExpectUsableForAllUsers(b.dll);
    Run(b, L"/machine /u /s");
}

INSTANTIATE_TEST_SUITE_P(Tool, ForTheCurrentUser, ::testing::ValuesIn(kBuilds),
                         [](const ::testing::TestParamInfo<Build>& info) { return std::string(info.param.name); });

#ifdef TORVANE_PEER_TOOL_PATH
// Both builds registered for the user, one after the other, and unregistered one after the other.
struct Order {
    const char* name;
    int registered_first;    // of kBuilds
    int unregistered_first;  // of kBuilds
};

void PrintTo(const Order& o, std::ostream* os) { *os << o.name; }

const Order kOrders[] = {
    {"X86ThenX64_X64GoesFirst", 1, 0},
    {"X86ThenX64_X86GoesFirst", 1, 1},
    {"X64ThenX86_X86GoesFirst", 0, 1},
    {"X64ThenX86_X64GoesFirst", 0, 0},
};

// Nothing left for the user of the build that went: no class of it in its place, no path of its
// type library.
void ExpectGoneForTheUser(const Build& b) {
    SCOPED_TRACE(b.name);
    ExpectNoClassesForTheUser(b.view);
    for (LCID lcid : Locales())
        EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, UserPath(TypeLibPath(lcid, b.system), b.view), UserAccess()));
}

class BothForTheCurrentUser : public ToolRegistration, public ::testing::WithParamInterface<Order> {};

TEST_P(BothForTheCurrentUser, EachCompleteInItsPlaceUntilItGoes) {
    const Order& order = GetParam();
    const std::set<std::wstring> before = MachineClasses();
    const std::set<std::wstring> user_before = UserClasses();
    ExpectRun(kBuilds[order.registered_first], L"/user", "Registered");
    ExpectRun(kBuilds[1 - order.registered_first], L"/user", "Registered");
    for (const Build& b : kBuilds) ExpectCompleteForTheUser(b);

    const Build& gone = kBuilds[order.unregistered_first];
    const Build& stays = kBuilds[1 - order.unregistered_first];
    ExpectRun(gone, L"/user /u", "Unregistered");
    ExpectCompleteForTheUser(stays);
    ExpectGoneForTheUser(gone);

    ExpectRun(stays, L"/user /u", "Unregistered");
    EXPECT_TRUE(PresentForTheUserAnywhere().empty()) << List(PresentForTheUserAnywhere());
    ExpectSameNames(UserClasses(), user_before);
    ExpectSameMachineClasses(before);
}

INSTANTIATE_TEST_SUITE_P(Tool, BothForTheCurrentUser, ::testing::ValuesIn(kOrders),
                         [](const ::testing::TestParamInfo<Order>& info) { return std::string(info.param.name); });
#endif

}  // namespace
}  // namespace torvane::register_tool::testing
