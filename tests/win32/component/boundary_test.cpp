// A failure inside a member becomes the member's HRESULT plus the thread's error information,
// and reaches a late-bound caller as an exception with the same number and description.
#include "component_test_support.h"

#include <stdexcept>

#include "common/error_codes.h"
#include "common/failure.h"
#include "component/boundary.h"
#include "component/com_object.h"
#include "support/win32/automation_owners.h"

namespace torvane::component::testing {
namespace {

// Numbers with the top bit set are already failure statuses and pass through unchanged. Those from
// 1 to 0xFFFF go into the low word of 0x800A0000, so 53, which is 0x35, gives 0x800A0035. The rows
// for 0x10000 and 0 pin the two edges of that range: both fall back to E_FAIL.
TEST(Boundary, FailureNumbersBecomeHResults) {
    const std::pair<int32_t, HRESULT> cases[] = {
        {static_cast<int32_t>(0x80040265), static_cast<HRESULT>(0x80040265)},  // the library's own codes
        {static_cast<int32_t>(E_INVALIDARG), E_INVALIDARG},
        {53, static_cast<HRESULT>(0x800A0035)},  // run-time error numbers
        {1, static_cast<HRESULT>(0x800A0001)},
        {0xFFFF, static_cast<HRESULT>(0x800AFFFF)},
        {0x10000, E_FAIL},
        {0, E_FAIL},  // a failure never reads as success
    };
    for (const auto& [number, hr] : cases) EXPECT_EQ(HResultOfFailureNumber(number), hr) << number;
}

// An HRESULT taken from a client becomes the number a client would read, and maps back to itself.
TEST(Boundary, HResultsBecomeFailureNumbersAndBack) {
    // The pairs are the other way round from the table in the test above: the status comes first,
    // then the number expected from it.
    const std::pair<HRESULT, int32_t> cases[] = {
        {static_cast<HRESULT>(0x800A0035), 53},  // a wrapped run-time error is its number
        {static_cast<HRESULT>(0x800AFFFF), 0xFFFF},
        {E_ACCESSDENIED, static_cast<int32_t>(E_ACCESSDENIED)},  // any other failure stands as it is
        {static_cast<HRESULT>(0x80040265), static_cast<int32_t>(0x80040265)},
        {static_cast<HRESULT>(0x800A0000), static_cast<int32_t>(0x800A0000)},  // no number 0
    };
    for (const auto& [hr, number] : cases) {
        EXPECT_EQ(FailureNumberOfHResult(hr), number) << std::hex << hr;
        // The round trip is why 0x800A0000 has to stay whole: cut down to its low word it would be
        // 0, which maps back to E_FAIL instead of the original status.
        EXPECT_EQ(HResultOfFailureNumber(FailureNumberOfHResult(hr)), hr) << std::hex << hr;
    }
}

// Tools built on the library's template whose members fail as the test says.
class FailingTools final : public DispatchObject<FailingTools, _Tools> {
public:
    static const typelib::Coclass& Class() { return typelib::ToolsClass(); }
    // Runs inside Call in both members. The default does nothing, so a test that leaves it alone
    // gets the success path.
    std::function<void()> body = [] {};

