// CErr.Dlg through Torvane.dll: the DLL's own dialog window, called late bound by name and early
// bound through the vtable, its buttons pressed from a second thread.
#include "component_test_support.h"
#include "dialog_driver.h"
#include "platform/shown_text.h"

namespace torvane::dialog_test {
namespace {

using component::Bstr;
using component::Variant;
using component::testing::Apartment;
using component::testing::Args;

constexpr wchar_t kFallback[] = L"Special Error Resource String Was Not Found";

class DialogCom : public ::testing::Test {
protected:
    void SetUp() override {
        cerr_ = component::testing::Create<_CErr>(CLSID_CErr, IID__CErr);
        ASSERT_TRUE(cerr_) << "Torvane.dll gives no CErr";
    }

    // Dlg by name with only the arguments given, as a script calls it, while `user` acts on the
    // window. Returns the status; fails the test when the call fails or returns no Long.
    LONG LateBound(Args& args, const std::function<void(const DialogInfo&)>& user, DialogInfo* seen = nullptr) {
        Variant result;
        HRESULT hr = E_FAIL;
        auto info = WhileShown(
            [&] {
                wchar_t name[] = L"Dlg";
                LPOLESTR names[] = {name};
                DISPID id = DISPID_UNKNOWN;
                hr = cerr_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
                if (SUCCEEDED(hr))
                    hr = cerr_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, args.Get(), result.Put(),
                                       nullptr, nullptr);
            },
            user);
        Finish(info, seen);
        EXPECT_EQ(hr, S_OK);
        EXPECT_EQ(V_VT(result.Get()), VT_I4);
        return V_VT(result.Get()) == VT_I4 ? V_I4(result.Get()) : -1;
    }

    // Dlg through the interface's vtable, every argument given.
    LONG EarlyBound(LONG code, LONG buttons, const wchar_t* extra, const std::function<void(const DialogInfo&)>& user,
                    DialogInfo* seen = nullptr) {
        StatusCodes status = static_cast<StatusCodes>(-1);
        HRESULT hr = E_FAIL;
        auto info = WhileShown(
            [&] {
                const Bstr text = Bstr::Adopt(SysAllocString(extra));
                hr = cerr_->Dlg(static_cast<ErrorCodes>(code), static_cast<ErrorButtons>(buttons), text.Get(), &status);
            },
            user);
        Finish(info, seen);
        EXPECT_EQ(hr, S_OK);
        return status;
    }

    static void Press(const DialogInfo& d, const wchar_t* caption) {
        HWND button = ButtonNamed(d, caption);
        ASSERT_NE(button, nullptr) << "no button " << component::testing::Narrow(caption);
        PostMessageW(button, BM_CLICK, 0, 0);
    }
    static void Close(const DialogInfo& d) { PostMessageW(d.hwnd, WM_CLOSE, 0, 0); }

