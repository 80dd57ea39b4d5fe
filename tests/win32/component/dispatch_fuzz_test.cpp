// Random late-bound calls of every member the type descriptions list, on all three classes:
// random flags, argument counts, types (by value and by reference), named arguments, objects
// (the library's own among them) and missing out-parameters. Nothing may crash, a failure
// reported as an exception carries its number and description, and once the objects are
// released the library holds nothing. Dialogs and question boxes are answered by a watcher
// thread; the calls run in a fresh current folder.
// TORVANE_FUZZ_SEED and TORVANE_FUZZ_ITERATIONS change the seed (default 1) and the number of
// calls (default 10000).
#include "component_test_support.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <deque>
#include <random>
#include <map>
#include <thread>

#include "component/type_descriptions.h"
#include "support/win32/automation_owners.h"
#include "support/win32/window_finder.h"

namespace torvane::component::testing {
namespace {

unsigned long Setting(const char* name, unsigned long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoul(text, nullptr, 0) : fallback;
}

using torvane::testing::ClassName;
using torvane::testing::ExcepInfo;
using torvane::testing::VariantArray;
using torvane::testing::WindowText;

// The first visible button of the window, or null.
HWND FirstButton(HWND window) {
    return torvane::testing::FindChild(window, [](HWND child) {
        return _wcsicmp(ClassName(child).c_str(), L"Button") == 0 && IsWindowVisible(child);
    });
}

// Plays the user: answers every question box and error dialog of this process, by a button or
// by closing it, and now and then closes a viewport.
class Watcher {
public:
    Watcher() : thread_([this] { Run(); }) {}
    ~Watcher() {
        stop_ = true;
        thread_.join();
    }
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

    int answered() const { return answered_; }

private:
    void Visit(HWND hwnd) {
        if (!torvane::testing::OwnedByThisProcess(hwnd) || !IsWindowVisible(hwnd)) return;
        const std::wstring cls = ClassName(hwnd), title = WindowText(hwnd);
        const unsigned turn = turns_++;
        if (cls == L"#32770") {  // the question box
            const int button = turn % 2 ? IDYES : IDNO;
            PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(hwnd, button)));
            ++answered_;
        } else if (title == L"Error Dialog") {
            if (turn % 3 == 0)
                PostMessageW(hwnd, WM_CLOSE, 0, 0);
            else if (HWND button = FirstButton(hwnd))
                PostMessageW(button, BM_CLICK, 0, 0);
            ++answered_;
        } else if (title.starts_with(L"Tracking ") && turn % 16 == 0) {
            PostMessageW(hwnd, WM_CLOSE, 0, 0);
        }
    }
    void Run() {
        while (!stop_) {
            torvane::testing::FindTopWindow([this](HWND hwnd) {
                Visit(hwnd);
                return false;  // every window
            });
            Sleep(5);
        }
    }

    std::atomic<bool> stop_{false};
    std::atomic<int> answered_{0};
    unsigned turns_ = 0;
    std::thread thread_;
};

// A fresh folder as the current folder for the test's length, so that no trace or log file
// exists before the calls make them.
class FreshCurrentFolder {
public:
    FreshCurrentFolder() {
        wchar_t before[MAX_PATH];
        GetCurrentDirectoryW(MAX_PATH, before);
        before_ = before;
        SetCurrentDirectoryW((folder_ / L"").c_str());
    }
    ~FreshCurrentFolder() { SetCurrentDirectoryW(before_.c_str()); }
    FreshCurrentFolder(const FreshCurrentFolder&) = delete;
    FreshCurrentFolder& operator=(const FreshCurrentFolder&) = delete;

private:
    TempFolder folder_;
    std::wstring before_;
};

struct Member {
    DISPID id;
    INVOKEKIND kind;
    int params;
    bool restricted;                  // the inherited IUnknown and IDispatch methods
    std::vector<std::wstring> names;  // the member's and its parameters'
};

// Every function of the description and of those it inherits from, each once.
void CollectMembers(ITypeInfo* info, std::vector<Member>& out, int depth = 0) {
    TypeAttr attr(info);
    if (depth > 4 || FAILED(info->GetTypeAttr(attr.Put()))) return;
    for (UINT i = 0; i < attr->cFuncs; ++i) {
        FuncDesc f(info);
        if (FAILED(info->GetFuncDesc(i, f.Put()))) continue;
        Member m{f->memid, f->invkind, f->cParams, (f->wFuncFlags & FUNCFLAG_FRESTRICTED) != 0, {}};
        if (std::any_of(out.begin(), out.end(), [&](const Member& o) { return o.id == m.id && o.kind == m.kind; }))
            continue;
        m.names = torvane::testing::MemberNames(info, m.id);
        out.push_back(std::move(m));
    }
    for (UINT b = 0; b < attr->cImplTypes; ++b) {
        HREFTYPE href = 0;
        ComPtr<ITypeInfo> base;
        if (SUCCEEDED(info->GetRefTypeOfImplType(b, &href)) && SUCCEEDED(info->GetRefTypeInfo(href, base.Put())))
            CollectMembers(base.Get(), out, depth + 1);
    }
}

