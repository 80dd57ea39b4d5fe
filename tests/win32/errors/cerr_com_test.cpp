// CErr as a C++ client sees it: Log and Dump leave the thread's error object exactly as they
// found it, also when the caller's Name raises an error of its own, and Dump writes the block
// with the real date, module and descriptions.
#include "component_test_support.h"

#include <oleauto.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace torvane::component::testing {
namespace {

constexpr DISPID kNameId = 1;

// A client object with a Name property. `value` is what Name returns; with `raises` set,
// reading Name fails with an error of the object's own, reported as scripts do.
class Caller final : public IDispatch {
public:
    // The constructor fills this with a string, but a test may put another type in it, as the
    // numbered caller does with an integer, because Invoke copies out whatever it holds.
    Variant value;
    bool raises = false;
    bool has_name = true;
    // Counts the property reads that get past the checks in Invoke, failing ones included, so a
    // test can prove that Name was really asked for.
    int reads = 0;

    explicit Caller(const wchar_t* name) {
        V_VT(value.Get()) = VT_BSTR;
        V_BSTR(value.Get()) = SysAllocString(name);
    }

    HRESULT __stdcall QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        // Only these two interfaces are answered. For others the out pointer has already been set
        // to null, as COM requires on failure.
        if (iid != IID_IUnknown && iid != IID_IDispatch) return E_NOINTERFACE;
        *out = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    // The count starts at 1 for the test's own hold and Release never deletes, so refs() is back
    // at 1 once a callee has given up each reference it took.
    ULONG __stdcall AddRef() override { return ++refs_; }
    ULONG __stdcall Release() override { return --refs_; }  // lives on the test's stack
    HRESULT __stdcall GetTypeInfoCount(UINT* n) override {
        *n = 0;
        return S_OK;
    }
    HRESULT __stdcall GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT __stdcall GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        // Looks up one name at a time and ignores case. Otherwise every requested id is set to
        // DISPID_UNKNOWN, and with has_name off that is also the answer for Name itself.
        if (count != 1 || !has_name || _wcsicmp(names[0], L"Name") != 0) {
            for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
            return DISP_E_UNKNOWNNAME;
        }
        ids[0] = kNameId;
        return S_OK;
    }
    HRESULT __stdcall Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* excep,
                             UINT*) override {
        // flags is a bit mask, so a call that combines method and property get is accepted too.
        if (id != kNameId || !(flags & DISPATCH_PROPERTYGET)) return DISP_E_MEMBERNOTFOUND;
        if (params && params->cArgs) return DISP_E_BADPARAMCOUNT;
        ++reads;
        if (raises) {
            // The error goes onto the thread as well as into EXCEPINFO. This replaces the client's
            // pending error object, which is the disturbance that Log must undo.
            SetOwnError();
            if (excep) {
                *excep = {};
                excep->scode = static_cast<SCODE>(0x800A01C2);  // 450, wrong number of arguments
                excep->bstrDescription = SysAllocString(L"The caller's own error");
            }
            return DISP_E_EXCEPTION;
        }
        // VariantCopy duplicates a string, so the receiver clears its own copy and value stays
        // usable for the next read.
        return result ? VariantCopy(result, value.Get()) : S_OK;
    }

    ULONG refs() const { return refs_; }

private:
    static void SetOwnError() {
        ComPtr<ICreateErrorInfo> create;
        if (FAILED(CreateErrorInfo(create.Put()))) return;
        create->SetDescription(const_cast<LPOLESTR>(L"The caller's own error"));
        ComPtr<IErrorInfo> info;
        // SetErrorInfo takes a reference of its own, so the object outlives the two local
        // pointers.
        if (SUCCEEDED(create.As(IID_IErrorInfo, info))) SetErrorInfo(0, info.Get());
    }
    ULONG refs_ = 1;
};

// The client's own pending error: an error object with a description, set on the thread.
ComPtr<IErrorInfo> SetPendingError(const wchar_t* description) {
    ComPtr<ICreateErrorInfo> create;
    EXPECT_EQ(CreateErrorInfo(create.Put()), S_OK);
    create->SetDescription(const_cast<LPOLESTR>(description));
    create->SetSource(const_cast<LPOLESTR>(L"Client"));
    ComPtr<IErrorInfo> info;
    EXPECT_EQ(create.As(IID_IErrorInfo, info), S_OK);
    SetErrorInfo(0, info.Get());
    // The returned reference keeps the object alive after the thread lets go of it. Its address
    // therefore can't be reused, and comparing pointers later does prove identity.
    return info;
}

