// Looking members up by name on the live objects: whatever spelling a client uses, and however
// many names it asks for at once, the answer is the platform's own lookup over the interface's
// type description, and the first lookups from several threads at once agree.
#include "component_test_support.h"

#include <oleauto.h>

#include <atomic>
#include <cwctype>
#include <thread>

#include "component/type_descriptions.h"
#include "support/win32/automation_owners.h"

namespace torvane::component::testing {
namespace {

// The description names are looked up in: the vtable side of the dual interface.
ComPtr<ITypeInfo> VtableInfo(IDispatch* object) {
    ComPtr<ITypeInfo> dispatch, vtable;
    if (FAILED(object->GetTypeInfo(0, LOCALE_USER_DEFAULT, dispatch.Put()))) return {};
    HREFTYPE href = 0;
    if (FAILED(dispatch->GetRefTypeOfImplType(static_cast<UINT>(-1), &href))) return {};
    dispatch->GetRefTypeInfo(href, vtable.Put());
    return vtable;
}

// Every name of the description's functions with their parameters, inherited ones included.
std::vector<std::vector<std::wstring>> MembersWithParameters(ITypeInfo* info) {
    std::vector<std::vector<std::wstring>> out;
    TypeAttr attr(info);
    if (FAILED(info->GetTypeAttr(attr.Put()))) return out;
    for (UINT i = 0; i < attr->cFuncs; ++i) {
        FuncDesc f(info);
        if (FAILED(info->GetFuncDesc(i, f.Put()))) continue;
        std::vector<std::wstring> member = torvane::testing::MemberNames(info, f->memid);
        if (!member.empty()) out.push_back(std::move(member));
    }
    for (UINT b = 0; b < attr->cImplTypes; ++b) {
        HREFTYPE href = 0;
        ComPtr<ITypeInfo> base;
        if (SUCCEEDED(info->GetRefTypeOfImplType(b, &href)) && SUCCEEDED(info->GetRefTypeInfo(href, base.Put())))
            for (auto& member : MembersWithParameters(base.Get())) out.push_back(std::move(member));
    }
    return out;
}

std::wstring Upper(std::wstring s) {
    for (wchar_t& c : s) c = static_cast<wchar_t>(towupper(c));
    return s;
}
std::wstring Lower(std::wstring s) {
    for (wchar_t& c : s) c = static_cast<wchar_t>(towlower(c));
    return s;
}
std::wstring Swapped(std::wstring s) {
    for (wchar_t& c : s) c = static_cast<wchar_t>(iswupper(c) ? towlower(c) : towupper(c));
    return s;
}

// Spellings of one name that a client might send: the name in other cases, near misses, and
// non-ASCII look-alikes (dotless i, Kelvin sign, long s, fullwidth letters).
std::vector<std::wstring> Spellings(const std::wstring& name) {
    std::vector<std::wstring> out = {name,
                                     Upper(name),
                                     Lower(name),
                                     Swapped(name),
                                     name + L"s",
                                     name + L" ",
                                     L" " + name,
                                     name.substr(0, name.size() - 1),
                                     name + L"\x0130"};
    for (const auto& [from, to] : {std::pair{L'i', L'\x0131'}, std::pair{L'I', L'\x0130'}, std::pair{L'k', L'\x212A'},
                                   std::pair{L's', L'\x017F'}, std::pair{L'e', L'\xFF45'}}) {
        std::wstring s = Lower(name);
        if (auto at = s.find(from); at != std::wstring::npos) {
            s[at] = to;
            out.push_back(s);
        }
    }
    return out;
}

struct Answer {
    HRESULT hr;
    std::vector<DISPID> ids;
    bool operator==(const Answer&) const = default;
};

std::string Describe(const std::vector<std::wstring>& names) {
    std::string out;
    for (const auto& n : names) {
        out += out.empty() ? "" : ", ";
        for (wchar_t c : n) out += c < 0x80 ? std::string(1, static_cast<char>(c)) : "\\u" + std::to_string(c);
    }
    return out;
}

Answer Ask(const std::function<HRESULT(LPOLESTR*, UINT, DISPID*)>& lookup, const std::vector<std::wstring>& names) {
    std::vector<LPOLESTR> pointers;
    for (const auto& n : names) pointers.push_back(const_cast<LPOLESTR>(n.c_str()));
    Answer a{E_UNEXPECTED, std::vector<DISPID>(names.size(), 0x1234)};
    a.hr = lookup(pointers.data(), static_cast<UINT>(names.size()), a.ids.data());
    return a;
}

TEST(NameLookup, EverySpellingGetsThePlatformsAnswer) {
    Apartment apartment;
    for (const ClassCase& c : kClasses) {
        SCOPED_TRACE(c.name);
        ComPtr<IDispatch> object = Create<IDispatch>(c.clsid, IID_IDispatch);
        ASSERT_TRUE(object);
        ComPtr<ITypeInfo> vtable = VtableInfo(object.Get());
        ASSERT_TRUE(vtable);
        auto ours = [&](LPOLESTR* n, UINT count, DISPID* ids) {
            return object->GetIDsOfNames(IID_NULL, n, count, LOCALE_USER_DEFAULT, ids);
        };
        auto platform = [&](LPOLESTR* n, UINT count, DISPID* ids) {
            return DispGetIDsOfNames(vtable.Get(), n, count, ids);
        };
        const auto members = MembersWithParameters(vtable.Get());
        ASSERT_GT(members.size(), 7u);  // the interface's own members and those of IDispatch

        std::vector<std::vector<std::wstring>> requests = {{L""}, {L"Tools"}, {L"Name"}, {L"MethodName"}};
        int found = 0;
        for (const auto& member : members) {
            for (const std::wstring& spelling : Spellings(member[0])) requests.push_back({spelling});
            // The member with its parameters by name, in another case, and with one unknown.
            std::vector<std::wstring> with_parameters;
            for (const auto& n : member) with_parameters.push_back(Swapped(n));
            if (member.size() > 1) requests.push_back(with_parameters);
            requests.push_back({member[0], L"NoSuchParameter"});
            if (Ask(ours, {Lower(member[0])}).hr == S_OK) ++found;
        }
        EXPECT_EQ(found, static_cast<int>(members.size()));  // every name, inherited ones too
        for (const auto& request : requests) {
            const Answer expected = Ask(platform, request);
            const Answer got = Ask(ours, request);
            EXPECT_EQ(got.hr, expected.hr) << Describe(request);
            EXPECT_EQ(got.ids, expected.ids) << Describe(request);
        }
    }
}

// Each thread its own apartment and objects; all of them ask at the same moment, so the type
// descriptions and the name index are first loaded by several threads at once.
TEST(NameLookup, FirstLookupsFromSeveralThreadsAtOnceAgree) {
    struct Expected {
        CLSID clsid;
        const wchar_t* name;
        DISPID id;
    };
    const Expected expected[] = {
        {CLSID_Tools, L"convertbin2dec", 0x60030001}, {CLSID_CTracker, L"CALLTRACE", 0x60030002},
        {CLSID_CTracker, L"ViewPort", 0x68030001},    {CLSID_CErr, L"log", 0x60030004},
        {CLSID_CErr, L"Filename", 0x68030000},        {CLSID_Tools, L"FileExists", DISPID_UNKNOWN}};
    ASSERT_TRUE(Dll::Get().get_class_object);
    constexpr int kThreads = 8;
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    std::vector<std::vector<DISPID>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            Apartment apartment;
            std::vector<ComPtr<IDispatch>> objects;
            for (const Expected& e : expected) objects.push_back(Create<IDispatch>(e.clsid, IID_IDispatch));
            ++ready;
            while (!go) std::this_thread::yield();
            for (size_t i = 0; i < objects.size(); ++i) {
                LPOLESTR names[] = {const_cast<LPOLESTR>(expected[i].name)};
                DISPID id = 0;
                if (objects[i]) objects[i]->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
                seen[t].push_back(id);
            }
        });
    }
    while (ready < kThreads) std::this_thread::yield();
    go = true;
    for (auto& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), std::size(expected));
        for (size_t i = 0; i < std::size(expected); ++i)
            EXPECT_EQ(seen[t][i], expected[i].id) << "thread " << t << ", " << Narrow(expected[i].name);
    }
}

}  // namespace
}  // namespace torvane::component::testing
