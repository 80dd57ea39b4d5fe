#include <windows.h>
#include <oaidl.h>
#include <oleauto.h>

#include <gtest/gtest.h>

#include <thread>

#include "common/failure.h"
#include "platform/services.h"
#include "platform/win32/owners.h"
#include "support/win32/apartment.h"

using namespace torvane::platform;

namespace {

using torvane::platform::win32::Bstr;
using torvane::platform::win32::ComPtr;
using torvane::testing::Apartment;

ComPtr<IErrorInfo> NewErrorObject(const wchar_t* description) {
    ComPtr<ICreateErrorInfo> create;
    ComPtr<IErrorInfo> info;
    if (FAILED(::CreateErrorInfo(create.Put()))) return info;
    create->SetDescription(const_cast<wchar_t*>(description));
    create.As(IID_IErrorInfo, info);
    return info;
}

// Takes the thread's error object; empty when there is none.
ComPtr<IErrorInfo> TakeErrorObject() {
    ComPtr<IErrorInfo> info;
    if (::GetErrorInfo(0, info.Put()) != S_OK) info.Reset();
    return info;
}

struct Win32PendingError : ::testing::Test {
    ~Win32PendingError() override {
        ::SetErrorInfo(0, nullptr);
        DefaultPendingError().Set(0, u"");
    }
    Apartment apartment;  // left after the destructor's body
};

TEST_F(Win32PendingError, SaveLeavesTheErrorObjectAndRestoreGivesTheSameOneBack) {
    const ComPtr<IErrorInfo> client = NewErrorObject(L"client's error");
    ASSERT_TRUE(client);
    ::SetErrorInfo(0, client.Get());

    PendingErrorSnapshot saved = DefaultPendingError().Save();
    const ComPtr<IErrorInfo> still = TakeErrorObject();
    EXPECT_EQ(still.Get(), client.Get());  // saving did not take it away
    ::SetErrorInfo(0, still.Get());

    DefaultPendingError().Set(76, u"Path not found");  // the library's own work replaces it
    const ComPtr<IErrorInfo> replaced = TakeErrorObject();
    ASSERT_TRUE(replaced);
    EXPECT_NE(replaced.Get(), client.Get());
    Bstr description;
    replaced->GetDescription(description.Put());
    EXPECT_STREQ(description.Get(), L"Path not found");

    DefaultPendingError().Restore(saved);
    EXPECT_EQ(TakeErrorObject().Get(), client.Get());
}

TEST_F(Win32PendingError, NumberAndDescriptionRoundTripAndNoObjectStaysNone) {
    ::SetErrorInfo(0, nullptr);
    DefaultPendingError().Set(53, u"File not found");
    PendingErrorSnapshot saved = DefaultPendingError().Save();
    EXPECT_EQ(saved.number, 53);
    EXPECT_EQ(saved.description, u"File not found");
    {
        SavedPendingError guard(DefaultPendingError());
        DefaultPendingError().Set(0, u"");
        EXPECT_FALSE(TakeErrorObject());  // number 0: no error object
    }
    PendingErrorSnapshot after = DefaultPendingError().Save();
    EXPECT_EQ(after.number, 53);
    EXPECT_EQ(after.description, u"File not found");
    EXPECT_EQ(after.native, saved.native);

    ::SetErrorInfo(0, nullptr);
    PendingErrorSnapshot none = DefaultPendingError().Save();
    EXPECT_EQ(none.native, nullptr);
    DefaultPendingError().Set(11, u"Division by zero");
    DefaultPendingError().Restore(none);
    EXPECT_FALSE(TakeErrorObject());
}

TEST_F(Win32PendingError, TheClientsErrorObjectComesBackAfterAFailedStep) {
    const ComPtr<IErrorInfo> client = NewErrorObject(L"set by the client");
    ASSERT_TRUE(client);
    ::SetErrorInfo(0, client.Get());
    EXPECT_EQ(DefaultPendingError().Save().description, u"set by the client");  // read from the object
    EXPECT_EQ(TakeErrorObject().Get(), client.Get());  // Save put it back (this call took it again) ...
    ::SetErrorInfo(0, client.Get());

    try {
        SavedPendingError guard(DefaultPendingError());
        DefaultPendingError().Set(61, u"Disk full");
        throw torvane::Failure(torvane::RuntimeError::DiskFull);
    } catch (const torvane::Failure&) {}
    EXPECT_EQ(TakeErrorObject().Get(), client.Get());  // ... and so did the guard, whatever happened inside
}

TEST_F(Win32PendingError, EachThreadHasItsOwn) {
    DefaultPendingError().Set(53, u"File not found");
    PendingErrorSnapshot other;
    std::thread([&] {
        const Apartment apartment;
        other = DefaultPendingError().Save();
    }).join();
    EXPECT_EQ(other.number, 0);
    EXPECT_EQ(other.description, u"");
    EXPECT_EQ(other.native, nullptr);
    EXPECT_EQ(DefaultPendingError().Save().number, 53);
}

}  // namespace