// Builds the random arguments of one call and owns what they point to until the call is over.
class Arguments {
public:
    Arguments(std::mt19937& rng, std::vector<ComPtr<IDispatch>>& own, IDispatch* client)
        : rng_(rng), own_(own), client_(client) {}
    Arguments(const Arguments&) = delete;
    Arguments& operator=(const Arguments&) = delete;

    // `count` arguments, the last `named` of them passed by name.
    DISPPARAMS* Make(UINT count, UINT named, bool put) {
        values_.Reset(count);
        for (VARIANT& v : values_) Fill(v);
        ids_.clear();
        for (UINT i = 0; i < named; ++i) {
            const DISPID choices[] = {DISPID_PROPERTYPUT, 0, 1, 2, 3, -1, 0x60030002, 77};
            ids_.push_back(i == 0 && put && Pick(5) != 0 ? DISPID_PROPERTYPUT : choices[Pick(std::size(choices))]);
        }
        params_ = {values_.data(), ids_.empty() ? nullptr : ids_.data(), count, named};
        return &params_;
    }

    // The library's own objects among the arguments.
    const std::vector<IDispatch*>& passed() const { return passed_; }

private:
    size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }

    BSTR Text() {
        static const wchar_t* const kTexts[] = {L"",
                                                L"101",
                                                L"0",
                                                L"2",
                                                L"11111111111111111111111111111111111",
                                                L"-1",
                                                L"*.txt",
                                                L"*",
                                                L"fuzz.txt",
                                                L"Tracker.txt",
                                                L"Error.Log",
                                                L"sub\\none.txt",
                                                L"Z:\\no\\such\\folder\\f.txt",
                                                L"<>|?",
                                                L"NUL",
                                                L"frmMain.btnSave_Click",
                                                L"\u00e9\u00e8\u4e2d\u6587",
                                                L"CallTrace",
                                                L"%s %d %n"};
        switch (Pick(8)) {
            case 0:
                return nullptr;  // the empty string as automation passes it
            case 1:
                return SysAllocString(std::wstring(1 + Pick(3000), Pick(2) ? L'1' : L'x').c_str());  // long
            case 2:
                return SysAllocStringLen(L"a\0b", 3);  // an embedded NUL
            default:
                return SysAllocString(kTexts[Pick(std::size(kTexts))]);
        }
    }

    IDispatch* Object() {
        IDispatch* d = nullptr;
        switch (Pick(3)) {
            case 0:
                break;  // Nothing
            case 1:
                d = client_;
                break;
            default:
                d = own_[Pick(own_.size())].Get();
                if (std::find(passed_.begin(), passed_.end(), d) == passed_.end()) passed_.push_back(d);
                break;
        }
        if (d) d->AddRef();
        return d;
    }

    SAFEARRAY* Array() {
        if (Pick(2)) {
            SAFEARRAY* a = SafeArrayCreateVector(VT_VARIANT, 0, 2);
            LONG i = 0;
            VARIANT v;
            V_VT(&v) = VT_I4;
            V_I4(&v) = 5;
            SafeArrayPutElement(a, &i, &v);
            return a;
        }
        SAFEARRAY* a = SafeArrayCreateVector(VT_BSTR, 1, 1);
        LONG i = 1;
        const Bstr b(u"101");
        SafeArrayPutElement(a, &i, b.Get());  // puts a copy
        return a;
    }

    // A value of a random type; with by_ref allowed, sometimes a reference to one.
    void Fill(VARIANT& v, bool by_ref = true) {
        VariantInit(&v);
        const size_t kind = Pick(by_ref ? 17 : 13);
        switch (kind) {
            case 0:
                break;  // VT_EMPTY
            case 1:
                V_VT(&v) = VT_NULL;
                break;
            case 2:
                V_VT(&v) = VT_I2;
                V_I2(&v) = static_cast<SHORT>(Pick(7)) - 3;
                break;
            case 3: {
                const LONG numbers[] = {0, 1, -1, 2, 5, 6, 7, 53, 101, 0x7FFFFFFF, LONG(0x80000000), LONG(0x80040200)};
                V_VT(&v) = VT_I4;
                V_I4(&v) = numbers[Pick(std::size(numbers))];
                break;
            }
            case 4:
                V_VT(&v) = VT_R8;
                V_R8(&v) = Pick(2) ? 1.5 : 1e300;
                break;
            case 5:
                V_VT(&v) = VT_BOOL;
                V_BOOL(&v) = Pick(3) == 0 ? 1 : (Pick(2) ? VARIANT_TRUE : VARIANT_FALSE);
                break;
            case 6:
            case 7:
                V_VT(&v) = VT_BSTR;
                V_BSTR(&v) = Text();
                break;
            case 8:
                V_VT(&v) = VT_DISPATCH;
                V_DISPATCH(&v) = Object();
                break;
            case 9:
                V_VT(&v) = VT_UNKNOWN;
                V_UNKNOWN(&v) = Object();
                break;
            case 10:
                V_VT(&v) = VT_ERROR;
                V_ERROR(&v) = Pick(2) ? DISP_E_PARAMNOTFOUND : E_FAIL;
                break;  // a missing argument
            case 11:
                V_VT(&v) = VT_DATE;
                V_DATE(&v) = 45000.5;
                break;
            case 12: {
                SAFEARRAY* a = Array();
                V_VT(&v) = VT_ARRAY | (a->fFeatures & FADF_BSTR ? VT_BSTR : VT_VARIANT);
                V_ARRAY(&v) = a;
                break;
            }
            default:
                Reference(v);
                break;
        }
    }

    // VT_BYREF of a value held here; once in a while a null reference.
    void Reference(VARIANT& v) {
        VARIANT& target = *referenced_.emplace_back().Get();
        Fill(target, false);
        const VARTYPE vt = V_VT(&target);
        const bool null_reference = Pick(10) == 0;
        switch (Pick(3)) {
            case 0:  // a reference to a VARIANT
                V_VT(&v) = VT_BYREF | VT_VARIANT;
                V_VARIANTREF(&v) = null_reference ? nullptr : &target;
                return;
            default:
                if (vt == VT_EMPTY || vt == VT_NULL || (vt & VT_ARRAY)) {
                    V_VT(&v) = VT_BYREF | VT_VARIANT;
                    V_VARIANTREF(&v) = &target;
                    return;
                }
                V_VT(&v) = VT_BYREF | vt;
                V_BYREF(&v) = null_reference ? nullptr : &target.lVal;  // the value's own storage
                return;
        }
    }

    std::mt19937& rng_;
    std::vector<ComPtr<IDispatch>>& own_;
    IDispatch* client_;
    VariantArray values_;
    std::deque<Variant> referenced_;  // stable addresses
    std::vector<DISPID> ids_;
    std::vector<IDispatch*> passed_;
    DISPPARAMS params_{};
};

