// Self-registration in the registry, read back key by key; unregistration removes exactly
// that; and what registration makes possible: creation by programmatic identifier, the type
// library found by identifier, and calls across apartments through the type library.
// Every test leaves the DLL registered.
#include "component_test_support.h"

#include <oleauto.h>

#include <optional>
#include <thread>

#include "component/owners.h"
#include "typelib/target_system.h"
#include "support/win32/automation_owners.h"

namespace torvane::component::testing {
namespace {

using platform::win32::UniqueHandle;
using platform::win32::UniqueModule;

// The default value (name nullptr) or a named text value of a key below HKEY_CLASSES_ROOT.
std::optional<std::wstring> Value(const std::wstring& path, const wchar_t* name = nullptr) {
    UniqueHkey key;
    // No view flag is passed, so the key is looked up in the registry view of the test process
    // itself. A missing key gives nullopt, and so does a missing value below, so a caller cannot
    // tell the two apart.
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, key.Put()) != ERROR_SUCCESS) return std::nullopt;
    wchar_t buffer[1024];
    // The size is in bytes: the call takes the buffer's capacity and gives back the length of the
    // stored data. A value longer than the buffer makes the query fail and reads as missing.
    DWORD size = sizeof buffer, type = 0;
    if (RegQueryValueExW(key.Get(), name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS)
        return std::nullopt;
    // A value of another type still yields a text, so a comparison fails with this marker in its
    // message, while a check for mere presence passes.
    if (type != REG_SZ) return L"<not a text>";
    // Registry text may be stored with or without its terminating null. "Apartment" with its null
    // is 20 bytes, or 10 units, and the scan stops at 9; without the null the unit count is the
    // bound.
    return std::wstring(buffer, wcsnlen(buffer, size / sizeof(wchar_t)));
}

bool KeyExists(const std::wstring& path) {
    UniqueHkey key;
    return RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, key.Put()) == ERROR_SUCCESS;
}

// Widens character by character, which is right for ASCII only. The callers pass GUID texts.
std::wstring W(const std::string& s) { return std::wstring(s.begin(), s.end()); }

std::wstring DllPath() {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(Dll::Get().module, path, MAX_PATH);
    return path;
}

struct ClassCase {
    const wchar_t* prog_id;
    CLSID clsid;
    IID iid;
    const wchar_t* interface_name;
};

// The tests loop over this table. Entries() derives nine registry values from each row.
const ClassCase kClasses[] = {
    {L"Torvane.Tools", CLSID_Tools, IID__Tools, L"_Tools"},
    {L"Torvane.CTracker", CLSID_CTracker, IID__CTracker, L"_CTracker"},
    {L"Torvane.CErr", CLSID_CErr, IID__CErr, L"_CErr"},
};

const wchar_t kLibId[] = L"{63CB74B0-D8A0-11D1-A778-444553540000}";
// The platform's own marshaler, which builds proxies and stubs from the registered type library.
// An interface that names it needs no proxy DLL.
const wchar_t kTypeLibMarshaler[] = L"{00020424-0000-0000-C000-000000000046}";

class Registration : public ::testing::Test {
protected:
    void SetUp() override {
        // Checked before the call below, since that function comes from the loaded module. A
        // failed assertion here also keeps the test body from running.
        ASSERT_NE(Dll::Get().module, nullptr);
        ASSERT_EQ(Dll::Get().register_server(), S_OK);
    }
    // Runs even when an assertion has ended the test body early, so a test that unregisters the
    // DLL, or registers a copy of it, still leaves this one registered.
    void TearDown() override { EXPECT_EQ(Dll::Get().register_server(), S_OK); }

    // As a member it is constructed before SetUp and destroyed after TearDown, so it spans the
    // whole test.
    Apartment apartment_;
};

// Every key and value registration writes; each must be gone after unregistration.
struct Entry {
    std::wstring key;
    const wchar_t* name;  // nullptr: the default value
    std::wstring value;
};