// Takes the thread's error object (which clears it) and hands it back.
ComPtr<IErrorInfo> TakePendingError() {
    ComPtr<IErrorInfo> info;
    // With nothing pending GetErrorInfo returns S_FALSE, which is also a success code, hence the
    // comparison with S_OK.
    if (GetErrorInfo(0, info.Put()) != S_OK) info.Reset();
    return info;
}

std::string Description(IErrorInfo* info) {
    if (!info) return "(none)";
    Bstr text;
    info->GetDescription(text.Put());
    return Narrow(text.Get());
}

// Splits at CR LF only and keeps empty lines. "a\r\n\r\nb" gives "a", "" and "(no line end) b", so
// an unfinished last line can't match an expected one.
std::vector<std::string> Lines(const std::string& content) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = content.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(content.substr(start, end - start));
    if (start != content.size()) lines.push_back("(no line end) " + content.substr(start));
    return lines;
}

// "Executable: " and the DLL's folder and name without extension.
std::string ExecutableLine() {
    std::string path = Narrow(TORVANE_DLL_PATH);
    return "Executable: " + path.substr(0, path.size() - 4);  // drop ".dll"
}

// Members are destroyed in reverse order, so err is released before scratch and apartment go.
// Callers local to a test body are gone even earlier, so err must not hold on to them.
class CErrCom : public ::testing::Test {
protected:
    void SetUp() override {
        err = Create<_CErr>(CLSID_CErr, IID__CErr);
        ASSERT_TRUE(err);
    }
    // The error object belongs to the thread, not to the fixture, so one left behind would be
    // pending in the next test.
    void TearDown() override { SetErrorInfo(0, nullptr); }

    short Logged() {
        // Starts at a value no test expects, so a getter that writes nothing can't pass for an
        // empty log.
        SHORT n = -1;
        EXPECT_EQ(err->get_ErrorsLogged(&n), S_OK);
        return n;
    }
    HRESULT SetFilename(const std::wstring& name) {
        // wchar_t and char16_t are both 16 bits wide on Windows, so the cast changes the type and
        // not the text.
        Bstr b(std::u16string_view(reinterpret_cast<const char16_t*>(name.data()), name.size()));
        return err->put_Filename(b.Get());
    }
    HRESULT Log(IDispatch* caller, const wchar_t* method, LONG code) {
        Bstr m(std::u16string_view(reinterpret_cast<const char16_t*>(method)));
        return err->Log(caller, m.Get(), code);
    }

    Apartment apartment;
    TempFolder scratch;
    ComPtr<_CErr> err;
};

TEST_F(CErrCom, LogAndDumpLeaveTheClientsErrorObjectInPlace) {
    Caller good(L"frmMain");
    Caller raising(L"frmRaising");
    raising.raises = true;
    Caller nameless(L"x");
    nameless.has_name = false;

    // The cases share one err and must run in this order. The expected value is 1 after the first
    // Log and still 1 after the fourth, then 0 after Dump, so it shows that something is logged,
    // not how many entries there are.
    struct Case {
        const char* what;
        std::function<HRESULT()> call;
        short logged_after;
    } cases[] = {
        {"Log", [&] { return Log(&good, L"btnSave_Click", 53); }, 1},
        {"Log, Name raises its own error", [&] { return Log(&raising, L"Load", 11); }, 1},
        {"Log, no Name", [&] { return Log(&nameless, L"Load", 11); }, 1},
        {"Log, no object", [&] { return Log(nullptr, L"Load", 11); }, 1},
        {"Dump", [&] { return err->Dump(); }, 0},
        {"Log again", [&] { return Log(&good, L"Load", 5); }, 1},
        {"Dump to a missing folder",
         [&] {
             // The last case redirects the log for good. Dump is still expected to return S_OK and
             // to leave nothing logged, although the target folder is missing.
             EXPECT_EQ(SetFilename(scratch / L"missing\\Error.Log"), S_OK);
             return err->Dump();
         },
         0},
    };
    ASSERT_EQ(SetFilename(scratch / L"Error.Log"), S_OK);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ComPtr<IErrorInfo> pending = SetPendingError(L"File not found");
        EXPECT_EQ(c.call(), S_OK);
        ComPtr<IErrorInfo> after = TakePendingError();
        EXPECT_EQ(after.Get(), pending.Get());  // the very same error object
        EXPECT_EQ(Description(after.Get()), "File not found");
        EXPECT_EQ(Logged(), c.logged_after);
    }
    // Shows that the raising case did reach Name, without which its unchanged error object would
    // prove nothing. It has to come before the further Log below, which reads Name again.
    EXPECT_EQ(raising.reads, 1);
    EXPECT_EQ(good.refs(), 1u);  // the caller is not kept
    EXPECT_EQ(raising.refs(), 1u);

    // Nothing pending before the call: nothing pending after it, not even the caller's error.
    SetErrorInfo(0, nullptr);
    EXPECT_EQ(Log(&raising, L"Load", 11), S_OK);
    EXPECT_EQ(Description(TakePendingError().Get()), "(none)");
}

