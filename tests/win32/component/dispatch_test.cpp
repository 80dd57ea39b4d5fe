// Calls through IDispatch: names and identifiers of every member on the live objects, both call
// paths of Tools, the standard conversions, optional parameters, and calls that cannot be made.
#include "component_test_support.h"

#include <oleauto.h>

#include "component/com_object.h"
#include "component/type_descriptions.h"
#include "support/win32/automation_owners.h"
#include "support/win32/window_finder.h"

namespace torvane::component::testing {
namespace {

struct NameCase {
    const wchar_t* name;  // as a client might spell it
    DISPID id;
};

// One class and the spellings to look up on a live object of it. Identifiers are unique within a
// class and not across them: 0x60030002 is CallTrace on CTracker and Dlg on CErr.
struct ClassNames {
    const char* class_name;
    CLSID clsid;
    std::vector<NameCase> names;
};

TEST(Dispatch, EveryMemberIsFoundByNameWithoutRegardToCase) {
    const ClassNames classes[] = {
        {"Tools",
         CLSID_Tools,
         {{L"FileExist", 0x60030000},
          {L"fileexist", 0x60030000},
          {L"ConvertBin2Dec", 0x60030001},
          {L"CONVERTBIN2DEC", 0x60030001}}},
        {"CTracker",
         CLSID_CTracker,
         {{L"ViewPort", 0x68030001},
          {L"viewport", 0x68030001},
          {L"Filename", 0x68030000},
          {L"FILENAME", 0x68030000},
          {L"CallTrace", 0x60030002},
          {L"VarTrace", 0x60030003},
          {L"quit", 0x60030004}}},
        {"CErr",
         CLSID_CErr,
         {{L"ErrorsLogged", 0x68030001},
          {L"Filename", 0x68030000},
          {L"fileName", 0x68030000},
          {L"Dlg", 0x60030002},
          {L"DLG", 0x60030002},
          {L"Dump", 0x60030003},
          {L"Log", 0x60030004}}},
    };
    // Declared before the objects, so that it is destroyed after them: their last Release must
    // come before the apartment ends.
    Apartment apartment;
    for (const ClassNames& c : classes) {
        SCOPED_TRACE(c.class_name);
        ComPtr<IDispatch> object = Create<IDispatch>(c.clsid, IID_IDispatch);
        ASSERT_TRUE(object);
        for (const NameCase& n : c.names) {
            LPOLESTR names[] = {const_cast<LPOLESTR>(n.name)};
            DISPID id = 0;
            EXPECT_EQ(object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK) << Narrow(n.name);
            EXPECT_EQ(id, n.id) << Narrow(n.name);
        }
        // Names that none of the three classes has. FileExists and Log2 add one character to a
        // real name, and Tools is a class and not a member. The empty name must be refused in the
        // same way.
        for (const wchar_t* unknown : {L"Name", L"FileExists", L"Log2", L"", L"Tools"}) {
            LPOLESTR names[] = {const_cast<LPOLESTR>(unknown)};
            // Starts at 0 so that the check for DISPID_UNKNOWN, which is -1, holds only if the
            // failing call wrote it.
            DISPID id = 0;
            EXPECT_EQ(object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), DISP_E_UNKNOWNNAME)
                << Narrow(unknown);
            EXPECT_EQ(id, DISPID_UNKNOWN);
        }
    }
}

// Looks up a member and its parameters in one call. The first name is the member, the rest are
// parameters of that member, and a parameter's identifier is its position from zero: ErrorCode 0,
// Buttons 1, ExtraArg 2. The names are asked for out of order and in other letter case, so the
// answers must follow the request: 2, 0, 1.
TEST(Dispatch, ParameterNamesAreFoundBesideTheirMember) {
    Apartment apartment;
    ComPtr<IDispatch> err = Create<IDispatch>(CLSID_CErr, IID_IDispatch);
    ASSERT_TRUE(err);
    LPOLESTR names[] = {const_cast<LPOLESTR>(L"dlg"), const_cast<LPOLESTR>(L"EXTRAARG"),
                        const_cast<LPOLESTR>(L"ErrorCode"), const_cast<LPOLESTR>(L"Buttons")};
    DISPID ids[4] = {};
    ASSERT_EQ(err->GetIDsOfNames(IID_NULL, names, 4, LOCALE_USER_DEFAULT, ids), S_OK);
    EXPECT_EQ(ids[0], 0x60030002);
    EXPECT_EQ(ids[1], 2);
    EXPECT_EQ(ids[2], 0);
    EXPECT_EQ(ids[3], 1);
    // MethodName is no parameter of Dlg, so the call fails as a whole. ids[1] still holds 2 from
    // the lookup above, which shows that the unknown name's slot is overwritten.
    LPOLESTR wrong[] = {const_cast<LPOLESTR>(L"Dlg"), const_cast<LPOLESTR>(L"MethodName")};
    EXPECT_EQ(err->GetIDsOfNames(IID_NULL, wrong, 2, LOCALE_USER_DEFAULT, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[1], DISPID_UNKNOWN);
}

TEST(Dispatch, TypeInfoIsTheInterfacesDispatchDescriptionLoadedOnce) {
    Apartment apartment;
    const std::pair<CLSID, IID> classes[] = {
        {CLSID_Tools, IID__Tools}, {CLSID_CTracker, IID__CTracker}, {CLSID_CErr, IID__CErr}};
    for (const auto& [clsid, iid] : classes) {
        ComPtr<IDispatch> one = Create<IDispatch>(clsid, IID_IDispatch);
        ComPtr<IDispatch> two = Create<IDispatch>(clsid, IID_IDispatch);
        ASSERT_TRUE(one && two);
        UINT count = 0;
        EXPECT_EQ(one->GetTypeInfoCount(&count), S_OK);
        EXPECT_EQ(count, 1u);
        ComPtr<ITypeInfo> a, b;
        ASSERT_EQ(one->GetTypeInfo(0, LOCALE_USER_DEFAULT, a.Put()), S_OK);
        ASSERT_EQ(two->GetTypeInfo(0, LOCALE_USER_DEFAULT, b.Put()), S_OK);
        EXPECT_EQ(a.Get(), b.Get());
        TypeAttr attr(a.Get());
        ASSERT_EQ(a->GetTypeAttr(attr.Put()), S_OK);
        EXPECT_EQ(attr->typekind, TKIND_DISPATCH);
        EXPECT_EQ(GuidText(attr->guid), GuidText(iid));
        ComPtr<ITypeInfo> none;
        EXPECT_EQ(one->GetTypeInfo(1, LOCALE_USER_DEFAULT, none.Put()), DISP_E_BADINDEX);
        EXPECT_EQ(none.Get(), nullptr);
    }
}

// Tools through its vtable and by name, on the same files.
class ToolsCalls : public ::testing::Test {
protected:
    void SetUp() override {
        tools_ = Create<_Tools>(CLSID_Tools, IID__Tools);
        ASSERT_TRUE(tools_);
        scratch_.Write(L"present.txt", "x");
        scratch_.Write(L"other.dat", "y");
        scratch_.Write(L"COM0", "z");  // no device, a file like any other
        CreateDirectoryW((scratch_ / L"folder").c_str(), nullptr);
        CreateDirectoryW((scratch_ / L"folder.txt").c_str(), nullptr);
        scratch_.Write(L"hidden.bin", "h");
        SetFileAttributesW((scratch_ / L"hidden.bin").c_str(), FILE_ATTRIBUTE_HIDDEN);
    }
    DISPID Id(const wchar_t* name) {
        LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
        DISPID id = DISPID_UNKNOWN;
        EXPECT_EQ(tools_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK);
        return id;
    }
    HRESULT Invoke(const wchar_t* name, Args& args, VARIANT* result, UINT* arg_err = nullptr,
                   WORD flags = DISPATCH_METHOD) {
        torvane::testing::ExcepInfo excep;
        return tools_->Invoke(Id(name), IID_NULL, LOCALE_USER_DEFAULT, flags, args.Get(), result, excep.Get(), arg_err);
    }

    // Destroyed in reverse order: the Tools pointer is released first, then the scratch folder,
    // and the apartment ends last.
    Apartment apartment_;
    TempFolder scratch_;
    ComPtr<_Tools> tools_;
};

TEST_F(ToolsCalls, FileExistOnBothPaths) {
    struct Case {
        std::wstring name;
        bool exists;
    };
    // The rule behind the table: a match must be an ordinary, visible file. Thus a folder or
    // hidden.bin gives False, while *.txt gives True through present.txt. A device name stays a
    // device with an extension or a folder before it, as in CON.txt and LPT1.txt, but COM0 is none
    // and is found.
    const Case cases[] = {
        {scratch_ / L"present.txt", true},
        {scratch_ / L"PRESENT.TXT", true},
        {scratch_ / L"missing.txt", false},
        {scratch_ / L"*.txt", true},  // matches present.txt; folder.txt is a folder
        {scratch_ / L"p?esent.*", true},
        {scratch_ / L"*.none", false},
        {scratch_ / L"folder", false},  // a folder is no file
        {scratch_ / L"hidden.bin", false},
        {scratch_ / L"missing-folder\\present.txt", false},
        {scratch_ / L"bad<>|name", false},  // rejected by the system
        {scratch_ / L"COM0", true},
        {L"NUL", false},  // devices are no files
        {L"COM1", false},
        {L"CON.txt", false},
        {scratch_ / L"LPT1.txt", false},
        {L"CONOUT$", false},
        {scratch_ / L"present.tx>", false},  // only * and ? are wildcards
        {scratch_ / L"pre<", false},
        {L"Q:\\no-such-drive\\x.txt", false},
        {L"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.name));
        const Bstr name(reinterpret_cast<const char16_t*>(c.name.c_str()));
        // 1 is neither VARIANT_TRUE (-1) nor VARIANT_FALSE (0), so a result the method did not
        // write fails the check whichever answer is expected.
        VARIANT_BOOL result = 1;
        EXPECT_EQ(tools_->FileExist(name.Get(), &result), S_OK);
        EXPECT_EQ(result, c.exists ? VARIANT_TRUE : VARIANT_FALSE);
        EXPECT_EQ(TakeErrorDescription(), L"<none>");  // no error is left behind

        Args args;
        args.Text(c.name.c_str());
        Variant late;
        EXPECT_EQ(Invoke(L"FileExist", args, late.Get()), S_OK);
        EXPECT_EQ(V_VT(late.Get()), VT_BOOL);
        EXPECT_EQ(V_BOOL(late.Get()), c.exists ? VARIANT_TRUE : VARIANT_FALSE);
    }
    VARIANT_BOOL result = 1;
    EXPECT_EQ(tools_->FileExist(nullptr, &result), S_OK);  // a missing string is the empty one
    EXPECT_EQ(result, VARIANT_FALSE);
    TakeErrorDescription();
    EXPECT_EQ(tools_->FileExist(nullptr, nullptr), E_POINTER);
    EXPECT_EQ(Narrow(TakeErrorDescription()), "Invalid pointer");  // not a stale description
}

TEST_F(ToolsCalls, ConvertBin2DecOnBothPaths) {
    // The expected values keep the low 31 bits of the number, so none is negative. 32 ones give
    // 2147483647 as 31 ones do, a 1 with 31 zeros gives 0, and a 1 with 31 zeros and a 1 gives 1.
    // A character other than 0 and 1, including a leading space and the full-width digit U+FF11,
    // makes the whole text count as 0.
    const std::pair<std::wstring, LONG> cases[] = {
        {L"", 0},
        {L"0", 0},
        {L"1", 1},
        {L"101", 5},
        {L"0101", 5},
        {std::wstring(31, L'1'), 2147483647},
        {std::wstring(32, L'1'), 2147483647},
        {L"1" + std::wstring(31, L'0'), 0},
        {L"1" + std::wstring(31, L'0') + L"1", 1},
        {L"10a1", 0},
        {L" 101", 0},
        {L"2", 0},
        {L"\xFF11", 0},
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(Narrow(text));
        const Bstr s(reinterpret_cast<const char16_t*>(text.c_str()));
        LONG result = -1;
        EXPECT_EQ(tools_->ConvertBin2Dec(s.Get(), &result), S_OK);
        EXPECT_EQ(result, value);

        Args args;
        args.Text(text.c_str());
        Variant late;
        EXPECT_EQ(Invoke(L"convertbin2dec", args, late.Get()), S_OK);
        EXPECT_EQ(V_VT(late.Get()), VT_I4);
        EXPECT_EQ(V_I4(late.Get()), value);
    }
    LONG result = -1;
    EXPECT_EQ(tools_->ConvertBin2Dec(nullptr, &result), S_OK);
    EXPECT_EQ(result, 0);
}

// Script clients pass numbers, variables by reference, and empty values.
TEST_F(ToolsCalls, ArgumentsAreConvertedToTheDeclaredType) {
    Bstr by_ref_text(u"110");
    // A by-reference VARIANT points at a BSTR variable, not at the text itself. The slot stands
    // for the script's variable and is compared with by_ref_text at the end, to show that the
    // conversion did not replace it.
    BSTR by_ref_slot = by_ref_text.Get();
    VARIANT by_ref;
    V_VT(&by_ref) = VT_BSTR | VT_BYREF;
    V_BSTRREF(&by_ref) = &by_ref_slot;
    VARIANT number;
    V_VT(&number) = VT_I4;
    V_I4(&number) = 101;
    VARIANT real;
    V_VT(&real) = VT_R8;
    V_R8(&real) = 11;
    VARIANT empty;
    VariantInit(&empty);
    VARIANT boolean;
    V_VT(&boolean) = VT_BOOL;
    V_BOOL(&boolean) = VARIANT_FALSE;  // converts to the text "False"
    // Each value becomes text first and is then read as binary: by_ref's 110 gives 6, the number
    // 101 gives 5, the real 11 gives 3, Empty becomes the empty text and gives 0, and the text
    // False is not binary and gives 0.
    const std::pair<const VARIANT*, LONG> cases[] = {
        {&by_ref, 6}, {&number, 5}, {&real, 3}, {&empty, 0}, {&boolean, 0}};
    for (const auto& [arg, value] : cases) {
        SCOPED_TRACE(V_VT(arg));
        Args args;
        args.Of(*arg);
        Variant result;
        EXPECT_EQ(Invoke(L"ConvertBin2Dec", args, result.Get()), S_OK);
        EXPECT_EQ(V_I4(result.Get()), value);
    }
    EXPECT_EQ(by_ref_slot, by_ref_text.Get());  // the caller's variable is left as it was

    Args named;
    // Named(0) gives the argument the identifier of the parameter at position 0; 111 in binary is
    // 7.
    named.Text(L"111").Named(0);  // BinStr by name
    Variant result;
    EXPECT_EQ(Invoke(L"ConvertBin2Dec", named, result.Get()), S_OK);
    EXPECT_EQ(V_I4(result.Get()), 7);
}

TEST_F(ToolsCalls, CallsThatCannotBeMadeGetDispatchErrors) {
    FakeClientObject client;  // an object without a value
    VARIANT object;
    V_VT(&object) = VT_DISPATCH;
    V_DISPATCH(&object) = &client;
    VARIANT no_object;
    V_VT(&no_object) = VT_DISPATCH;
    V_DISPATCH(&no_object) = nullptr;
    VARIANT null_value;
    V_VT(&null_value) = VT_NULL;
    const torvane::testing::UniqueSafeArray array(SafeArrayCreateVector(VT_I4, 0, 2));
    VARIANT array_value;
    V_VT(&array_value) = VT_ARRAY | VT_I4;
    V_ARRAY(&array_value) = array.Get();  // lent, not cleared

    struct Case {
        const char* what;
        std::function<void(Args&)> fill;
        HRESULT expected;
    };
    const Case cases[] = {
        {"no argument", [](Args&) {}, DISP_E_BADPARAMCOUNT},
        {"two arguments", [](Args& a) { a.Text(L"1").Text(L"0"); }, DISP_E_BADPARAMCOUNT},
        {"an object", [&](Args& a) { a.Of(object); }, DISP_E_TYPEMISMATCH},
        {"Nothing", [&](Args& a) { a.Of(no_object); }, DISP_E_BADVARTYPE},
        {"Null", [&](Args& a) { a.Of(null_value); }, DISP_E_TYPEMISMATCH},
        {"an array", [&](Args& a) { a.Of(array_value); }, DISP_E_TYPEMISMATCH},
        {"an unknown named argument", [](Args& a) { a.Text(L"1").Named(5); }, DISP_E_BADPARAMCOUNT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Args args;
        c.fill(args);
        Variant result;
        EXPECT_EQ(Invoke(L"ConvertBin2Dec", args, result.Get()), c.expected);
    }

    Args one;
    one.Text(L"1");
    Variant result;
    EXPECT_EQ(Invoke(L"ConvertBin2Dec", one, result.Get(), nullptr, DISPATCH_PROPERTYPUT), DISP_E_MEMBERNOTFOUND);
    // Other numbers, and those of the inherited IUnknown and IDispatch methods (QueryInterface,
    // Release, Invoke), which the type description lists but only the vtable reaches.
    for (DISPID id : {DISPID(0), DISPID(0x60030002), DISPID(0x68030000), DISPID(-1), DISPID(0x12345678),
                      DISPID(0x60000000), DISPID(0x60000002), DISPID(0x60010003)}) {
        EXPECT_EQ(tools_->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, one.Get(), result.Put(), nullptr, nullptr),
                  DISP_E_MEMBERNOTFOUND)
            << std::hex << id;
    }
    EXPECT_EQ(tools_->Invoke(0x60030001, IID_IDispatch, 0, DISPATCH_METHOD, one.Get(), result.Put(), nullptr, nullptr),
              DISP_E_UNKNOWNINTERFACE);
    LPOLESTR names[] = {const_cast<LPOLESTR>(L"FileExist")};
    DISPID id = 0;
    EXPECT_EQ(tools_->GetIDsOfNames(IID_IDispatch, names, 1, 0, &id), DISP_E_UNKNOWNINTERFACE);
    EXPECT_EQ(tools_->GetIDsOfNames(IID_NULL, nullptr, 1, 0, &id), E_POINTER);
    EXPECT_EQ(tools_->GetIDsOfNames(IID_NULL, names, 1, 0, nullptr), E_POINTER);
    // No argument block at all is a call without arguments; a block that lies about its size
    // is refused before anything reads it.
    EXPECT_EQ(tools_->Invoke(0x60030001, IID_NULL, 0, DISPATCH_METHOD, nullptr, result.Put(), nullptr, nullptr),
              DISP_E_BADPARAMCOUNT);
    DISPPARAMS lying{nullptr, nullptr, 1, 0};
    EXPECT_EQ(tools_->Invoke(0x60030001, IID_NULL, 0, DISPATCH_METHOD, &lying, result.Put(), nullptr, nullptr),
              E_INVALIDARG);
    VARIANT arg;
    V_VT(&arg) = VT_I4;
    V_I4(&arg) = 1;
    DISPPARAMS unnamed{&arg, nullptr, 1, 1};
    EXPECT_EQ(tools_->Invoke(0x60030001, IID_NULL, 0, DISPATCH_METHOD, &unnamed, result.Put(), nullptr, nullptr),
              E_INVALIDARG);
}

// Property get and put by name, and a put without its value's name.
TEST(Dispatch, PropertiesAreReadAndWrittenByName) {
    Apartment apartment;
    TempFolder scratch;
    ComPtr<IDispatch> err = Create<IDispatch>(CLSID_CErr, IID_IDispatch);
    ASSERT_TRUE(err);
    const std::wstring file = scratch / L"by-name.log";
    Args put;
    // DISPID_PROPERTYPUT names the new value, which is the form IDispatch asks of a property put.
    // The put has no result, so a null result pointer is passed.
    put.Text(file.c_str()).Named(DISPID_PROPERTYPUT);
    EXPECT_EQ(err->Invoke(0x68030000, IID_NULL, 0, DISPATCH_PROPERTYPUT, put.Get(), nullptr, nullptr, nullptr), S_OK);
    Args none;
    Variant value;
    EXPECT_EQ(err->Invoke(0x68030000, IID_NULL, 0, DISPATCH_PROPERTYGET, none.Get(), value.Get(), nullptr, nullptr),
              S_OK);
    ASSERT_EQ(V_VT(value.Get()), VT_BSTR);
    EXPECT_EQ(Narrow(V_BSTR(value.Get())), Narrow(file));

    Args read_only;
    read_only.I4(3).Named(DISPID_PROPERTYPUT);
    EXPECT_EQ(err->Invoke(0x68030001, IID_NULL, 0, DISPATCH_PROPERTYPUT, read_only.Get(), nullptr, nullptr, nullptr),
              DISP_E_MEMBERNOTFOUND);  // ErrorsLogged has no put
    EXPECT_EQ(err->Invoke(0x68030001, IID_NULL, 0, DISPATCH_PROPERTYGET, none.Get(), value.Put(), nullptr, nullptr),
              S_OK);
    // The getter's SHORT comes back as VT_I2, not widened to VT_I4.
    EXPECT_EQ(V_VT(value.Get()), VT_I2);
    EXPECT_EQ(V_I2(value.Get()), 0);
}

// An object of the library's template that records what reaches its vtable, to see the
// type library's defaults arrive for omitted optional parameters.
class RecordingErr final : public DispatchObject<RecordingErr, _CErr> {
public:
    static const typelib::Coclass& Class() { return typelib::ErrClass(); }
    // Start values that no expected call produces, so a field the call did not reach is noticed.
    // code staying at -1 is the proof that Dlg was not called.
    LONG code = -1, buttons = -1;
    std::wstring extra = L"<not called>";
    bool extra_is_null = false;

    HRESULT __stdcall get_ErrorsLogged(SHORT*) override { return E_NOTIMPL; }
    HRESULT __stdcall get_Filename(BSTR*) override { return E_NOTIMPL; }
    HRESULT __stdcall put_Filename(BSTR) override { return E_NOTIMPL; }
    HRESULT __stdcall Dlg(::ErrorCodes c, ::ErrorButtons b, BSTR e, ::StatusCodes* result) override {
        code = c;
        buttons = b;
        extra_is_null = e == nullptr;
        // The length is taken from the BSTR and not from a terminator. A null BSTR is recorded as
        // the empty text, since a wstring may not be constructed from null.
        extra = e ? std::wstring(e, SysStringLen(e)) : L"";
        *result = ::STAT_Retry;
        return S_OK;
    }
    HRESULT __stdcall Dump() override { return E_NOTIMPL; }
    HRESULT __stdcall Log(IDispatch*, BSTR, LONG) override { return E_NOTIMPL; }
};

TEST(Dispatch, OmittedOptionalParametersArriveAsTheirDefaults) {
    Apartment apartment;
    struct Case {
        const char* what;
        std::function<void(Args&)> fill;
        LONG buttons;
        const wchar_t* extra;
    };
    VARIANT missing;
    V_VT(&missing) = VT_ERROR;
    V_ERROR(&missing) = DISP_E_PARAMNOTFOUND;  // how script clients leave a parameter out
    // Arguments are added in the order a script writes them. With only the code, Buttons arrives
    // as OKOnly and ExtraArg as the empty text. In the last case ExtraArg is named by its
    // position, 2, so c.txt must skip over Buttons, which then takes its default.
    const Case cases[] = {
        {"only the code", [](Args& a) { a.I4(ERR_FileNotFound_s); }, OKOnly, L""},
        {"code and buttons", [](Args& a) { a.I4(ERR_FileNotFound_s).I4(YesNo); }, YesNo, L""},
        {"all three", [](Args& a) { a.I4(ERR_FileNotFound_s).I4(OKCancel).Text(L"a.txt"); }, OKCancel, L"a.txt"},
        {"buttons left out", [&](Args& a) { a.I4(ERR_FileNotFound_s).Of(missing).Text(L"b.txt"); }, OKOnly, L"b.txt"},
        {"extraarg by name", [](Args& a) { a.I4(ERR_FileNotFound_s).Text(L"c.txt").Named(2); }, OKOnly, L"c.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* object = new RecordingErr();
        ComPtr<RecordingErr> owner = ComPtr<RecordingErr>::Adopt(object);
        Args args;
        c.fill(args);
        Variant result;
        ASSERT_EQ(object->Invoke(0x60030002, IID_NULL, 0, DISPATCH_METHOD, args.Get(), result.Get(), nullptr, nullptr),
                  S_OK);
        EXPECT_EQ(object->code, ERR_FileNotFound_s);
        EXPECT_EQ(object->buttons, c.buttons);
        EXPECT_EQ(Narrow(object->extra), Narrow(c.extra));
        EXPECT_EQ(V_VT(result.Get()), VT_I4);
        EXPECT_EQ(V_I4(result.Get()), STAT_Retry);
    }
    auto* object = new RecordingErr();
    ComPtr<RecordingErr> owner = ComPtr<RecordingErr>::Adopt(object);
    Args none;
    Variant result;
    EXPECT_EQ(object->Invoke(0x60030002, IID_NULL, 0, DISPATCH_METHOD, none.Get(), result.Get(), nullptr, nullptr),
              DISP_E_BADPARAMCOUNT);  // ErrorCode is required
    EXPECT_EQ(object->code, -1);
}

TEST(Dispatch, TraceTextReachesTheFileWholeThroughTheVtable) {
    Apartment apartment;
    TempFolder scratch;
    {
        // The inner block drops the test's reference to the tracker before the file is read below.
        ComPtr<_CTracker> tracker = Create<_CTracker>(CLSID_CTracker, IID__CTracker);
        ASSERT_TRUE(tracker);
        Bstr name(std::u16string(reinterpret_cast<const char16_t*>((scratch / L"trace.txt").c_str())));
        ASSERT_EQ(tracker->put_Filename(name.Get()), S_OK);  // a new file: nothing is asked
        // The explicit length of 3 keeps the NUL and the b; without it the literal would end after
        // the a.
        const Bstr with_nul(std::u16string(u"a\0b", 3));
        const Bstr long_text(std::u16string(100000, u'x'));
        EXPECT_EQ(tracker->CallTrace(nullptr), S_OK);  // a NULL BSTR is the empty text
        EXPECT_EQ(tracker->VarTrace(with_nul.Get()), S_OK);
        EXPECT_EQ(tracker->CallTrace(long_text.Get()), S_OK);
    }
    const std::string content = scratch.Read(L"trace.txt");
    // CT- marks CallTrace and VT- marks VarTrace, with CR LF after each text. The NUL is added as
    // a one-character string because a literal would be cut off at it.
    const std::string lines = "CT- \r\nVT- a" + std::string(1, '\0') + "b\r\nCT- " + std::string(100000, 'x') + "\r\n";
    // Guards the subtraction on the next line, which would wrap around on a shorter file. The
    // lines are compared with the end of the file alone, so text written before them does not
    // matter.
    ASSERT_GE(content.size(), lines.size());
    EXPECT_EQ(content.substr(content.size() - lines.size()), lines);
}

HWND OwnViewport() { return torvane::testing::OwnWindow(L"Tracking Torvane"); }

TEST(Dispatch, ViewPortActsOnlyOnTrueAndFalseWhicheverWayItIsSet) {
    Apartment apartment;
    ComPtr<_CTracker> tracker = Create<_CTracker>(CLSID_CTracker, IID__CTracker);
    ASSERT_TRUE(tracker);
    // Sets ViewPort the late-bound way. The VARIANT is passed with its type as given, so the
    // caller decides whether a conversion takes place.
    auto by_name = [&](const VARIANT& value) {
        wchar_t name[] = L"viewport";
        LPOLESTR names[] = {name};
        DISPID id = DISPID_UNKNOWN;
        EXPECT_EQ(tracker->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK);
        Args args;
        args.Of(value).Named(DISPID_PROPERTYPUT);
        return tracker->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, args.Get(), nullptr, nullptr,
                               nullptr);
    };
    // Stores the raw VARIANT_BOOL, so boolean(1) is a Boolean that is neither True nor False.
    // Already being of the declared type, it must reach the property unchanged.
    auto boolean = [](VARIANT_BOOL b) {
        VARIANT v;
        VariantInit(&v);
        V_VT(&v) = VT_BOOL;
        V_BOOL(&v) = b;
        return v;
    };
    auto number = [](LONG n) {
        VARIANT v;
        VariantInit(&v);
        V_VT(&v) = VT_I4;
        V_I4(&v) = n;
        return v;
    };
    struct Case {
        const char* what;
        std::function<HRESULT()> set;
        bool shown;
    };
    // The same 1 ends differently by type: as VT_I4 it is converted to VARIANT_TRUE and shows the
    // window, as VT_BOOL it arrives as 1 and is ignored, though the put still returns S_OK.
    const Case cases[] = {
        {"vtable -1", [&] { return tracker->put_ViewPort(VARIANT_TRUE); }, true},
        {"vtable 1", [&] { return tracker->put_ViewPort(1); }, false},
        {"vtable -2", [&] { return tracker->put_ViewPort(-2); }, false},
        {"by name, Boolean 1", [&] { return by_name(boolean(1)); }, false},
        {"by name, True", [&] { return by_name(boolean(VARIANT_TRUE)); }, true},
        {"by name, the number 1 (converted to True)", [&] { return by_name(number(1)); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a hidden viewport. An ignored value must then leave it hidden, and
        // a shown one cannot be left over from the case before.
        ASSERT_EQ(tracker->put_ViewPort(VARIANT_FALSE), S_OK);
        ASSERT_EQ(OwnViewport(), nullptr);
        EXPECT_EQ(c.set(), S_OK);
        VARIANT_BOOL state = 1;
        EXPECT_EQ(tracker->get_ViewPort(&state), S_OK);
        EXPECT_EQ(state, c.shown ? VARIANT_TRUE : VARIANT_FALSE);
        EXPECT_EQ(OwnViewport() != nullptr, c.shown);
    }
    // Hides the window that the last case has shown.
    EXPECT_EQ(tracker->put_ViewPort(VARIANT_FALSE), S_OK);
}

}  // namespace
}  // namespace torvane::component::testing