// Nine entries for each of the three classes and five for the library make 32. A value that
// registration newly writes needs a line here to be checked.
std::vector<Entry> Entries() {
    const std::wstring dll = DllPath();
    std::vector<Entry> entries;
    for (const ClassCase& c : kClasses) {
        const std::wstring clsid = W(GuidText(c.clsid));
        const std::wstring key = L"CLSID\\" + clsid;
        entries.push_back({key + L"\\InprocServer32", nullptr, dll});
        entries.push_back({key + L"\\InprocServer32", L"ThreadingModel", L"Apartment"});
        entries.push_back({key + L"\\ProgID", nullptr, c.prog_id});
        entries.push_back({key + L"\\TypeLib", nullptr, kLibId});
        // The way back from the ProgID value above: CLSIDFromProgID reads this key,
        // ProgIDFromCLSID reads the other.
        entries.push_back({std::wstring(c.prog_id) + L"\\CLSID", nullptr, clsid});
        const std::wstring itf = L"Interface\\" + W(GuidText(c.iid));
        entries.push_back({itf, nullptr, c.interface_name});
        entries.push_back({itf + L"\\ProxyStubClsid32", nullptr, kTypeLibMarshaler});
        entries.push_back({itf + L"\\TypeLib", nullptr, kLibId});
        entries.push_back({itf + L"\\TypeLib", L"Version", L"c.0"});  // hexadecimal, as the platform reads it
    }
    const std::wstring lib = std::wstring(L"TypeLib\\") + kLibId + L"\\c.0";  // version 12.0
    entries.push_back({lib, nullptr, L"Torvane"});
    // The path under the DLL's own system: win32 or win64.
    entries.push_back({lib + L"\\0\\" + kThisSystem.key, nullptr, dll});
    // The subkey is the locale in hexadecimal, 0x409 for US English. The same DLL is expected here
    // and under the neutral locale 0.
    entries.push_back({lib + L"\\409\\" + kThisSystem.key, nullptr, dll});
    entries.push_back({lib + L"\\HELPDIR", nullptr, L""});
    entries.push_back({lib + L"\\FLAGS", nullptr, L"0"});
    return entries;
}

TEST_F(Registration, WritesClassesProgIdsTypeLibraryAndInterfaces) {
    for (const Entry& e : Entries()) {
        const auto value = Value(e.key, e.name);
        // Fatal, because the next check dereferences the value.
        ASSERT_TRUE(value) << Narrow(e.key) << " " << Narrow(e.name ? e.name : L"(default)") << " is missing";
        // Case is ignored because two spellings of one Windows path may differ in it.
        EXPECT_EQ(_wcsicmp(value->c_str(), e.value.c_str()), 0)
            << Narrow(e.key) << ": " << Narrow(*value) << " instead of " << Narrow(e.value);
    }
}

TEST_F(Registration, RegisteringTwiceChangesNothing) {
    // SetUp has registered the DLL already, so this is the second registration. The loop then
    // checks that each value is present, not what it holds.
    ASSERT_EQ(Dll::Get().register_server(), S_OK);
    for (const Entry& e : Entries()) EXPECT_TRUE(Value(e.key, e.name)) << Narrow(e.key);
}

TEST_F(Registration, UnregisteringRemovesExactlyWhatWasWritten) {
    ASSERT_EQ(Dll::Get().unregister_server(), S_OK);
    for (const ClassCase& c : kClasses) {
        // The checks name the topmost key of each branch. A key cannot outlive its parent, so its
        // absence covers all the values Entries() lists below it.
        EXPECT_FALSE(KeyExists(L"CLSID\\" + W(GuidText(c.clsid)))) << Narrow(c.prog_id);
        EXPECT_FALSE(KeyExists(c.prog_id)) << Narrow(c.prog_id);
        EXPECT_FALSE(KeyExists(L"Interface\\" + W(GuidText(c.iid)))) << Narrow(c.interface_name);
    }
    EXPECT_FALSE(KeyExists(std::wstring(L"TypeLib\\") + kLibId));
    // What others registered stays: the standard library and its IDispatch.
    EXPECT_TRUE(KeyExists(L"TypeLib\\{00020430-0000-0000-C000-000000000046}"));
    EXPECT_TRUE(KeyExists(L"Interface\\{00020400-0000-0000-C000-000000000046}"));
    EXPECT_TRUE(KeyExists(L"CLSID"));
    // A second unregistration finds nothing to remove and is no failure.
    EXPECT_EQ(Dll::Get().unregister_server(), S_OK);
    // The platform's own lookup has to fail too, not only the direct reads of the keys.
    CLSID clsid{};
    EXPECT_NE(CLSIDFromProgID(L"Torvane.Tools", &clsid), S_OK);
}

TEST_F(Registration, UnregisteringWorksWhenTheRegisteredFileIsGone) {
    // Register a copy, delete it, and unregister through the DLL beside the tests.
    TempFolder scratch;
    const std::wstring copy = scratch / L"Torvane.dll";
    ASSERT_TRUE(CopyFileW(DllPath().c_str(), copy.c_str(), FALSE));
    UniqueModule module(LoadLibraryW(copy.c_str()));
    ASSERT_TRUE(module);
    auto register_copy = reinterpret_cast<HRESULT(__stdcall*)()>(
        reinterpret_cast<void (*)()>(GetProcAddress(module.Get(), "DllRegisterServer")));
    ASSERT_NE(register_copy, nullptr);
    EXPECT_EQ(register_copy(), S_OK);
    module.Reset();  // unloaded, so that the file can go
    ASSERT_TRUE(DeleteFileW(copy.c_str()));
    EXPECT_EQ(Value(std::wstring(L"TypeLib\\") + kLibId + L"\\c.0\\0\\" + kThisSystem.key), copy);

    EXPECT_EQ(Dll::Get().unregister_server(), S_OK);
    EXPECT_FALSE(KeyExists(std::wstring(L"TypeLib\\") + kLibId));
    for (const ClassCase& c : kClasses) EXPECT_FALSE(KeyExists(L"CLSID\\" + W(GuidText(c.clsid)))) << Narrow(c.prog_id);
}

