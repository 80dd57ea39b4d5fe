// The DLL as a module: its exports, its class objects, the life of its instances and when it
// may be unloaded.
#include "component_test_support.h"

#include <algorithm>
#include <set>

namespace torvane::component::testing {
namespace {

class Module : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(Dll::Get().module, nullptr) << "cannot load Torvane.dll";
        ASSERT_EQ(Dll::Get().can_unload_now(), S_OK) << "something of the library is still alive";
    }
    static HRESULT CanUnloadNow() { return Dll::Get().can_unload_now(); }

    Apartment apartment_;
};

TEST_F(Module, ExportsExactlyTheFourEntryPoints) {
    auto* base = reinterpret_cast<const BYTE*>(Dll::Get().module);
    auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    // The headers in this program's own form: the DLL is built for the architecture of its tests.
    auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
#ifdef _WIN64
    EXPECT_EQ(nt->FileHeader.Machine, IMAGE_FILE_MACHINE_AMD64);
#else
    EXPECT_EQ(nt->FileHeader.Machine, IMAGE_FILE_MACHINE_I386);
#endif
    EXPECT_EQ(nt->OptionalHeader.Magic, IMAGE_NT_OPTIONAL_HDR_MAGIC);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    ASSERT_NE(dir.VirtualAddress, 0u);
    auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
    EXPECT_EQ(exports->NumberOfFunctions, 4u);
    std::set<std::string> names;
    auto* name_rvas = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    for (DWORD i = 0; i < exports->NumberOfNames; ++i) names.insert(reinterpret_cast<const char*>(base + name_rvas[i]));
    EXPECT_EQ(names, (std::set<std::string>{"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer",
                                            "DllUnregisterServer"}));
}

TEST_F(Module, OtherClassIdentifiersGetNoClassObject) {
    const GUID others[] = {
        GUID_NULL,
        IID__Tools,                                                                      // an interface, not a class
        LIBID_Torvane,                                                                   // the library
        {0xF13B9D20, 0xD903, 0x11D1, {0xA0, 0x62, 0x00, 0x60, 0x97, 0x71, 0x48, 0x88}},  // next to Tools
        IID_IClassFactory,
    };
    for (const GUID& clsid : others) {
        void* object = reinterpret_cast<void*>(1);
        EXPECT_EQ(Dll::Get().get_class_object(clsid, IID_IClassFactory, &object), CLASS_E_CLASSNOTAVAILABLE)
            << GuidText(clsid);
        EXPECT_EQ(object, nullptr);
    }
    EXPECT_EQ(Dll::Get().get_class_object(CLSID_Tools, IID_IClassFactory, nullptr), E_POINTER);
}

TEST_F(Module, ClassObjectsHandOutOnlyTheirFactoryInterfaces) {
    for (const ClassCase& c : kClasses) {
        SCOPED_TRACE(c.name);
        ComPtr<IUnknown> unknown;
        ASSERT_EQ(Dll::Get().get_class_object(c.clsid, IID_IUnknown, unknown.PutVoid()), S_OK);
        ComPtr<IClassFactory> factory;
        EXPECT_EQ(unknown.As(IID_IClassFactory, factory), S_OK);
        ComPtr<IDispatch> dispatch;
        EXPECT_EQ(unknown.As(IID_IDispatch, dispatch), E_NOINTERFACE);
        EXPECT_EQ(dispatch.Get(), nullptr);
        void* object = reinterpret_cast<void*>(1);
        EXPECT_EQ(Dll::Get().get_class_object(c.clsid, IID_IDispatch, &object), E_NOINTERFACE);
        EXPECT_EQ(object, nullptr);
    }
}

TEST_F(Module, CreateInstanceRefusesAggregationAndUnknownInterfacesWithoutLeaking) {
    for (const ClassCase& c : kClasses) {
        SCOPED_TRACE(c.name);
        ComPtr<IClassFactory> factory = ClassObject(c.clsid);
        ASSERT_TRUE(factory);
        FakeClientObject outer;
        void* object = reinterpret_cast<void*>(1);
        EXPECT_EQ(factory->CreateInstance(&outer, IID_IUnknown, &object), CLASS_E_NOAGGREGATION);
        EXPECT_EQ(object, nullptr);
        object = reinterpret_cast<void*>(1);
        EXPECT_EQ(factory->CreateInstance(nullptr, IID_IClassFactory, &object), E_NOINTERFACE);
        EXPECT_EQ(object, nullptr);
        EXPECT_EQ(factory->CreateInstance(nullptr, c.iid, nullptr), E_POINTER);
        factory.Reset();
        EXPECT_EQ(CanUnloadNow(), S_OK);  // the refused instance is gone again
    }
}