// The object's reference count, read by taking one more and giving it back.
ULONG References(IUnknown* object) {
    object->AddRef();
    return object->Release();
}

TEST(DispatchFuzz, RandomLateBoundCallsOfEveryMemberNeitherCrashNorLeak) {
    const unsigned long seed = Setting("TORVANE_FUZZ_SEED", 1);
    const unsigned long iterations = Setting("TORVANE_FUZZ_ITERATIONS", 10000);
    std::printf("seed %lu, %lu calls\n", seed, iterations);
    ASSERT_EQ(Dll::Get().can_unload_now(), S_OK);
    {
        Apartment apartment;
        FreshCurrentFolder folder;
        Watcher watcher;
        std::mt19937 rng(seed);
        auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };

        FakeClientObject client;             // a caller with a Name
        std::vector<ComPtr<IDispatch>> own;  // live objects of every class
        std::vector<std::vector<Member>> members;
        for (const ClassCase& c : kClasses) {
            ComPtr<IDispatch> object = Create<IDispatch>(c.clsid, IID_IDispatch);
            ASSERT_TRUE(object) << c.name;
            ComPtr<ITypeInfo> info;
            ASSERT_EQ(object->GetTypeInfo(0, LOCALE_USER_DEFAULT, info.Put()), S_OK);
            members.emplace_back();
            CollectMembers(info.Get(), members.back());
            ASSERT_GT(members.back().size(), 7u) << c.name;  // its own and the inherited ones
            own.push_back(object);
        }

        std::map<HRESULT, int> seen;
        unsigned long exceptions = 0;
        const WORD kFlags[] = {0,
                               DISPATCH_METHOD,
                               DISPATCH_PROPERTYGET,
                               DISPATCH_PROPERTYPUT,
                               DISPATCH_PROPERTYPUTREF,
                               DISPATCH_METHOD | DISPATCH_PROPERTYGET,
                               DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF,
                               0xFFFF};
        for (unsigned long n = 0; n < iterations; ++n) {
            const size_t c = pick(std::size(kClasses));
            // Now and then the object is replaced by a new one of its class.
            if (pick(40) == 0) own[c] = Create<IDispatch>(kClasses[c].clsid, IID_IDispatch);
            ASSERT_TRUE(own[c]);
            IDispatch* object = own[c].Get();
            // Mostly the class's own members; the inherited ones now and then.
            const Member* chosen = &members[c][pick(members[c].size())];
            while (chosen->restricted && pick(16) != 0) chosen = &members[c][pick(members[c].size())];
            const Member& m = *chosen;

            if (pick(4) == 0) {  // a name lookup: the member's names, respelled or not, and others
                std::vector<std::wstring> names;
                const size_t count = pick(4);
                for (size_t i = 0; i < count; ++i) {
                    std::wstring name = m.names.empty() ? L"" : m.names[pick(m.names.size())];
                    if (pick(3) == 0)
                        for (wchar_t& ch : name) ch = static_cast<wchar_t>(pick(2) ? towupper(ch) : towlower(ch));
                    if (pick(6) == 0) name += L"x";
                    names.push_back(name);
                }
                std::vector<LPOLESTR> pointers;
                for (auto& s : names) pointers.push_back(s.data());
                if (!pointers.empty() && pick(8) == 0) pointers[pick(pointers.size())] = nullptr;
                std::vector<DISPID> ids(pointers.size() + 1, 0x1234);
                const HRESULT hr = object->GetIDsOfNames(
                    IID_NULL, pointers.empty() || pick(10) == 0 ? nullptr : pointers.data(),
                    static_cast<UINT>(pointers.size()), LOCALE_USER_DEFAULT, pick(10) == 0 ? nullptr : ids.data());
                EXPECT_TRUE(hr == S_OK || hr == DISP_E_UNKNOWNNAME || hr == E_POINTER)
                    << kClasses[c].name << " lookup: 0x" << std::hex << hr;
                continue;
            }

            const DISPID id =
                pick(20) == 0 ? static_cast<DISPID>(pick(3) ? 0x60030000 + pick(8) : 0x68030000 + pick(3)) : m.id;
            const WORD flags = pick(3) == 0 ? kFlags[pick(std::size(kFlags))]
                                            : static_cast<WORD>(m.kind == INVOKE_FUNC ? DISPATCH_METHOD : m.kind);
            const size_t declared = static_cast<size_t>(m.params);
            const UINT count = static_cast<UINT>(pick(4) == 0 ? pick(5)
                                                 : pick(2)    ? declared
                                                              : declared - pick(declared + 1));
            // A put names its value DISPID_PROPERTYPUT, as clients do; other calls now and then
            // pass arguments by name, right or wrong.
            const bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
            const UINT named = count == 0            ? 0
                               : put && pick(4) != 0 ? 1
                               : pick(4) == 0        ? static_cast<UINT>(1 + pick(count))
                                                     : 0;
            Arguments args(rng, own, &client);
            DISPPARAMS* params = args.Make(count, named, put);
            if (count == 0 && pick(4) == 0) params = nullptr;
            Variant result;
            ExcepInfo excep;
            UINT arg_err = 0xFFFF;
            const bool want_result = pick(5) != 0, want_excep = pick(5) != 0, want_arg_err = pick(2) != 0;
            std::vector<ULONG> before;
            for (IDispatch* d : args.passed()) before.push_back(References(d));
            const HRESULT hr =
                object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, params, want_result ? result.Put() : nullptr,
                               want_excep ? excep.Get() : nullptr, want_arg_err ? &arg_err : nullptr);
            ++seen[hr];
            // No call keeps a reference to one of the library's own objects passed as an argument,
            // whether the member ran or the call was refused (also after some of its arguments were
            // converted). Any kept is given back here, so that the check at the end sees the rest.
            for (size_t i = 0; i < before.size(); ++i) {
                IDispatch* passed = args.passed()[i];
                for (ULONG now = References(passed); now > before[i]; --now) {
                    ADD_FAILURE() << kClasses[c].name << " " << std::hex << id << " flags " << flags << ": status "
                                  << hr << ", kept a reference to its argument";
                    passed->Release();  // the reference the library kept, which no owner holds
                }
            }
            if (hr == DISP_E_EXCEPTION && want_excep) {
                ++exceptions;
                excep.FillDeferred();
                EXPECT_TRUE(excep->scode != 0 || excep->wCode != 0)
                    << kClasses[c].name << " " << std::hex << id << " flags " << flags << ": no number";
                EXPECT_TRUE(excep->bstrDescription && SysStringLen(excep->bstrDescription) > 0)
                    << kClasses[c].name << " " << std::hex << id << " flags " << flags << ": no description";
            }
            if (::testing::Test::HasFailure()) break;
        }
        std::printf("%lu exceptions, %d windows answered; results:", exceptions, watcher.answered());
        for (const auto& [hr, times] : seen) std::printf(" %08lx x%d", static_cast<unsigned long>(hr), times);
        std::printf("\n");
        own.clear();
        SetErrorInfo(0, nullptr);
    }
    EXPECT_EQ(Dll::Get().can_unload_now(), S_OK) << "an object of the library is still alive";
}

}  // namespace
}  // namespace torvane::component::testing
