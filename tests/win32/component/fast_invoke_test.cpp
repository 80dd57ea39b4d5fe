// The dispatch fast path against the platform's invoker: the same late-bound calls, over a
// matrix of members, flags, argument counts, types and named arguments, answered by objects
// that record what reaches their vtable, once with the fast path and once without it. And the
// rules both paths keep where the platform's invoker departs from them.
#include "component_test_support.h"

#include <oleauto.h>

#include <algorithm>
#include <random>
#include <sstream>

#include "common/failure.h"
#include "component/com_object.h"
#include "component/fast_invoke.h"
#include "support/win32/automation_owners.h"

namespace torvane::component::testing {
namespace {

// What a recording object's methods were called with, and whether they fail.
struct Record {
    std::wstring calls;
    std::vector<BSTR> texts;  // the strings themselves, to tell the caller's own from a copy
    bool fail = false;

    std::wstring Text(BSTR s) {
        texts.push_back(s);
        return s ? L"'" + std::wstring(s, SysStringLen(s)) + L"'" : L"null";
    }
    template <class F>
    void Add(const std::wstring& call, F&& result) {
        calls += call + L";";
        if (fail) throw Failure(static_cast<int32_t>(0x80040265), u"Recorded failure.");
        result();
    }
};

// Base of the three recording classes. Their vtable methods preset the out value, if there is one,
// and then call Add, which notes the call inside DispatchObject's Call and returns the HRESULT
// from there. A recorded Failure is therefore thrown within that wrapper.
template <class Derived, class Itf>
class Recording : public DispatchObject<Derived, Itf> {
public:
    Record record;

protected:
    template <class F>
    HRESULT Add(const std::wstring& call, F&& result) {
        return this->Call([&] { record.Add(call, result); });
    }
    std::wstring Text(BSTR s) { return record.Text(s); }
};

class RecordingTools final : public Recording<RecordingTools, _Tools> {
public:
    static const typelib::Coclass& Class() { return typelib::ToolsClass(); }
    HRESULT __stdcall FileExist(BSTR f, VARIANT_BOOL* r) override {
        *r = VARIANT_FALSE;
        // The preset False changes to True only if the call does not fail, so success and failure
        // leave different values.
        return Add(L"FileExist(" + Text(f) + L")", [&] { *r = VARIANT_TRUE; });
    }
    HRESULT __stdcall ConvertBin2Dec(BSTR b, LONG* r) override {
        *r = 0;
        return Add(L"ConvertBin2Dec(" + Text(b) + L")", [&] { *r = 42; });
    }
};

class RecordingTracker final : public Recording<RecordingTracker, _CTracker> {
public:
    static const typelib::Coclass& Class() { return typelib::TrackerClass(); }
    HRESULT __stdcall get_ViewPort(VARIANT_BOOL* r) override {
        *r = VARIANT_FALSE;
        return Add(L"get_ViewPort", [&] { *r = VARIANT_TRUE; });
    }
    HRESULT __stdcall put_ViewPort(VARIANT_BOOL v) override {
        // Written as the raw number, so that -1 and 1 can be told apart; both would read as true
        // otherwise.
        return Add(L"put_ViewPort(" + std::to_wstring(v) + L")", [] {});
    }
    HRESULT __stdcall get_Filename(BSTR* r) override {
        *r = nullptr;
        return Add(L"get_Filename", [&] { *r = SysAllocString(L"f.txt"); });
    }
    HRESULT __stdcall put_Filename(BSTR v) override {
        return Add(L"put_Filename(" + Text(v) + L")", [] {});
    }
    HRESULT __stdcall CallTrace(BSTR m) override {
        return Add(L"CallTrace(" + Text(m) + L")", [] {});
    }
    HRESULT __stdcall VarTrace(BSTR v) override {
        return Add(L"VarTrace(" + Text(v) + L")", [] {});
    }
    HRESULT __stdcall Quit() override {
        return Add(L"Quit", [] {});
    }
};

class RecordingErr final : public Recording<RecordingErr, _CErr> {
public:
    static const typelib::Coclass& Class() { return typelib::ErrClass(); }
    HRESULT __stdcall get_ErrorsLogged(SHORT* r) override {
        *r = 0;
        return Add(L"get_ErrorsLogged", [&] { *r = 3; });
    }
    HRESULT __stdcall get_Filename(BSTR* r) override {
        *r = nullptr;
        return Add(L"get_Filename", [&] { *r = SysAllocString(L"e.log"); });
    }
    HRESULT __stdcall put_Filename(BSTR v) override {
        return Add(L"put_Filename(" + Text(v) + L")", [] {});
    }
    HRESULT __stdcall Dlg(::ErrorCodes c, ::ErrorButtons b, BSTR e, ::StatusCodes* r) override {
        *r = ::STAT_Ok;
        return Add(L"Dlg(" + std::to_wstring(c) + L"," + std::to_wstring(b) + L"," + Text(e) + L")",
                   [&] { *r = ::STAT_Retry; });
    }
    HRESULT __stdcall Dump() override {
        return Add(L"Dump", [] {});
    }
    HRESULT __stdcall Log(IDispatch* c, BSTR m, LONG n) override {
        // The object is noted as present or absent and not by address; text and number are written
        // out in full.
        return Add(L"Log(" + std::wstring(c ? L"obj" : L"nothing") + L"," + Text(m) + L"," + std::to_wstring(n) + L")",
                   [] {});
    }
};

// One object of each recording class, made anew for every call.
struct Recorder {
    const char* name;
    // The Record pointer leads into the object, so it is valid only as long as the returned ComPtr
    // is kept.
    std::function<std::pair<ComPtr<IDispatch>, Record*>()> make;
};

template <class T>
std::pair<ComPtr<IDispatch>, Record*> Make() {
    T* object = new T();
    return {ComPtr<IDispatch>::Adopt(static_cast<IDispatch*>(object)), &object->record};
}

const Recorder kRecorders[] = {
    {"Tools", Make<RecordingTools>}, {"CTracker", Make<RecordingTracker>}, {"CErr", Make<RecordingErr>}};

// Everything a call hands back, as text.
struct Answer {
    HRESULT status;
    std::wstring calls, result, excep;
    UINT arg_err;
    std::vector<BSTR> texts;  // not compared: which strings the method was handed
};

std::wstring Show(const VARIANT& v) {
    std::wostringstream out;
    out << L"vt " << V_VT(&v);
    Variant text;
    // Values are shown as type number and text: a Long 42 reads vt 3 42. Empty, and a value that
    // does not convert to text, show the type alone.
    if (V_VT(&v) != VT_EMPTY && SUCCEEDED(VariantChangeType(text.Get(), const_cast<VARIANT*>(&v), 0, VT_BSTR)))
        out << L" " << (V_BSTR(text.Get()) ? V_BSTR(text.Get()) : L"");
    return out.str();
}

std::string Describe(const Answer& a) {
    std::ostringstream out;
    out << std::hex << "status " << a.status << " calls [" << testing::Narrow(a.calls) << "] result ["
        << testing::Narrow(a.result) << "] excep [" << testing::Narrow(a.excep) << "] arg_err " << a.arg_err;
    return out.str();
}

Answer Call(const Recorder& r, bool fail, DISPID id, WORD flags, DISPPARAMS* params) {
    auto [object, record] = r.make();
    record->fail = fail;
    Variant result;
    V_VT(result.Get()) = VT_I4;  // what a caller left there
    V_I4(result.Get()) = 777;
    torvane::testing::ExcepInfo excep;
    UINT arg_err = 0xFFFF;
    SetErrorInfo(0, nullptr);
    const HRESULT hr = object->Invoke(id, IID_NULL, 0, flags, params, result.Get(), excep.Get(), &arg_err);
    std::wostringstream e;
    e << std::hex << excep->scode << L" " << excep->wCode << L" " << (excep->bstrSource ? excep->bstrSource : L"-")
      << L" " << (excep->bstrDescription ? excep->bstrDescription : L"-") << L" "
      << (excep->bstrHelpFile ? excep->bstrHelpFile : L"-") << L" " << excep->dwHelpContext;
    return {hr, record->calls, Show(*result.Get()), e.str(), arg_err, record->texts};
}

class FastPath : public ::testing::Test {
protected:
    // The forced path outlives the test that set it, so it is put back for the tests that run
    // afterwards, also when an assertion has ended the body early.
    void TearDown() override { ForceDispatchPath(DispatchPath::Any); }
    Apartment apartment_;
};

TEST_F(FastPath, AnswersEveryCallAsThePlatformsInvokerDoes) {
    FakeClientObject client;
    Bstr text(u"101"), other(u"x.txt");
    BSTR by_ref_text = text.Get();
    const torvane::testing::UniqueSafeArray array(SafeArrayCreateVector(VT_I4, 0, 2));
    VARIANT kinds[17];  // lent to the calls, never cleared: what they point to is held above
    for (VARIANT& v : kinds) VariantInit(&v);
    V_VT(&kinds[0]) = VT_BSTR, V_BSTR(&kinds[0]) = text.Get();
    V_VT(&kinds[1]) = VT_BSTR, V_BSTR(&kinds[1]) = nullptr;
    V_VT(&kinds[2]) = VT_I4, V_I4(&kinds[2]) = 5;
    V_VT(&kinds[3]) = VT_I2, V_I2(&kinds[3]) = -1;
    V_VT(&kinds[4]) = VT_BOOL, V_BOOL(&kinds[4]) = VARIANT_TRUE;
    V_VT(&kinds[5]) = VT_DISPATCH, V_DISPATCH(&kinds[5]) = &client;
    V_VT(&kinds[6]) = VT_DISPATCH, V_DISPATCH(&kinds[6]) = nullptr;
    V_VT(&kinds[7]) = VT_ERROR, V_ERROR(&kinds[7]) = DISP_E_PARAMNOTFOUND;
    V_VT(&kinds[8]) = VT_R8, V_R8(&kinds[8]) = 1.5;
    V_VT(&kinds[9]) = VT_BSTR | VT_BYREF, V_BSTRREF(&kinds[9]) = &by_ref_text;
    V_VT(&kinds[10]) = VT_BSTR, V_BSTR(&kinds[10]) = other.Get();
    V_VT(&kinds[11]) = VT_UNKNOWN, V_UNKNOWN(&kinds[11]) = &client;
    V_VT(&kinds[12]) = VT_DATE, V_DATE(&kinds[12]) = 45000.5;
    V_VT(&kinds[13]) = VT_VARIANT | VT_BYREF, V_VARIANTREF(&kinds[13]) = &kinds[2];
    V_VT(&kinds[14]) = VT_I4 | VT_BYREF, V_I4REF(&kinds[14]) = nullptr;
    V_VT(&kinds[15]) = VT_ARRAY | VT_I4, V_ARRAY(&kinds[15]) = array.Get();
    V_VT(&kinds[16]) = VT_VARIANT | VT_BYREF, V_VARIANTREF(&kinds[16]) = &kinds[0];
    const WORD kFlags[] = {DISPATCH_METHOD,      DISPATCH_PROPERTYGET,    DISPATCH_METHOD | DISPATCH_PROPERTYGET,
                           DISPATCH_PROPERTYPUT, DISPATCH_PROPERTYPUTREF, 0};
    const DISPID kIds[] = {0x60030000, 0x60030001, 0x60030002, 0x60030003, 0x60030004, 0x68030000, 0x68030001};

    std::mt19937 rng(7);
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    int compared = 0;
    for (int n = 0; n < 6000; ++n) {
        const Recorder& r = kRecorders[pick(std::size(kRecorders))];
        const DISPID id = kIds[pick(std::size(kIds))];
        const WORD flags = kFlags[pick(std::size(kFlags))];
        const UINT count = static_cast<UINT>(pick(5));
        std::vector<VARIANT> args(count);
        for (VARIANT& v : args) v = kinds[pick(std::size(kinds))];  // borrowed, not owned
        std::vector<DISPID> names;
        if (count > 0 && pick(3) == 0) names.push_back(pick(2) ? DISPID_PROPERTYPUT : DISPID(pick(4)));
        DISPPARAMS params{args.data(), names.data(), count, static_cast<UINT>(names.size())};
        const bool fail = pick(4) == 0;

        ForceDispatchPath(DispatchPath::Any);
        const Answer fast = Call(r, fail, id, flags, &params);
        ForceDispatchPath(DispatchPath::Platform);
        const Answer platform = Call(r, fail, id, flags, &params);
        ForceDispatchPath(DispatchPath::PlatformUnaided);
        const Answer unaided = Call(r, fail, id, flags, &params);
        const auto where = [&] {
            std::ostringstream out;
            out << r.name << " id " << std::hex << id << " flags " << flags << " args " << count << " named "
                << names.size();
            return out.str();
        };
        EXPECT_EQ(Describe(fast), Describe(unaided)) << where();
        EXPECT_EQ(Describe(platform), Describe(unaided)) << where();
        ++compared;
        if (HasFailure()) break;
    }
    EXPECT_EQ(compared, 6000);
}

TEST_F(FastPath, CallsThatQualifyGoStraightToTheMethodWithTheDefaults) {
    struct Case {
        const char* what;
        std::function<std::pair<ComPtr<IDispatch>, Record*>()> make;
        DISPID id;
        WORD flags;
        std::function<void(Args&)> fill;
        const wchar_t* calls;
        const wchar_t* result;
    };
    VARIANT missing;
    V_VT(&missing) = VT_ERROR;
    V_ERROR(&missing) = DISP_E_PARAMNOTFOUND;
    VARIANT nothing;
    V_VT(&nothing) = VT_DISPATCH;
    V_DISPATCH(&nothing) = nullptr;
    VARIANT yes;
    V_VT(&yes) = VT_BOOL;
    V_BOOL(&yes) = VARIANT_TRUE;
    // calls and result are the texts that Record and Show produce. Type 2 is a Short, 3 a Long and
    // 8 a text. For Dlg with the code alone, Buttons arrives as 0 and ExtraArg as '' and not as
    // null, and the returned 3 is STAT_Retry. The put and Log have no result, so 777 stays.
    const Case cases[] = {
        {"a text in, a number out", Make<RecordingTools>, 0x60030001, DISPATCH_METHOD | DISPATCH_PROPERTYGET,
         [](Args& a) { a.Text(L"1"); }, L"ConvertBin2Dec('1');", L"vt 3 42"},
        {"a property get", Make<RecordingErr>, 0x68030001, DISPATCH_PROPERTYGET, [](Args&) {}, L"get_ErrorsLogged;",
         L"vt 2 3"},
        {"a text property get", Make<RecordingTracker>, 0x68030000, DISPATCH_PROPERTYGET, [](Args&) {},
         L"get_Filename;", L"vt 8 f.txt"},
        {"a put by name", Make<RecordingTracker>, 0x68030001, DISPATCH_PROPERTYPUT,
         [&](Args& a) { a.Of(yes).Named(DISPID_PROPERTYPUT); }, L"put_ViewPort(-1);", L"vt 3 777"},
        {"optional parameters left out", Make<RecordingErr>, 0x60030002, DISPATCH_METHOD,
         [](Args& a) { a.I4(ERR_FileNotFound_s); }, L"Dlg(-2147220891,0,'');", L"vt 3 3"},
        {"an optional parameter skipped", Make<RecordingErr>, 0x60030002, DISPATCH_METHOD,
         [&](Args& a) { a.I4(ERR_FileNotFound_s).Of(missing).Text(L"b"); }, L"Dlg(-2147220891,0,'b');", L"vt 3 3"},
        {"an object, a text and a number", Make<RecordingErr>, 0x60030004, DISPATCH_METHOD,
         [&](Args& a) { a.Of(nothing).Text(L"m").I4(9); }, L"Log(nothing,'m',9);", L"vt 3 777"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The expected texts are fixed here, so the paths cannot agree with each other on a wrong
        // answer, which the random comparison would let through.
        for (DispatchPath path : {DispatchPath::Any, DispatchPath::Platform, DispatchPath::PlatformUnaided}) {
            ForceDispatchPath(path);
            const int fast = static_cast<int>(path);
            Args args;
            c.fill(args);
            const Recorder r{"", c.make};
            const Answer a = Call(r, false, c.id, c.flags, args.Get());
            EXPECT_EQ(a.status, S_OK) << fast;
            EXPECT_EQ(testing::Narrow(a.calls), testing::Narrow(c.calls)) << fast;
            EXPECT_EQ(testing::Narrow(a.result), testing::Narrow(c.result)) << fast;
        }
    }
}

// Scripts pass a variable by reference. A reference to the declared type goes straight to the
// method, which is handed the caller's own string; a null reference, or a referenced value that
// must be converted, goes to the platform's invoker. Either way the answer is the platform's and
// the caller's variables are left as they were.
TEST_F(FastPath, ArgumentsByReferenceAreAnsweredAsThePlatformsInvokerDoes) {
    FakeClientObject client;
    Bstr text(u"101");
    struct Variables {  // what the caller's references point at
        BSTR text = nullptr, no_text = nullptr;
        LONG number = 9;
        VARIANT_BOOL yes = VARIANT_TRUE;
        IDispatch* object = nullptr;
        VARIANT held_text{}, held_no_text{}, held_number{}, held_object{}, held_reference{};
        std::wstring Show() const {
            std::wostringstream out;
            out << static_cast<const void*>(text) << L" " << (text ? text : L"null") << L" "
                << static_cast<const void*>(no_text) << L" " << number << L" " << yes << L" " << object;
            for (const VARIANT* v : {&held_text, &held_no_text, &held_number, &held_object, &held_reference})
                out << L" vt " << V_VT(v) << L" " << V_BYREF(v);
            return out.str();
        }
    } vars;
    vars.text = text.Get();
    vars.object = &client;
    V_VT(&vars.held_text) = VT_BSTR, V_BSTR(&vars.held_text) = text.Get();
    V_VT(&vars.held_no_text) = VT_BSTR, V_BSTR(&vars.held_no_text) = nullptr;
    V_VT(&vars.held_number) = VT_I4, V_I4(&vars.held_number) = 101;
    V_VT(&vars.held_object) = VT_DISPATCH, V_DISPATCH(&vars.held_object) = &client;
    V_VT(&vars.held_reference) = VT_BSTR | VT_BYREF, V_BSTRREF(&vars.held_reference) = &vars.text;
    const auto ref = [](VARTYPE vt, void* target) {
        VARIANT v;
        V_VT(&v) = VT_BYREF | vt;
        V_BYREF(&v) = target;
        return v;
    };
    const VARIANT text_ref = ref(VT_BSTR, &vars.text), no_text_ref = ref(VT_BSTR, &vars.no_text),
                  null_text_ref = ref(VT_BSTR, nullptr), held_text_ref = ref(VT_VARIANT, &vars.held_text),
                  held_no_text_ref = ref(VT_VARIANT, &vars.held_no_text),
                  held_number_ref = ref(VT_VARIANT, &vars.held_number), null_variant_ref = ref(VT_VARIANT, nullptr),
                  reference_ref = ref(VT_VARIANT, &vars.held_reference), number_ref = ref(VT_I4, &vars.number),
                  null_number_ref = ref(VT_I4, nullptr), yes_ref = ref(VT_BOOL, &vars.yes),
                  object_ref = ref(VT_DISPATCH, &vars.object), held_object_ref = ref(VT_VARIANT, &vars.held_object);

    struct Case {
        const char* what;
        std::function<std::pair<ComPtr<IDispatch>, Record*>()> make;
        DISPID id;
        WORD flags;
        std::function<void(Args&)> fill;
        const wchar_t* calls;  // null: whatever the platform's invoker answers
        bool own_text;         // the fast path hands the method the caller's own string
    };
    constexpr DISPID kCallTrace = 0x60030002, kConvert = 0x60030001, kLog = 0x60030004, kViewPort = 0x68030001;
    const Case cases[] = {
        {"a literal", Make<RecordingTracker>, kCallTrace, DISPATCH_METHOD, [](Args& a) { a.Text(L"101"); },
         L"CallTrace('101');", false},
        {"a text variable (VT_BYREF|VT_BSTR)", Make<RecordingTracker>, kCallTrace, DISPATCH_METHOD,
         [&](Args& a) { a.Of(text_ref); }, L"CallTrace('101');", true},
        {"a variant variable holding a text", Make<RecordingTracker>, kCallTrace, DISPATCH_METHOD,
         [&](Args& a) { a.Of(held_text_ref); }, L"CallTrace('101');", true},
        {"a variant variable holding a text, with a result", Make<RecordingTools>, kConvert,
         DISPATCH_METHOD | DISPATCH_PROPERTYGET, [&](Args& a) { a.Of(held_text_ref); }, L"ConvertBin2Dec('101');",
         true},
        {"a variable holding no text", Make<RecordingTracker>, kCallTrace, DISPATCH_METHOD,
         [&](Args& a) { a.Of(no_text_ref); }, nullptr, false},
        {"a variant variable holding no text", Make<RecordingTracker>, kCallTrace, DISPATCH_METHOD,
         [&](Args& a) { a.Of(held_no_text_ref); }, nullptr, false},
        {"a variant variable holding a number to convert", Make<RecordingTools>, kConvert, DISPATCH_METHOD,
         [&](Args& a) { a.Of(held_number_ref); }, L"ConvertBin2Dec('101');", false},
        {"a variant holding a reference", Make<RecordingTracker>, kCallTrace, DISPATCH_METHOD,
         [&](Args& a) { a.Of(reference_ref); }, nullptr, false},
        {"a null text reference", Make<RecordingTracker>, kCallTrace, DISPATCH_METHOD,
         [&](Args& a) { a.Of(null_text_ref); }, nullptr, false},
        {"a null variant reference", Make<RecordingTracker>, kCallTrace, DISPATCH_METHOD,
         [&](Args& a) { a.Of(null_variant_ref); }, nullptr, false},
        {"an object, a text and a number, all variables", Make<RecordingErr>, kLog, DISPATCH_METHOD,
         [&](Args& a) { a.Of(object_ref).Of(held_text_ref).Of(number_ref); }, L"Log(obj,'101',9);", true},
        {"a variant holding an object, a number variable for the text", Make<RecordingErr>, kLog, DISPATCH_METHOD,
         [&](Args& a) { a.Of(held_object_ref).Of(number_ref).Of(held_number_ref); }, L"Log(obj,'9',101);", false},
        {"a null number reference", Make<RecordingErr>, kLog, DISPATCH_METHOD,
         [&](Args& a) { a.Of(object_ref).Of(text_ref).Of(null_number_ref); }, nullptr, false},
        {"a put of a boolean variable", Make<RecordingTracker>, kViewPort, DISPATCH_PROPERTYPUT,
         [&](Args& a) { a.Of(yes_ref).Named(DISPID_PROPERTYPUT); }, L"put_ViewPort(-1);", false},
    };
    const std::wstring before = vars.Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool fail : {false, true}) {
            Answer answers[3];
            for (DispatchPath path : {DispatchPath::Any, DispatchPath::Platform, DispatchPath::PlatformUnaided}) {
                ForceDispatchPath(path);
                Args args;
                c.fill(args);
                answers[static_cast<int>(path)] = Call({"", c.make}, fail, c.id, c.flags, args.Get());
                EXPECT_EQ(testing::Narrow(vars.Show()), testing::Narrow(before)) << static_cast<int>(path);
            }
            EXPECT_EQ(Describe(answers[0]), Describe(answers[2])) << fail;
            EXPECT_EQ(Describe(answers[1]), Describe(answers[2])) << fail;
            if (c.calls) {
                EXPECT_EQ(testing::Narrow(answers[0].calls), testing::Narrow(c.calls)) << fail;
            }
            const auto& texts = answers[0].texts;
            EXPECT_EQ(std::find(texts.begin(), texts.end(), text.Get()) != texts.end(), c.own_text) << fail;
        }
    }
}

// Where the platform's invoker does otherwise, both paths answer as IDispatch::Invoke is
// documented to: one argument too many is refused, and a type mismatch or a put's value not
// named DISPID_PROPERTYPUT names its argument.
TEST_F(FastPath, BothPathsRefuseAnArgumentTooManyAndNameTheArgumentInError) {
    struct Case {
        const char* what;
        std::function<std::pair<ComPtr<IDispatch>, Record*>()> make;
        DISPID id;
        WORD flags;
        std::function<void(Args&)> fill;
        HRESULT status;
        UINT arg_err;  // 0xFFFF: left alone
    };
    FakeClientObject client;
    VARIANT object;
    V_VT(&object) = VT_DISPATCH;
    V_DISPATCH(&object) = &client;
    const Case cases[] = {
        {"CallTrace with two texts", Make<RecordingTracker>, 0x60030002, DISPATCH_METHOD,
         [](Args& a) { a.Text(L"a").Text(L"b"); }, DISP_E_BADPARAMCOUNT, 0xFFFF},
        {"VarTrace with two texts", Make<RecordingTracker>, 0x60030003, DISPATCH_METHOD,
         [](Args& a) { a.Text(L"a").Text(L"b"); }, DISP_E_BADPARAMCOUNT, 0xFFFF},
        {"Quit with an argument", Make<RecordingTracker>, 0x60030004, DISPATCH_METHOD, [](Args& a) { a.I4(1); },
         DISP_E_BADPARAMCOUNT, 0xFFFF},
        {"Dump with an argument", Make<RecordingErr>, 0x60030003, DISPATCH_METHOD, [](Args& a) { a.I4(1); },
         DISP_E_BADPARAMCOUNT, 0xFFFF},
        {"Log with four arguments", Make<RecordingErr>, 0x60030004, DISPATCH_METHOD,
         [&](Args& a) { a.Of(object).Text(L"m").I4(1).I4(2); }, DISP_E_BADPARAMCOUNT, 0xFFFF},
        {"a put of Filename with two values", Make<RecordingTracker>, 0x68030000, DISPATCH_PROPERTYPUT,
         [](Args& a) { a.Text(L"x").Text(L"y").Named(DISPID_PROPERTYPUT); }, DISP_E_BADPARAMCOUNT, 0xFFFF},
        {"a put of ViewPort with two values", Make<RecordingTracker>, 0x68030001, DISPATCH_PROPERTYPUT,
         [](Args& a) { a.I4(-1).I4(0).Named(DISPID_PROPERTYPUT); }, DISP_E_BADPARAMCOUNT, 0xFFFF},
        {"a get with an argument", Make<RecordingErr>, 0x68030001, DISPATCH_PROPERTYGET, [](Args& a) { a.I4(0); },
         DISP_E_BADPARAMCOUNT, 0xFFFF},
        {"an object for a text", Make<RecordingTools>, 0x60030001, DISPATCH_METHOD, [&](Args& a) { a.Of(object); },
         DISP_E_TYPEMISMATCH, 0},
        {"an object for Log's number", Make<RecordingErr>, 0x60030004, DISPATCH_METHOD,
         [&](Args& a) { a.Of(object).Text(L"m").Of(object); }, DISP_E_TYPEMISMATCH, 0},
        {"a text that is no number for Log's number", Make<RecordingErr>, 0x60030004, DISPATCH_METHOD,
         [&](Args& a) { a.Of(object).I4(5).Text(L"five"); }, DISP_E_TYPEMISMATCH, 0},
        {"a text that is no number for Dlg's code", Make<RecordingErr>, 0x60030002, DISPATCH_METHOD,
         [](Args& a) { a.Text(L"code").I4(1); }, DISP_E_TYPEMISMATCH, 1},
        {"a named text that is no number", Make<RecordingErr>, 0x60030002, DISPATCH_METHOD,
         [](Args& a) { a.I4(1).Text(L"b").Named(1); }, DISP_E_TYPEMISMATCH, 0},
        {"a put's value by position", Make<RecordingTracker>, 0x68030000, DISPATCH_PROPERTYPUT,
         [](Args& a) { a.Text(L"x"); }, DISP_E_PARAMNOTFOUND, 0},
        {"a put's value named as the first parameter", Make<RecordingTracker>, 0x68030000, DISPATCH_PROPERTYPUT,
         [](Args& a) { a.Text(L"x").Named(0); }, DISP_E_PARAMNOTFOUND, 0},
        {"a put's value named with an unknown number", Make<RecordingErr>, 0x68030000, DISPATCH_PROPERTYPUT,
         [](Args& a) { a.Text(L"x").Named(5); }, DISP_E_PARAMNOTFOUND, 0},
        {"a boolean put's value by position", Make<RecordingTracker>, 0x68030001, DISPATCH_PROPERTYPUT,
         [](Args& a) { a.I4(-1); }, DISP_E_PARAMNOTFOUND, 0},
        {"a put without a value", Make<RecordingTracker>, 0x68030000, DISPATCH_PROPERTYPUT, [](Args&) {},
         DISP_E_PARAMNOTFOUND, 0xFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (DispatchPath path : {DispatchPath::Any, DispatchPath::Platform, DispatchPath::PlatformUnaided}) {
            ForceDispatchPath(path);
            const int fast = static_cast<int>(path);
            Args args;
            c.fill(args);
            const Recorder r{"", c.make};
            const Answer a = Call(r, false, c.id, c.flags, args.Get());
            EXPECT_EQ(a.status, c.status) << fast << " " << Describe(a);
            EXPECT_EQ(a.arg_err, c.arg_err) << fast;
            EXPECT_EQ(testing::Narrow(a.calls), "") << fast;  // the method is not called
        }
    }
}

// The platform's invoker keeps what it converted when it then refuses the call: here the
// IDispatch it asks an IUnknown argument for.
TEST_F(FastPath, ARefusedCallGivesBackWhatItConverted) {
    struct Case {
        const char* what;
        std::function<void(Args&, const VARIANT&)> fill;
        HRESULT status;
    };
    // Log wants an IDispatch, so the IUnknown caller is converted by asking it for one, which adds
    // a reference. The cases then end in three ways: the last argument does not convert, it is
    // missing, or the call is made. In each the added reference must be released.
    const Case cases[] = {
        {"a later argument that does not convert",
         [](Args& a, const VARIANT& caller) { a.Of(caller).Text(L"m").Text(L"five"); }, DISP_E_TYPEMISMATCH},
        {"a required argument missing", [](Args& a, const VARIANT& caller) { a.Of(caller).Text(L"m"); },
         DISP_E_BADPARAMCOUNT},
        {"the call made", [](Args& a, const VARIANT& caller) { a.Of(caller).Text(L"m").I4(5); }, S_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // PlatformUnaided is not run here, as the platform's own invoker does not keep this rule.
        for (DispatchPath path : {DispatchPath::Any, DispatchPath::Platform}) {
            ForceDispatchPath(path);
            FakeClientObject client;
            {
                // The block ends before the count is taken, so that the reference held by args is
                // gone and one left over points to the conversion.
                VARIANT caller;
                V_VT(&caller) = VT_UNKNOWN;
                V_UNKNOWN(&caller) = &client;
                Args args;
                c.fill(args, caller);  // holds a reference of its own
                const Recorder r{"", Make<RecordingErr>};
                const Answer a = Call(r, false, 0x60030004, DISPATCH_METHOD, args.Get());
                EXPECT_EQ(a.status, c.status) << Describe(a);
            }
            EXPECT_EQ(client.refs(), 1) << static_cast<int>(path);
        }
    }
}

// Counts the blocks in use in the process heap, whoever allocated them, so a difference between
// two counts includes unrelated allocations. The heap stays locked during the walk, because
// another thread allocating would disturb it.
size_t BusyHeapBlocks() {
    HANDLE heap = GetProcessHeap();
    size_t busy = 0;
    HeapLock(heap);
    // A zeroed entry, with lpData null, tells HeapWalk to start at the first block.
    PROCESS_HEAP_ENTRY entry{};
    while (HeapWalk(heap, &entry))
        if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) ++busy;
    HeapUnlock(heap);
    return busy;
}

// The same for a text made of a number: the call refused after that conversion frees it.
TEST_F(FastPath, ARefusedCallFreesTheTextsItConverted) {
    // Enough calls to lift a leak of one block per refused call, 2000 blocks, well above the limit
    // of 200 checked below.
    constexpr int kCalls = 2000;
    FakeClientObject client;
    VARIANT caller;
    V_VT(&caller) = VT_DISPATCH;
    V_DISPATCH(&caller) = &client;
    const Recorder r{"", Make<RecordingErr>};
    for (DispatchPath path : {DispatchPath::Any, DispatchPath::Platform, DispatchPath::PlatformUnaided}) {
        ForceDispatchPath(path);
        Args args;
        args.Of(caller).I4(5).Text(L"five");  // MethodName from a number; ErrorCode does not convert
        Call(r, false, 0x60030004, DISPATCH_METHOD, args.Get());  // anything made once is made
        const size_t before = BusyHeapBlocks();
        for (int i = 0; i < kCalls; ++i)
            ASSERT_EQ(Call(r, false, 0x60030004, DISPATCH_METHOD, args.Get()).status, DISP_E_TYPEMISMATCH);
        const size_t grown = BusyHeapBlocks() - before;
        std::printf("path %d: %zu heap blocks more after %d refused calls\n", static_cast<int>(path), grown, kCalls);
        // The platform's unaided path only has its growth printed; the bound holds for the other
        // two.
        if (path != DispatchPath::PlatformUnaided) {
            EXPECT_LT(grown, static_cast<size_t>(kCalls / 10));
        }
    }
}

}  // namespace
}  // namespace torvane::component::testing
