// Reading the Name property of a client's object, by name, at call time.
#include "component_test_support.h"

#include "common/failure.h"
#include "adapters/dispatch_named_object.h"

namespace torvane::component::testing {
namespace {

// One value the client may put in its Name property and the text it must come back as; set fills
// the VARIANT that the reading side passes in.
struct ValueCase {
    const char* what;
    std::function<void(VARIANT*)> set;
    std::u16string text;
};

// Crosses five values with three ways of resolving the name, fifteen reads in total. The number 42
// has to arrive as the text 42, while empty, Null and a null BSTR have to arrive as the empty text
// and not as a failure.
TEST(DispatchNamedObject, ReadsNameAsTextWhicheverWayTheObjectResolvesIt) {
    const ValueCase values[] = {
        {"text",
         [](VARIANT* v) {
             V_VT(v) = VT_BSTR;
             // The string is allocated inside the setter, since whoever receives a result VARIANT
             // owns its BSTR and a shared one would be freed by the first of the runs.
             V_BSTR(v) = SysAllocString(L"frmMain");
         },
         u"frmMain"},
        {"number",
         [](VARIANT* v) {
             V_VT(v) = VT_I4;
             V_I4(v) = 42;
         },
         u"42"},
        {"empty", [](VARIANT* v) { V_VT(v) = VT_EMPTY; }, u""},
        {"null", [](VARIANT* v) { V_VT(v) = VT_NULL; }, u""},
        {"null string",
         [](VARIANT* v) {
             V_VT(v) = VT_BSTR;
             V_BSTR(v) = nullptr;
         },
         u""},
    };
    struct Resolution {
        const char* what;
        bool by_name, with_ex;
    };
    const Resolution resolutions[] = {
        {"IDispatch", true, false}, {"IDispatchEx only", false, true}, {"both", true, true}};
    for (const Resolution& r : resolutions) {
        for (const ValueCase& v : values) {
            SCOPED_TRACE(std::string(r.what) + ", " + v.what);
            FakeClientObject client;
            client.by_name = r.by_name;
            client.with_ex = r.with_ex;
            client.get_name = [&](VARIANT* value, EXCEPINFO*) {
                v.set(value);
                return S_OK;
            };
            DispatchNamedObject named(&client);
            EXPECT_EQ(named.Name(), v.text);
            // Exactly one read shows that Name() fetches the value at the call, neither in the
            // constructor as well nor a second time for the conversion.
            EXPECT_EQ(client.name_reads, 1);
            EXPECT_EQ(client.refs(), 1);  // borrowed, nothing kept
        }
    }
}

struct FailCase {
    const char* what;
    std::function<void(FakeClientObject&)> setup;
    // The expected number, where 0 means that some nonzero number is enough.
    int32_t number;
    std::u16string description;  // empty: not checked
};

TEST(DispatchNamedObject, AnObjectWhoseNameCannotBeReadFails) {
    const FailCase cases[] = {
        {"no Name property", [](FakeClientObject& c) { c.by_name = false; }, static_cast<int32_t>(DISP_E_UNKNOWNNAME),
         u"Object doesn't support this property or method"},
        {"Name raises a run-time error",
         [](FakeClientObject& c) {
             c.get_name = [](VARIANT*, EXCEPINFO* e) {
                 // EXCEPINFO carries its error in wCode or in scode, not in both; this case fills
                 // wCode and the next scode, and the failure's number has to come from whichever
                 // is set.
                 e->wCode = 1001;
                 e->bstrDescription = SysAllocString(L"Name is not ready");
                 return DISP_E_EXCEPTION;
             };
         },
         1001, u"Name is not ready"},
        {"Name raises an HRESULT",
         [](FakeClientObject& c) {
             c.get_name = [](VARIANT*, EXCEPINFO* e) {
                 e->scode = E_ACCESSDENIED;
                 e->bstrDescription = SysAllocString(L"Permission denied");
                 e->bstrSource = SysAllocString(L"Client");
                 return DISP_E_EXCEPTION;
             };
         },
         static_cast<int32_t>(E_ACCESSDENIED), u"Permission denied"},
        {"Name fails without an exception",
         [](FakeClientObject& c) { c.get_name = [](VARIANT*, EXCEPINFO*) { return E_FAIL; }; },
         static_cast<int32_t>(E_FAIL), u""},
        {"Name is an object without a value",
         [](FakeClientObject& c) {
             c.get_name = [](VARIANT* v, EXCEPINFO*) {
                 V_VT(v) = VT_UNKNOWN;
                 V_UNKNOWN(v) = nullptr;
                 return S_OK;
             };
         },
         0, u""},
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.what);
        FakeClientObject client;
        c.setup(client);
        DispatchNamedObject named(&client);
        try {
            named.Name();
            // ADD_FAILURE records and does not throw, so the catch below is not entered when
            // Name() returns normally.
            ADD_FAILURE() << "no failure";
        } catch (const Failure& f) {
            if (c.number) {
                EXPECT_EQ(f.number(), c.number);
            }
            EXPECT_NE(f.number(), 0);
            if (!c.description.empty()) {
                EXPECT_EQ(f.description(), c.description);
            }
        }
        EXPECT_EQ(client.refs(), 1);
    }
    // A null object is accepted by the constructor and fails when the name is read.
    DispatchNamedObject none(nullptr);
    EXPECT_THROW(none.Name(), Failure);
}

}  // namespace
}  // namespace torvane::component::testing
