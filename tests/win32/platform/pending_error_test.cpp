#include <windows.h>
#include <oaidl.h>
#include <oleauto.h>

#include <gtest/gtest.h>

#include <thread>

#include "common/failure.h"
#include "platform/services.h"

using namespace torvane::platform;

namespace {

IErrorInfo* NewErrorObject(const wchar_t* description) {
    ICreateErrorInfo* create = nullptr;
    if (FAILED(::CreateErrorInfo(&create))) return nullptr;
    create->SetDescription(const_cast<wchar_t*>(description));
    IErrorInfo* info = nullptr;
    create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info));
    create->Release();
    return info;
}

// Takes the thread's error object (the caller releases it); nullptr when there is none.
IErrorInfo* TakeErrorObject() {
    IErrorInfo* info = nullptr;
    if (::GetErrorInfo(0, &info) != S_OK) return nullptr;
    return info;
}

struct Win32PendingError : ::testing::Test {
    Win32PendingError() { ::CoInitialize(nullptr); }
    ~Win32PendingError() override {
        ::SetErrorInfo(0, nullptr);
        DefaultPendingError().Set(0, u"");
        ::CoUninitialize();
    }
};

TEST_F(Win32PendingError, SaveLeavesTheErrorObjectAndRestoreGivesTheSameOneBack) {
    IErrorInfo* client = NewErrorObject(L"client's error");
    ASSERT_NE(client, nullptr);
    ::SetErrorInfo(0, client);

    PendingErrorSnapshot saved = DefaultPendingError().Save();
    IErrorInfo* still = TakeErrorObject();
    EXPECT_EQ(still, client);  // saving did not take it away
    ::SetErrorInfo(0, still);
    if (still) still->Release();

    DefaultPendingError().Set(76, u"Path not found");  // the library's own work replaces it
    IErrorInfo* replaced = TakeErrorObject();
    ASSERT_NE(replaced, nullptr);
    EXPECT_NE(replaced, client);
    BSTR description = nullptr;
    replaced->GetDescription(&description);
    EXPECT_STREQ(description, L"Path not found");
    ::SysFreeString(description);
    replaced->Release();

    DefaultPendingError().Restore(saved);
    IErrorInfo* back = TakeErrorObject();
    EXPECT_EQ(back, client);
    if (back) back->Release();
    client->Release();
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
        EXPECT_EQ(TakeErrorObject(), nullptr);  // number 0: no error object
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
    EXPECT_EQ(TakeErrorObject(), nullptr);
}

TEST_F(Win32PendingError, TheClientsErrorObjectComesBackAfterAFailedStep) {
    IErrorInfo* client = NewErrorObject(L"set by the client");
    ASSERT_NE(client, nullptr);
    ::SetErrorInfo(0, client);
    EXPECT_EQ(DefaultPendingError().Save().description, u"set by the client");  // read from the object
    EXPECT_EQ(TakeErrorObject(), client);  // Save put it back (this call took it again) ...
    client->Release();
    ::SetErrorInfo(0, client);

    try {
        SavedPendingError guard(DefaultPendingError());
        DefaultPendingError().Set(61, u"Disk full");
        throw torvane::Failure(torvane::RuntimeError::DiskFull);
    } catch (const torvane::Failure&) {}
    IErrorInfo* back = TakeErrorObject();
    EXPECT_EQ(back, client);  // ... and so did the guard, whatever happened inside
    if (back) back->Release();
    client->Release();
}

TEST_F(Win32PendingError, EachThreadHasItsOwn) {
    DefaultPendingError().Set(53, u"File not found");
    PendingErrorSnapshot other;
    std::thread([&] {
        ::CoInitialize(nullptr);
        other = DefaultPendingError().Save();
        ::CoUninitialize();
    }).join();
    EXPECT_EQ(other.number, 0);
    EXPECT_EQ(other.description, u"");
    EXPECT_EQ(other.native, nullptr);
    EXPECT_EQ(DefaultPendingError().Save().number, 53);
}

}  // namespace
