// Null and empty arguments at every entry point of the objects, the class objects and the
// exports: each is answered with a status, none crashes. GUIDs are passed as a C client passes
// them, by pointer through the vtable, so that a null one can be given.
#include "component_test_support.h"

#include "component/type_descriptions.h"

namespace torvane::component::testing {
namespace {

// Entry number `slot` of the interface's vtable, as a C client calls it.
template <class F>
F Slot(void* itf, int slot) {
    return reinterpret_cast<F>((*static_cast<void***>(itf))[slot]);
}

using QueryInterfaceFn = HRESULT(__stdcall*)(void*, const IID*, void**);
using GetIDsOfNamesFn = HRESULT(__stdcall*)(void*, const IID*, LPOLESTR*, UINT, LCID, DISPID*);
using InvokeFn = HRESULT(__stdcall*)(void*, DISPID, const IID*, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*);
using SupportsErrorInfoFn = HRESULT(__stdcall*)(void*, const IID*);
using CreateInstanceFn = HRESULT(__stdcall*)(void*, IUnknown*, const IID*, void**);
using GetClassObjectFn = HRESULT(__stdcall*)(const CLSID*, const IID*, void**);

struct Case {
    const char* what;
    HRESULT expected;
    std::function<HRESULT(IDispatch*)> call;
};

// The first member of the object's own interface, from its type description.
DISPID FirstMember(IDispatch* object) {
    ComPtr<ITypeInfo> info;
    if (FAILED(object->GetTypeInfo(0, LOCALE_USER_DEFAULT, info.Put()))) return DISPID_UNKNOWN;
    TypeAttr attr(info.Get());
    if (FAILED(info->GetTypeAttr(attr.Put()))) return DISPID_UNKNOWN;
    FuncDesc f(info.Get());
    if (attr->cFuncs == 0 || FAILED(info->GetFuncDesc(attr->cFuncs - 1u, f.Put()))) return DISPID_UNKNOWN;
    return f->memid;
}

TEST(NullArguments, ObjectsAnswerEveryEntryPointWithAStatus) {
    Apartment apartment;
    LPOLESTR name[] = {const_cast<LPOLESTR>(L"Filename")};
    LPOLESTR no_name[] = {nullptr};
    VARIANT arg;
    V_VT(&arg) = VT_I4;
    V_I4(&arg) = 1;
    DISPID named = DISPID_PROPERTYPUT;
    const Case cases[] = {
        {"QueryInterface, no out-parameter", E_POINTER,
         [](IDispatch* o) { return o->QueryInterface(IID_IDispatch, nullptr); }},
        {"QueryInterface, no interface identifier", E_INVALIDARG,
         [](IDispatch* o) {
             void* out = o;
             const HRESULT hr = Slot<QueryInterfaceFn>(o, 0)(o, nullptr, &out);
             return out ? E_UNEXPECTED : hr;  // the out-parameter is cleared
         }},
        {"GetTypeInfoCount, no out-parameter", E_POINTER, [](IDispatch* o) { return o->GetTypeInfoCount(nullptr); }},
        {"GetTypeInfo, no out-parameter", E_POINTER,
         [](IDispatch* o) { return o->GetTypeInfo(0, LOCALE_USER_DEFAULT, nullptr); }},
        {"GetIDsOfNames, no names and no arrays", S_OK,
         [](IDispatch* o) { return o->GetIDsOfNames(IID_NULL, nullptr, 0, LOCALE_USER_DEFAULT, nullptr); }},
        {"GetIDsOfNames, no names in valid arrays", S_OK,
         [&](IDispatch* o) {
             DISPID id = 1234;
             const HRESULT hr = o->GetIDsOfNames(IID_NULL, name, 0, LOCALE_USER_DEFAULT, &id);
             return id == 1234 ? hr : E_UNEXPECTED;  // nothing written
         }},
        {"GetIDsOfNames, no name array", E_POINTER,
         [](IDispatch* o) {
             DISPID id = 0;
             return o->GetIDsOfNames(IID_NULL, nullptr, 1, LOCALE_USER_DEFAULT, &id);
         }},
        {"GetIDsOfNames, no identifier array", E_POINTER,
         [&](IDispatch* o) { return o->GetIDsOfNames(IID_NULL, name, 1, LOCALE_USER_DEFAULT, nullptr); }},
        {"GetIDsOfNames, a null name", E_POINTER,
         [&](IDispatch* o) {
             DISPID id = 0;
             return o->GetIDsOfNames(IID_NULL, no_name, 1, LOCALE_USER_DEFAULT, &id);
         }},
        {"GetIDsOfNames, no interface identifier", E_INVALIDARG,
         [&](IDispatch* o) {
             DISPID id = 0;
             return Slot<GetIDsOfNamesFn>(o, 5)(o, nullptr, name, 1, LOCALE_USER_DEFAULT, &id);
         }},
        {"Invoke, no interface identifier", E_INVALIDARG,
         [](IDispatch* o) {
             return Slot<InvokeFn>(o, 6)(o, FirstMember(o), nullptr, LOCALE_USER_DEFAULT, DISPATCH_METHOD, nullptr,
                                         nullptr, nullptr, nullptr);
         }},
        {"Invoke, an unknown member and nothing else", DISP_E_MEMBERNOTFOUND,
         [](IDispatch* o) {
             return o->Invoke(DISPID_UNKNOWN, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, nullptr, nullptr, nullptr,
                              nullptr);
         }},
        {"Invoke, arguments counted but not given", E_INVALIDARG,
         [](IDispatch* o) {
             DISPPARAMS params{nullptr, nullptr, 1, 0};
             return o->Invoke(FirstMember(o), IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr,
                              nullptr);
         }},
        {"Invoke, named arguments counted but not given", E_INVALIDARG,
         [&](IDispatch* o) {
             DISPPARAMS params{&arg, nullptr, 1, 1};
             return o->Invoke(FirstMember(o), IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &params, nullptr,
                              nullptr, nullptr);
         }},
        {"Invoke, more named arguments than arguments", E_INVALIDARG,
         [&](IDispatch* o) {
             DISPPARAMS params{&arg, &named, 0, 1};
             return o->Invoke(FirstMember(o), IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &params, nullptr,
                              nullptr, nullptr);
         }},
        {"InterfaceSupportsErrorInfo, no interface identifier", E_INVALIDARG,
         [](IDispatch* o) {
             ComPtr<ISupportErrorInfo> support;
             if (FAILED(o->QueryInterface(IID_ISupportErrorInfo, support.PutVoid()))) return E_UNEXPECTED;
             return Slot<SupportsErrorInfoFn>(support.Get(), 3)(support.Get(), nullptr);
         }},
    };
    for (const ClassCase& c : kClasses) {
        ComPtr<IDispatch> object = Create<IDispatch>(c.clsid, IID_IDispatch);
        ASSERT_TRUE(object) << c.name;
        for (const Case& k : cases) EXPECT_EQ(k.call(object.Get()), k.expected) << c.name << ": " << k.what;
    }
    EXPECT_EQ(Dll::Get().can_unload_now(), S_OK);
}

TEST(NullArguments, ClassObjectsAndExportsAnswerWithAStatus) {
    Apartment apartment;
    for (const ClassCase& c : kClasses) {
        SCOPED_TRACE(c.name);
        ComPtr<IClassFactory> factory = ClassObject(c.clsid);
        ASSERT_TRUE(factory);
        void* out = factory.Get();
        EXPECT_EQ(factory->QueryInterface(IID_IClassFactory, nullptr), E_POINTER);
        EXPECT_EQ(Slot<QueryInterfaceFn>(factory.Get(), 0)(factory.Get(), nullptr, &out), E_INVALIDARG);
        EXPECT_EQ(out, nullptr);
        out = factory.Get();
        EXPECT_EQ(Slot<CreateInstanceFn>(factory.Get(), 3)(factory.Get(), nullptr, nullptr, &out), E_INVALIDARG);
        EXPECT_EQ(out, nullptr);
        EXPECT_EQ(factory->CreateInstance(nullptr, c.iid, nullptr), E_POINTER);

        // As a C client declares it: the identifiers by pointer.
        auto get_class_object = reinterpret_cast<GetClassObjectFn>(
            reinterpret_cast<void (*)()>(GetProcAddress(Dll::Get().module, "DllGetClassObject")));
        out = factory.Get();
        EXPECT_EQ(get_class_object(nullptr, &IID_IClassFactory, &out), E_INVALIDARG);
        EXPECT_EQ(out, nullptr);
        out = factory.Get();
        EXPECT_EQ(get_class_object(&c.clsid, nullptr, &out), E_INVALIDARG);
        EXPECT_EQ(out, nullptr);
        EXPECT_EQ(get_class_object(&c.clsid, &IID_IClassFactory, nullptr), E_POINTER);
    }
    EXPECT_EQ(Dll::Get().can_unload_now(), S_OK);  // nothing was left behind
}

}  // namespace
}  // namespace torvane::component::testing