TEST_F(Module, ANewInstanceHasOneReferenceAndItsInterfaces) {
    for (const ClassCase& c : kClasses) {
        SCOPED_TRACE(c.name);
        HRESULT hr = E_FAIL;
        ComPtr<IUnknown> object = Create<IUnknown>(c.clsid, IID_IUnknown, &hr);
        ASSERT_EQ(hr, S_OK);
        IUnknown* raw = object.Detach();  // counted by hand: the counts are what is tested
        EXPECT_EQ(raw->AddRef(), 2u);
        EXPECT_EQ(raw->Release(), 1u);

        ComPtr<IUnknown> owner = ComPtr<IUnknown>::Adopt(raw);
        for (const IID& iid : {c.iid, IID_IDispatch, IID_ISupportErrorInfo, IID_IUnknown}) {
            ComPtr<IUnknown> itf;
            EXPECT_EQ(owner.As(iid, itf), S_OK) << GuidText(iid);
        }
        // IUnknown identity: the same pointer whichever interface it is asked from.
        ComPtr<IDispatch> dispatch;
        ASSERT_EQ(owner.As(IID_IDispatch, dispatch), S_OK);
        ComPtr<IUnknown> again;
        ASSERT_EQ(dispatch.As(IID_IUnknown, again), S_OK);
        EXPECT_EQ(again.Get(), owner.Get());
        for (const IID& refused : {IID_IClassFactory, __uuidof(IDispatchEx), IID_IPersist}) {
            ComPtr<IUnknown> itf;
            EXPECT_EQ(owner.As(refused, itf), E_NOINTERFACE) << GuidText(refused);
        }
        for (const ClassCase& other : kClasses) {
            if (&other == &c) continue;
            ComPtr<IUnknown> itf;
            EXPECT_EQ(owner.As(other.iid, itf), E_NOINTERFACE) << other.name;
        }
    }
}

TEST_F(Module, ErrorInformationIsSupportedOnTheClassInterfaceOnly) {
    for (const ClassCase& c : kClasses) {
        SCOPED_TRACE(c.name);
        ComPtr<ISupportErrorInfo> support = Create<ISupportErrorInfo>(c.clsid, IID_ISupportErrorInfo);
        ASSERT_TRUE(support);
        EXPECT_EQ(support->InterfaceSupportsErrorInfo(c.iid), S_OK);
        EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IDispatch), S_FALSE);
        EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IUnknown), S_FALSE);
    }
}

TEST_F(Module, CanUnloadOnlyWhileNoInstanceLivesAndNoClassObjectIsLocked) {
    for (const ClassCase& c : kClasses) {
        SCOPED_TRACE(c.name);
        {
            ComPtr<IUnknown> first = Create<IUnknown>(c.clsid, IID_IUnknown);
            ComPtr<IUnknown> second = Create<IUnknown>(c.clsid, IID_IUnknown);
            ASSERT_TRUE(first && second);
            EXPECT_NE(first.Get(), second.Get());  // multi-use: a new object per request
            EXPECT_EQ(CanUnloadNow(), S_FALSE);
            first.Reset();
            EXPECT_EQ(CanUnloadNow(), S_FALSE);
        }
        EXPECT_EQ(CanUnloadNow(), S_OK);

        ComPtr<IClassFactory> factory = ClassObject(c.clsid);
        ASSERT_TRUE(factory);
        EXPECT_EQ(CanUnloadNow(), S_FALSE);  // its code must stay while the client holds it
        {
            ComPtr<IClassFactory> second = factory;  // a second reference
        }
        EXPECT_EQ(CanUnloadNow(), S_FALSE);
        factory.Reset();
        EXPECT_EQ(CanUnloadNow(), S_OK);
        factory = ClassObject(c.clsid);
        ASSERT_TRUE(factory);
        ASSERT_EQ(factory->LockServer(TRUE), S_OK);
        ASSERT_EQ(factory->LockServer(TRUE), S_OK);
        factory.Reset();
        EXPECT_EQ(CanUnloadNow(), S_FALSE);  // the locks alone
        factory = ClassObject(c.clsid);
        ASSERT_EQ(factory->LockServer(FALSE), S_OK);
        factory.Reset();
        EXPECT_EQ(CanUnloadNow(), S_FALSE);
        factory = ClassObject(c.clsid);
        ASSERT_EQ(factory->LockServer(FALSE), S_OK);
        EXPECT_EQ(factory->LockServer(FALSE), E_UNEXPECTED);  // an unlock without a lock counts nothing
        factory.Reset();
        EXPECT_EQ(CanUnloadNow(), S_OK);
    }
}