    HRESULT __stdcall FileExist(BSTR, VARIANT_BOOL* result) override {
        *result = VARIANT_FALSE;
        // The result is set to VARIANT_FALSE before Call and to VARIANT_TRUE only after body
        // returns, so a body that throws leaves the caller with a defined value.
        return Call([&] {
            body();
            *result = VARIANT_TRUE;
        });
    }
    HRESULT __stdcall ConvertBin2Dec(BSTR, LONG* result) override {
        *result = 0;
        return Call([&] {
            body();
            *result = 1;
        });
    }
};

struct FailureCase {
    const char* what;
    std::function<void()> body;
    HRESULT hr;
    const wchar_t* description;
};

// Both failure tests below run these rows, so early-bound and late-bound callers are held to the
// same status and text.
const FailureCase kFailures[] = {
    {"a library error", [] { throw Failure(torvane::ERR_FileNotFound_s, u"File a.txt was not found."); },
     static_cast<HRESULT>(0x80040265), L"File a.txt was not found."},
    {"a run-time error", [] { throw Failure(RuntimeError::FileNotFound); }, static_cast<HRESULT>(0x800A0035),
     L"File not found"},
    {"out of memory", [] { throw std::bad_alloc(); }, E_OUTOFMEMORY, L"Out of memory"},
    {"anything else", [] { throw std::runtime_error("?"); }, E_UNEXPECTED, L"Unexpected failure inside the library"},
};

TEST(Boundary, AFailingMemberReturnsItsStatusAndSetsErrorInformation) {
    Apartment apartment;
    for (const FailureCase& c : kFailures) {
        SCOPED_TRACE(c.what);
        ComPtr<FailingTools> tools = ComPtr<FailingTools>::Adopt(new FailingTools());
        tools->body = c.body;
        // Reading the error information also removes it from the thread, so whatever is found
        // after the call was set by that call and not by the previous row.
        TakeErrorDescription();
        // 1 is neither VARIANT_FALSE (0) nor VARIANT_TRUE (-1), so the check after the call shows
        // that the member wrote the result even though it failed.
        VARIANT_BOOL result = 1;
        EXPECT_EQ(tools->FileExist(nullptr, &result), c.hr);
        EXPECT_EQ(result, VARIANT_FALSE);
        std::wstring source;
        GUID guid{};
        // Source and GUID are fetched together with the description, because a second read would
        // find nothing left.
        EXPECT_EQ(Narrow(TakeErrorDescription(&source, &guid)), Narrow(c.description));
        EXPECT_EQ(Narrow(source), "Torvane.Tools");
        EXPECT_EQ(GuidText(guid), GuidText(IID__Tools));
    }
}

TEST(Boundary, ALateBoundCallerGetsTheFailureAsAnException) {
    Apartment apartment;
    for (const FailureCase& c : kFailures) {
        SCOPED_TRACE(c.what);
        ComPtr<FailingTools> tools = ComPtr<FailingTools>::Adopt(new FailingTools());
        tools->body = c.body;
        Args args;
        args.Text(L"1");
        Variant result;
        torvane::testing::ExcepInfo excep;
        EXPECT_EQ(
            tools->Invoke(0x60030001, IID_NULL, 0, DISPATCH_METHOD, args.Get(), result.Get(), excep.Get(), nullptr),
            DISP_E_EXCEPTION);
        // EXCEPINFO lets the callee postpone its strings, so they are completed before any field
        // is read.
        excep.FillDeferred();
        EXPECT_EQ(excep->scode, c.hr);
        // An exception carries its number in either scode or wCode, and the other must be 0. Error
        // 53 therefore arrives as scode 0x800A0035.
        EXPECT_EQ(excep->wCode, 0);
        EXPECT_EQ(Narrow(excep->bstrDescription), Narrow(c.description));
        EXPECT_EQ(Narrow(excep->bstrSource), "Torvane.Tools");
    }
}

TEST(Boundary, SuccessLeavesTheThreadsErrorInformationAlone) {
    Apartment apartment;
    ComPtr<ICreateErrorInfo> create;
    ASSERT_EQ(CreateErrorInfo(create.Put()), S_OK);
    create->SetDescription(const_cast<LPOLESTR>(L"the client's own error"));
    ComPtr<IErrorInfo> info;
    ASSERT_EQ(create.As(IID_IErrorInfo, info), S_OK);
    // Placed on the same thread before the call, since error information is kept per thread.
    SetErrorInfo(0, info.Get());

    ComPtr<FailingTools> tools = ComPtr<FailingTools>::Adopt(new FailingTools());
    LONG result = 0;
    EXPECT_EQ(tools->ConvertBin2Dec(nullptr, &result), S_OK);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Narrow(TakeErrorDescription()), "the client's own error");
}

}  // namespace
}  // namespace torvane::component::testing