TEST_F(CErrCom, DumpWritesTheBlockAndReleaseAppendsTheRest) {
    Caller form(L"frmMain");
    Caller numbered(L"");
    V_VT(numbered.value.Get()) = VT_I4;  // a Name that is no text is converted
    V_I4(numbered.value.Get()) = 42;
    ASSERT_EQ(SetFilename(scratch / L"Error.Log"), S_OK);

    ASSERT_EQ(Log(&form, L"LoadSettings", 53), S_OK);
    ASSERT_EQ(Log(&numbered, L"Load", 0), S_OK);
    ASSERT_EQ(Log(&form, L"LoadItems", ERR_InvalidPath_s), S_OK);
    ASSERT_EQ(err->Dump(), S_OK);
    ASSERT_EQ(Log(&form, L"btnSave_Click", 11), S_OK);
    ComPtr<IErrorInfo> pending = SetPendingError(L"File not found");
    // Dump has already emptied the stack, so the release writes only the fourth entry, under a
    // second header and numbered from 1 again. The pending error must survive this path too.
    err.Reset();  // release with an entry on the stack
    EXPECT_EQ(TakePendingError().Get(), pending.Get());

    const std::vector<std::string> lines = Lines(scratch.Read(L"Error.Log"));
    const std::string rule(40, '-');
    std::vector<std::string> header = {
        rule, "(date)", "Title: Torvane", "Product Name: Torvane", ExecutableLine(), rule, "", "Begin Dump:", ""};
    std::vector<std::string> expected = header;
    // Newest entries come first. A positive code has a space before it, as in "-- 53", and a
    // negative one has its minus sign there, which makes three dashes in a row.
    expected.push_back(" 3) frmMain.LoadItems ---2147220892 = Application-defined or object-defined error");
    expected.push_back(" 2) 42.Load -- 0 = ");
    expected.push_back(" 1) frmMain.LoadSettings -- 53 = File not found");
    expected.insert(expected.end(), header.begin(), header.end());
    expected.push_back(" 1) frmMain.btnSave_Click -- 11 = Division by zero");

    // Stops the test on a mismatch, since the loop indexes both vectors. Here that is 9 + 3 + 9 +
    // 1 = 22 lines.
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        if (expected[i] == "(date)") {
            EXPECT_EQ(lines[i].rfind("Date/Time: ", 0), 0u) << lines[i];
            // The date can't be predicted, so only its presence is checked: the prefix has 11
            // characters, and more than 16 in all means at least 6 after it.
            EXPECT_GT(lines[i].size(), 16u) << lines[i];
        } else {
            EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
        }
    }
}

TEST_F(CErrCom, LateBoundLogReadsTheCallersName) {
    Caller form(L"frmLate");
    ASSERT_EQ(SetFilename(scratch / L"Late.Log"), S_OK);
    DISPID id = 0;
    wchar_t name[] = L"log";
    LPOLESTR names[] = {name};
    ASSERT_EQ(err->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK);
    Args args;  // Caller, MethodName, ErrorCode; the code as text, converted to a 32-bit integer by the standard
                // conversion
    args.Dispatch(&form).Text(L"Load").Text(L"53");
    EXCEPINFO ei{};
    EXPECT_EQ(err->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, args.Get(), nullptr, &ei, nullptr), S_OK);
    EXPECT_EQ(Logged(), 1);
    EXPECT_EQ(err->Dump(), S_OK);
    const std::vector<std::string> lines = Lines(scratch.Read(L"Late.Log"));
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[9], " 1) frmLate.Load -- 53 = File not found");
}

}  // namespace
}  // namespace torvane::component::testing