TEST_F(Module, InstancesOfOneClassAreIndependent) {
    TempFolder scratch;
    {
        ComPtr<_CErr> one = Create<_CErr>(CLSID_CErr, IID__CErr);
        ComPtr<_CErr> two = Create<_CErr>(CLSID_CErr, IID__CErr);
        ASSERT_TRUE(one && two);
        const Bstr one_log(reinterpret_cast<const char16_t*>((scratch / L"one.log").c_str()));
        ASSERT_EQ(one->put_Filename(one_log.Get()), S_OK);
        Bstr one_name, two_name;
        ASSERT_EQ(one->get_Filename(one_name.Put()), S_OK);
        ASSERT_EQ(two->get_Filename(two_name.Put()), S_OK);
        EXPECT_EQ(Narrow(one_name.Get()), Narrow(one_log.Get()));
        EXPECT_NE(Narrow(two_name.Get()), Narrow(one_log.Get()));

        FakeClientObject caller;
        ASSERT_EQ(one->Log(&caller, Bstr(u"Load").Get(), 5), S_OK);
        SHORT n1 = -1, n2 = -1;
        ASSERT_EQ(one->get_ErrorsLogged(&n1), S_OK);
        ASSERT_EQ(two->get_ErrorsLogged(&n2), S_OK);
        EXPECT_EQ(n1, 1);
        EXPECT_EQ(n2, 0);
    }
    {
        ComPtr<_CTracker> one = Create<_CTracker>(CLSID_CTracker, IID__CTracker);
        ComPtr<_CTracker> two = Create<_CTracker>(CLSID_CTracker, IID__CTracker);
        ASSERT_TRUE(one && two);
        const Bstr one_file(reinterpret_cast<const char16_t*>((scratch / L"one.txt").c_str()));
        const Bstr two_file(reinterpret_cast<const char16_t*>((scratch / L"two.txt").c_str()));
        ASSERT_EQ(one->put_Filename(one_file.Get()), S_OK);
        ASSERT_EQ(two->put_Filename(two_file.Get()), S_OK);
        Bstr one_name, two_name;
        ASSERT_EQ(one->get_Filename(one_name.Put()), S_OK);
        ASSERT_EQ(two->get_Filename(two_name.Put()), S_OK);
        EXPECT_EQ(Narrow(one_name.Get()), Narrow(one_file.Get()));
        EXPECT_EQ(Narrow(two_name.Get()), Narrow(two_file.Get()));
    }
    EXPECT_EQ(CanUnloadNow(), S_OK);
}

// A member that calls back into the client (Log reads the caller's Name) may see the client
// release its last reference meanwhile: the object lives on until the member has returned.
TEST_F(Module, AMemberKeepsItsObjectAliveWhileItRuns) {
    for (bool late_bound : {false, true}) {
        SCOPED_TRACE(late_bound ? "IDispatch" : "vtable");
        TempFolder scratch;
        ComPtr<_CErr> err = Create<_CErr>(CLSID_CErr, IID__CErr);
        ASSERT_TRUE(err);
        const Bstr log_file(reinterpret_cast<const char16_t*>((scratch / L"Error.Log").c_str()));
        ASSERT_EQ(err->put_Filename(log_file.Get()), S_OK);

        _CErr* raw = err.Detach();
        ULONG left_while_running = 0;
        HRESULT unload_while_running = E_FAIL;
        FakeClientObject caller;
        caller.get_name = [&](VARIANT* value, EXCEPINFO*) {
            left_while_running = raw->Release();  // the client's last reference
            unload_while_running = CanUnloadNow();
            V_VT(value) = VT_BSTR;
            V_BSTR(value) = SysAllocString(L"Form1");
            return S_OK;
        };
        HRESULT hr = E_FAIL;
        if (late_bound) {
            Args args;
            VARIANT caller_arg;
            V_VT(&caller_arg) = VT_DISPATCH;
            V_DISPATCH(&caller_arg) = &caller;
            args.Of(caller_arg).Text(L"Method").I4(5);
            hr = raw->Invoke(0x60030004, IID_NULL, 0, DISPATCH_METHOD, args.Get(), nullptr, nullptr, nullptr);
        } else {
            hr = raw->Log(&caller, Bstr(u"Method").Get(), 5);
        }
        EXPECT_EQ(hr, S_OK);
        EXPECT_GE(caller.name_reads, 1);
        EXPECT_GE(left_while_running, 1u);
        EXPECT_EQ(unload_while_running, S_FALSE);
        EXPECT_EQ(CanUnloadNow(), S_OK);  // freed once the member returned
        // Released with an entry on the stack, it dumped it.
        EXPECT_NE(scratch.Read(L"Error.Log").find("Method"), std::string::npos);
    }
}

}  // namespace
}  // namespace torvane::component::testing