    Apartment apartment_;
    component::ComPtr<_CErr> cerr_;

private:
    static void Finish(const std::optional<DialogInfo>& info, DialogInfo* seen) {
        EXPECT_TRUE(info) << "the dialog did not show";
        EXPECT_FALSE(info && info->left_open) << "the dialog stayed open after the user's action";
        EXPECT_EQ(FindDialog(false), nullptr) << "the window outlived Dlg";
        EXPECT_EQ(ToolkitWindowCount(), 0) << "a window of the dialog was left behind";
        if (info && seen) *seen = *info;
    }
};

std::vector<std::wstring> Captions(const DialogInfo& d) {
    std::vector<std::wstring> captions;
    for (const auto& b : d.buttons)
        if (b.visible) captions.push_back(b.text);
    return captions;
}

TEST_F(DialogCom, LateBoundWithTheCodeAloneShowsOneOkAndReturnsStatOk) {
    Args args;
    args.I4(ERR_FileNotFound_s);
    DialogInfo seen;
    EXPECT_EQ(LateBound(
                  args, [](const DialogInfo& d) { Press(d, L"OK"); }, &seen),
              STAT_Ok);
    EXPECT_EQ(seen.caption, L"Error Dialog");
    // The DLL's window: top-level, no owner window, off the task bar as a tool window.
    EXPECT_EQ(seen.owner, nullptr);
    EXPECT_TRUE(seen.top_level);
    EXPECT_EQ(seen.ex_style & (WS_EX_TOOLWINDOW | WS_EX_APPWINDOW), WS_EX_TOOLWINDOW);
    ASSERT_EQ(seen.edits.size(), 1u);
    EXPECT_EQ(seen.edits[0].text, L"File %s was not found.");  // no extra text: the marker stays
    EXPECT_EQ(Captions(seen), std::vector<std::wstring>{L"OK"});
}

// The arguments cross the boundary as a script passes them: code, set and extra text reach the
// window, and the pressed button's status comes back.
TEST_F(DialogCom, LateBoundArgumentsReachTheWindow) {
    struct Case {
        LONG code, buttons;
        const wchar_t* extra;
        const wchar_t* press;
        LONG status;
        std::wstring message;
        std::vector<std::wstring> captions;
    } cases[] = {
        {ERR_FileNotFound_s,
         OKCancel,
         L"C:\\data.txt",
         L"Cancel",
         STAT_Cancel,
         L"File C:\\data.txt was not found.",
         {L"OK", L"Cancel"}},
        {ERR_Print_s,
         YesNoCancel,
         L"LPT1",
         L"No",
         STAT_No,
         L"Printer Error!  Check the printer and try again. Or see the network Administrator.",
         {L"Yes", L"No", L"Cancel"}},
        {static_cast<LONG>(0x80040202), RetryCancel, L"x", L"Retry", STAT_Retry, kFallback, {L"Retry", L"Cancel"}},
        {ERR_System_s,
         AbortRetryIgnore,
         L"%s",
         L"Ignore",
         STAT_Ignore,
         L"A system error was encountered:  %s",
         {L"Abort", L"Retry", L"Ignore"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(component::testing::Narrow(c.message));
        Args args;
        args.I4(c.code).I4(c.buttons).Text(c.extra);
        DialogInfo seen;
        EXPECT_EQ(LateBound(
                      args, [&](const DialogInfo& d) { Press(d, c.press); }, &seen),
                  c.status);
        ASSERT_EQ(seen.edits.size(), 1u);
        EXPECT_EQ(seen.edits[0].text, c.message);
        EXPECT_EQ(Captions(seen), c.captions);
    }
}

// Closing without a button keeps the object's last status: STAT_Ok for a new object, else the
// status of its previous dialog.
TEST_F(DialogCom, TheCloseCommandReturnsTheObjectsLastStatus) {
    EXPECT_EQ(EarlyBound(ERR_None, YesNoCancel, L"", Close), STAT_Ok);
    EXPECT_EQ(EarlyBound(ERR_None, YesNo, L"", [](const DialogInfo& d) { Press(d, L"No"); }), STAT_No);
    EXPECT_EQ(EarlyBound(ERR_None, OKOnly, L"", Close), STAT_No);
    DialogInfo seen;
    EXPECT_EQ(EarlyBound(ERR_None, 6, L"", Close, &seen), STAT_No);  // no button to press at all
    EXPECT_TRUE(Captions(seen).empty());
    ASSERT_EQ(seen.edits.size(), 1u);
    EXPECT_EQ(seen.edits[0].text, L"No Error was recorded");
}

// A long extra text does not hold the client's thread: the window shows within a moment with
// the start of the message, and the pressed button's status comes back.
TEST_F(DialogCom, LongExtraTextShowsItsStartAtOnce) {
    for (size_t length : {size_t{1} << 16, size_t{1} << 20}) {
        SCOPED_TRACE(length);
        std::wstring extra;
        extra.reserve(length);
        while (extra.size() < length) extra += L"abcdefghi ";
        extra.resize(length);
        const std::wstring message = L"A system error was encountered:  " + extra;
        DialogInfo seen;
        const ULONGLONG start = GetTickCount64();
        EXPECT_EQ(EarlyBound(
                      ERR_System_s, OKCancel, extra.c_str(), [](const DialogInfo& d) { Press(d, L"Cancel"); }, &seen),
                  STAT_Cancel);
        EXPECT_LT(GetTickCount64() - start, 5000u) << "Dlg held the thread";
        ASSERT_EQ(seen.edits.size(), 1u);
        EXPECT_EQ(seen.edits[0].text.size(), platform::kShownTextLimit);
        EXPECT_TRUE(seen.edits[0].text == message.substr(0, platform::kShownTextLimit));
    }
}

}  // namespace
}  // namespace torvane::dialog_test