TEST_F(Registration, ClassesAreCreatedByProgrammaticIdentifier) {
    for (const ClassCase& c : kClasses) {
        SCOPED_TRACE(Narrow(c.prog_id));
        CLSID clsid{};
        ASSERT_EQ(CLSIDFromProgID(c.prog_id, &clsid), S_OK);
        EXPECT_EQ(GuidText(clsid), GuidText(c.clsid));
        torvane::testing::UniqueCoTaskText prog_id;
        ASSERT_EQ(ProgIDFromCLSID(c.clsid, prog_id.Put()), S_OK);
        EXPECT_EQ(Narrow(prog_id.Get()), Narrow(c.prog_id));
        ComPtr<IDispatch> object;
        EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, object.PutVoid()), S_OK);
        EXPECT_TRUE(object);
    }
}

TEST_F(Registration, TypeLibraryIsFoundByIdentifierUnderEitherLocale) {
    GUID libid{};
    ASSERT_EQ(CLSIDFromString(kLibId, &libid), S_OK);
    for (LCID lcid : {LCID(0), LCID(0x0409)}) {
        ComPtr<ITypeLib> lib;
        ASSERT_EQ(LoadRegTypeLib(libid, 12, 0, lcid, lib.Put()), S_OK) << lcid;
        torvane::testing::TLibAttr attr(lib.Get());
        ASSERT_EQ(lib->GetLibAttr(attr.Put()), S_OK);
        EXPECT_EQ(attr->wMajorVerNum, 12);
        Bstr path;
        ASSERT_EQ(QueryPathOfRegTypeLib(libid, 12, 0, lcid, path.Put()), S_OK);
        EXPECT_EQ(_wcsicmp(path.Get(), DllPath().c_str()), 0) << Narrow(path.Get());
    }
}

// An object made on this thread, called from another apartment through a proxy.
TEST_F(Registration, InterfacesAreMarshalledThroughTheTypeLibrary) {
    ComPtr<_Tools> tools;
    ASSERT_EQ(CoCreateInstance(CLSID_Tools, nullptr, CLSCTX_INPROC_SERVER, IID__Tools, tools.PutVoid()), S_OK);
    IStream* stream = nullptr;
    ASSERT_EQ(CoMarshalInterThreadInterfaceInStream(IID__Tools, tools.Get(), &stream), S_OK);

    HRESULT unmarshal = E_FAIL, early = E_FAIL, late = E_FAIL;
    LONG early_value = -1, late_value = -1;
    bool is_proxy = false;
    const UniqueHandle done(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    std::thread other([&] {
        {
            const torvane::testing::Apartment apartment(COINIT_MULTITHREADED);
            ComPtr<_Tools> proxy;
            unmarshal = CoGetInterfaceAndReleaseStream(stream, IID__Tools, proxy.PutVoid());
            if (proxy) {
                is_proxy = proxy.Get() != tools.Get();
                early = proxy->ConvertBin2Dec(Bstr(u"101").Get(), &early_value);
                Args args;
                args.Text(L"1111");
                Variant result;
                LPOLESTR names[] = {const_cast<LPOLESTR>(L"ConvertBin2Dec")};
                DISPID id = 0;
                late = proxy->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
                if (SUCCEEDED(late))
                    late = proxy->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, args.Get(), result.Get(), nullptr, nullptr);
                if (SUCCEEDED(late)) late_value = V_I4(result.Get());
            }
        }
        SetEvent(done.Get());
    });
    // This apartment serves the calls while the other thread makes them.
    const HANDLE waits[] = {done.Get()};
    while (MsgWaitForMultipleObjects(1, waits, FALSE, 10000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    other.join();
    ASSERT_EQ(unmarshal, S_OK);
    EXPECT_TRUE(is_proxy);
    EXPECT_EQ(early, S_OK);
    EXPECT_EQ(early_value, 5);
    EXPECT_EQ(late, S_OK);
    EXPECT_EQ(late_value, 15);
}

}  // namespace
}  // namespace torvane::component::testing
