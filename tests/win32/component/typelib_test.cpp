// The type library embedded in Torvane.dll, read back and compared with the library's
// published description, written out here independently of the table that produced it.
#include "component_test_support.h"

#include <oleauto.h>

#include <vector>

#include "typelib/target_system.h"
#include "component/type_descriptions.h"
#include "typelib/typelib_table.h"
#include "generator/typelib_writer.h"
#include "support/win32/automation_owners.h"

namespace torvane::component::testing {
namespace {

// A string default is written with its quotes and a number without them, as DefaultText renders
// them. A null default_value means the parameter must carry the "in" flag alone, so a default the
// library adds fails the flag check.
struct ExpectedParam {
    const char* name;  // "" for the unnamed value of a property put
    const char* type;
    const char* default_value = nullptr;  // optional parameters only
};

// The params list holds the inputs only. In the vtable view a result is one more, trailing
// parameter, and `result` names the type it points to: "I4" here is matched against "PTR I4".
struct ExpectedFunc {
    const char* name;
    MEMBERID id;
    INVOKEKIND kind;
    std::vector<ExpectedParam> params;
    const char* result;  // nullptr: none
    const char* help;    // nullptr: none
};

// The position of a function in `funcs` is part of the expectation: entry i must sit at
// virtual-table entry 7 + i, so reordering the list changes what is tested.
struct ExpectedInterface {
    const char* name;
    const char* iid;
    std::vector<ExpectedFunc> funcs;
};

// Both accessors of _CErr's Filename share this text, because help is looked up by member id and
// the two have the same id. _CTracker's property of the same name has none.
const char* const kFilenameHelp = "Returns/Sets filename to be used for logging (default is error.log).";

// The interfaces stand in the order of the type table, since the last test pairs the two by
// position. A readable and writable property takes two entries with one id, the get before the
// put, as each has its own virtual-table entry.
const std::vector<ExpectedInterface>& Interfaces() {
    static const std::vector<ExpectedInterface> v = {
        {"_Tools",
         "{F13B9D1E-D903-11D1-A062-006097714888}",
         {{"FileExist", 0x60030000, INVOKE_FUNC, {{"Filename", "BSTR"}}, "BOOL", nullptr},
          {"ConvertBin2Dec", 0x60030001, INVOKE_FUNC, {{"BinStr", "BSTR"}}, "I4", nullptr}}},
        {"_CTracker",
         "{F13B9D23-D903-11D1-A062-006097714888}",
         {{"ViewPort", 0x68030001, INVOKE_PROPERTYGET, {}, "BOOL", nullptr},
          {"ViewPort", 0x68030001, INVOKE_PROPERTYPUT, {{"", "BOOL"}}, nullptr, nullptr},
          {"Filename", 0x68030000, INVOKE_PROPERTYGET, {}, "BSTR", nullptr},
          {"Filename", 0x68030000, INVOKE_PROPERTYPUT, {{"", "BSTR"}}, nullptr, nullptr},
          {"CallTrace", 0x60030002, INVOKE_FUNC, {{"MethodName", "BSTR"}}, nullptr, nullptr},
          {"VarTrace", 0x60030003, INVOKE_FUNC, {{"VarString", "BSTR"}}, nullptr, nullptr},
          {"Quit", 0x60030004, INVOKE_FUNC, {}, nullptr, nullptr}}},
        {"_CErr",
         "{F13B9D28-D903-11D1-A062-006097714888}",
         {{"ErrorsLogged",
           0x68030001,
           INVOKE_PROPERTYGET,
           {},
           "I2",
           "Returns number of errors currently on the stack."},
          {"Filename", 0x68030000, INVOKE_PROPERTYGET, {}, "BSTR", kFilenameHelp},
          {"Filename", 0x68030000, INVOKE_PROPERTYPUT, {{"", "BSTR"}}, nullptr, kFilenameHelp},
          {"Dlg",
           0x60030002,
           INVOKE_FUNC,
           {{"ErrorCode", "ErrorCodes"}, {"Buttons", "ErrorButtons", "0"}, {"extraarg", "BSTR", "\"\""}},
           "StatusCodes",
           "Method used to display a modal Error Dialog Box."},
          {"Dump",
           0x60030003,
           INVOKE_FUNC,
           {},
           nullptr,
           "Method which does a premature dump of the stack to error file."},
          {"Log",
           0x60030004,
           INVOKE_FUNC,
           {{"Caller", "DISPATCH"}, {"MethodName", "BSTR"}, {"ErrorCode", "I4"}},
           nullptr,
           "Method used to log an error to the Error Stack."}}},
    };
    return v;
}

// A member's position gives its expected id, 0x40000000 plus the index, so the order of `members`
// matters as much as the values.
struct ExpectedEnum {
    const char* name;
    const char* guid;
    std::vector<std::pair<const char*, int32_t>> members;
};

// The ErrorCodes values are HRESULTs written as signed decimals, because the library stores them
// as VT_I4: -2147220991 is 0x80040201. The order of the enumerations follows the type table, like
// that of the interfaces.
const std::vector<ExpectedEnum>& Enums() {
    static const std::vector<ExpectedEnum> v = {
        {"ErrorCodes",
         "{F13B9D2A-D903-11D1-A062-006097714888}",
         {{"ERR_None", -2147220991},
          {"ERR_InvalidPath_s", -2147220892},
          {"ERR_FileNotFound_s", -2147220891},
          {"ERR_CannotReadFile_s", -2147220890},
          {"ERR_CannotReadCdRom", -2147220889},
          {"ERR_Print_s", -2147220792},
          {"ERR_System_s", -2147220692},
          {"ERR_Shutdown", -2147219993}}},
        {"ErrorButtons",
         "{F13B9D2B-D903-11D1-A062-006097714888}",
         {{"OKOnly", 0},
          {"OKCancel", 1},
          {"AbortRetryIgnore", 2},
          {"YesNoCancel", 3},
          {"YesNo", 4},
          {"RetryCancel", 5}}},
        {"StatusCodes",
         "{F13B9D2C-D903-11D1-A062-006097714888}",
         {{"STAT_Ok", 0},
          {"STAT_Cancel", 1},
          {"STAT_Abort", 2},
          {"STAT_Retry", 3},
          {"STAT_Ignore", 4},
          {"STAT_Yes", 5},
          {"STAT_No", 6}}},
    };
    return v;
}

// Hidden, dual, non-extensible, automation-compatible, dispatchable.
constexpr WORD kInterfaceFlags =
    TYPEFLAG_FHIDDEN | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE | TYPEFLAG_FOLEAUTOMATION | TYPEFLAG_FDISPATCHABLE;

// The flags are compared for equality, so an extra flag on a class fails the test just as a
// lacking one does.
struct ExpectedClass {
    const char* name;
    const char* clsid;
    const char* interface_name;
    WORD flags;
};

// Tools alone is an application object with a predeclared id, which lets a client call its methods
// without creating an instance first; the other two can only be created.
const ExpectedClass kClasses[] = {
    {"Tools", "{F13B9D1F-D903-11D1-A062-006097714888}", "_Tools",
     TYPEFLAG_FAPPOBJECT | TYPEFLAG_FCANCREATE | TYPEFLAG_FPREDECLID},
    {"CTracker", "{F13B9D24-D903-11D1-A062-006097714888}", "_CTracker", TYPEFLAG_FCANCREATE},
    {"CErr", "{F13B9D29-D903-11D1-A062-006097714888}", "_CErr", TYPEFLAG_FCANCREATE},
};

// A type's attributes, fetched at once; empty when they cannot be had.
struct TypeAttr : component::TypeAttr {
    // The result of GetTypeAttr is dropped, so a failed fetch is not reported here. A test that
    // wants a clear failure checks the object itself before reading through it.
    explicit TypeAttr(ITypeInfo* info) : component::TypeAttr(info) { info->GetTypeAttr(Put()); }
};

using VarDesc = component::TypeInfoDescription<VARDESC, &ITypeInfo::ReleaseVarDesc>;
using torvane::testing::TLibAttr;

// With MEMBERID_NIL the name is the type's own, otherwise that of the member with this id. The
// HRESULT is not looked at: callers compare the text with an expected name.
std::string Name(ITypeInfo* info, MEMBERID id = MEMBERID_NIL) {
    Bstr name;
    info->GetDocumentation(id, name.Put(), nullptr, nullptr, nullptr);
    return Narrow(name.Get());
}

// As with Name, MEMBERID_NIL asks for the type's own help text. The lookup goes by id, so the get
// and the put of one property cannot be told apart here.
std::string Help(ITypeInfo* info, MEMBERID id) {
    Bstr doc;
    info->GetDocumentation(id, nullptr, doc.Put(), nullptr, nullptr);
    return Narrow(doc.Get());
}

// Renders a type in the notation of the expected tables, following pointers recursively: a pointer
// to a BSTR becomes "PTR BSTR". `info` must be the type info the description came from, because an
// hreftype has a meaning only within it.
std::string TypeText(ITypeInfo* info, const TYPEDESC& td) {
    switch (td.vt) {
        case VT_BOOL:
            return "BOOL";
        case VT_I2:
            return "I2";
        case VT_I4:
            return "I4";
        case VT_BSTR:
            return "BSTR";
        case VT_DISPATCH:
            return "DISPATCH";
        case VT_PTR:
            return "PTR " + TypeText(info, *td.lptdesc);
        case VT_USERDEFINED: {
            ComPtr<ITypeInfo> ref;
            // No expected type is spelled "?", so an unresolved reference shows up as a mismatch
            // in the calling test instead of ending it.
            if (FAILED(info->GetRefTypeInfo(td.hreftype, ref.Put()))) return "?";
            return Name(ref.Get());
        }
        // A type the tables don't use still gives a readable failure: a VARIANT parameter, for
        // example, comes out as "VT 12".
        default:
            return "VT " + std::to_string(td.vt);
    }
}

// The flag is tested before the pointer is followed, since pparamdescex is meaningful only when
// PARAMFLAG_FHASDEFAULT is set.
std::string DefaultText(const PARAMDESC& pd) {
    if (!(pd.wParamFlags & PARAMFLAG_FHASDEFAULT) || !pd.pparamdescex) return "";
    const VARIANT& v = pd.pparamdescex->varDefaultValue;
    // The quotes keep a string default apart from a numeric one: the string 0 gives "0" in quotes,
    // the number 0 gives a bare 0.
    if (V_VT(&v) == VT_BSTR) return "\"" + Narrow(V_BSTR(&v)) + "\"";
    Variant text;
    // The conversion goes into a separate variant, because the source belongs to the function
    // description and must keep its own type and value.
    if (FAILED(VariantChangeType(text.Get(), const_cast<VARIANT*>(&v), 0, VT_BSTR))) return "?";
    return Narrow(V_BSTR(text.Get()));
}

class TypeLib : public ::testing::Test {
protected:
    // REGKIND_NONE loads the library without registering it, so these tests leave the registry as
    // they found it. If loading fails, the fatal assertion keeps the test body from running with a
    // null lib_.
    void SetUp() override { ASSERT_HRESULT_SUCCEEDED(LoadTypeLibEx(TORVANE_DLL_PATH, REGKIND_NONE, lib_.Put())); }
    // Searches by name from index 0 and returns the first match, or an empty pointer if there is
    // none; callers assert on the pointer before using it.
    ComPtr<ITypeInfo> Info(const char* name) {
        for (UINT i = 0; i < lib_->GetTypeInfoCount(); ++i) {
            ComPtr<ITypeInfo> info;
            lib_->GetTypeInfo(i, info.Put());
            if (Name(info.Get()) == name) return info;
        }
        return {};
    }

    // Declared before lib_ so that it is destroyed after it: the library's COM pointer is released
    // while the apartment still exists.
    Apartment apartment_;
    ComPtr<ITypeLib> lib_;
};

TEST_F(TypeLib, LibraryAttributes) {
    TLibAttr attr(lib_.Get());
    ASSERT_HRESULT_SUCCEEDED(lib_->GetLibAttr(attr.Put()));
    EXPECT_EQ(GuidText(attr->guid), "{63CB74B0-D8A0-11D1-A778-444553540000}");
    // Type library versions are written in hexadecimal in the registry, so this 12 is the "c" of
    // the "c.0" key that the side-by-side test looks for.
    EXPECT_EQ(attr->wMajorVerNum, 12);
    EXPECT_EQ(attr->wMinorVerNum, 0);
    EXPECT_EQ(attr->lcid, 0x0409u);
    EXPECT_EQ(attr->syskind, kThisSystem.syskind);  // the DLL's own: SYS_WIN32 or SYS_WIN64
    // The loader adds "has a disk image" to what the file holds; the library sets no flag.
    EXPECT_EQ(attr->wLibFlags & ~LIBFLAG_FHASDISKIMAGE, 0);

    Bstr name, doc, help_file;
    // Starts at a nonzero value so that the check for 0 below proves that the call wrote it. Index
    // -1 in that call asks about the library itself, not one of its types.
    DWORD help_context = 1;
    ASSERT_HRESULT_SUCCEEDED(lib_->GetDocumentation(-1, name.Put(), doc.Put(), &help_context, help_file.Put()));
    EXPECT_EQ(Narrow(name.Get()), "Torvane");
    EXPECT_EQ(Narrow(doc.Get()), "");
    EXPECT_EQ(Narrow(help_file.Get()), "");
    EXPECT_EQ(help_context, 0u);
}

TEST_F(TypeLib, NineTypesInOrderEachVersionOneWithoutHelp) {
    const char* const order[] = {"_Tools", "Tools",      "_CTracker",    "CTracker",   "_CErr",
                                 "CErr",   "ErrorCodes", "ErrorButtons", "StatusCodes"};
    // The count is fatal because the loop indexes `order` and the library with 0 to 8.
    ASSERT_EQ(lib_->GetTypeInfoCount(), 9u);
    for (UINT i = 0; i < 9; ++i) {
        ComPtr<ITypeInfo> info;
        ASSERT_HRESULT_SUCCEEDED(lib_->GetTypeInfo(i, info.Put()));
        EXPECT_EQ(Name(info.Get()), order[i]) << "index " << i;
        EXPECT_EQ(Help(info.Get(), MEMBERID_NIL), "") << order[i];
        TypeAttr attr(info.Get());
        ASSERT_TRUE(attr);
        EXPECT_EQ(attr->wMajorVerNum, 1) << order[i];
        EXPECT_EQ(attr->wMinorVerNum, 0) << order[i];
    }
}

// Follows the references in three steps: from the dispatch view of _Tools to its vtable view, from
// there to the base interface, and from the base to the library containing it. The GUIDs at the
// end are those of IDispatch and of the OLE Automation library, version 2.
TEST_F(TypeLib, ImportsIDispatchFromStdOle) {
    ComPtr<ITypeInfo> dispatch = Info("_Tools");
    ASSERT_TRUE(dispatch);
    HREFTYPE href = 0;
    // For a dual interface, index -1 yields the reference to its vtable view. Each href must be
    // resolved by the type info that returned it, so the variable can be reused only after the
    // previous GetRefTypeInfo.
    ASSERT_HRESULT_SUCCEEDED(dispatch->GetRefTypeOfImplType(static_cast<UINT>(-1), &href));
    ComPtr<ITypeInfo> vtable;
    ASSERT_HRESULT_SUCCEEDED(dispatch->GetRefTypeInfo(href, vtable.Put()));
    ASSERT_HRESULT_SUCCEEDED(vtable->GetRefTypeOfImplType(0, &href));
    ComPtr<ITypeInfo> base;
    ASSERT_HRESULT_SUCCEEDED(vtable->GetRefTypeInfo(href, base.Put()));
    TypeAttr attr(base.Get());
    EXPECT_EQ(GuidText(attr->guid), "{00020400-0000-0000-C000-000000000046}");
    ComPtr<ITypeLib> container;
    UINT index = 0;
    ASSERT_HRESULT_SUCCEEDED(base->GetContainingTypeLib(container.Put(), &index));
    TLibAttr lib_attr(container.Get());
    ASSERT_HRESULT_SUCCEEDED(container->GetLibAttr(lib_attr.Put()));
    EXPECT_EQ(GuidText(lib_attr->guid), "{00020430-0000-0000-C000-000000000046}");
    EXPECT_EQ(lib_attr->wMajorVerNum, 2);
}

TEST_F(TypeLib, ClassesImplementTheirDefaultInterfaceOnly) {
    for (const ExpectedClass& c : kClasses) {
        SCOPED_TRACE(c.name);
        ComPtr<ITypeInfo> info = Info(c.name);
        ASSERT_TRUE(info);
        TypeAttr attr(info.Get());
        EXPECT_EQ(attr->typekind, TKIND_COCLASS);
        EXPECT_EQ(GuidText(attr->guid), c.clsid);
        EXPECT_EQ(attr->wTypeFlags, c.flags);
        // Exactly one implemented interface makes index 0 below the only one to examine; a second
        // one, such as an event source, would fail here.
        ASSERT_EQ(attr->cImplTypes, 1);
        INT impl_flags = 0;
        ASSERT_HRESULT_SUCCEEDED(info->GetImplTypeFlags(0, &impl_flags));
        // Equality rather than a bit test: the interface must be the default and neither a source
        // nor restricted.
        EXPECT_EQ(impl_flags, IMPLTYPEFLAG_FDEFAULT);
        HREFTYPE href = 0;
        ASSERT_HRESULT_SUCCEEDED(info->GetRefTypeOfImplType(0, &href));
        ComPtr<ITypeInfo> itf;
        ASSERT_HRESULT_SUCCEEDED(info->GetRefTypeInfo(href, itf.Put()));
        EXPECT_EQ(Name(itf.Get()), c.interface_name);
    }
}

// Each interface is examined in both its views. The dispatch view gives kind, IID and flags; the
// vtable view, reached from it, gives the members, because only there do the HRESULT return and
// the trailing result parameter appear as they are in the binary interface.
TEST_F(TypeLib, InterfacesAreDualWithMembersInVtableOrder) {
    for (const ExpectedInterface& e : Interfaces()) {
        SCOPED_TRACE(e.name);
        ComPtr<ITypeInfo> dispatch = Info(e.name);
        ASSERT_TRUE(dispatch);
        {
            TypeAttr attr(dispatch.Get());
            EXPECT_EQ(attr->typekind, TKIND_DISPATCH);
            EXPECT_EQ(GuidText(attr->guid), e.iid);
            // The dispatch view of a dual interface is built by the platform's loader, which
            // leaves "automation-compatible" to the vtable view below.
            EXPECT_EQ(attr->wTypeFlags, kInterfaceFlags & ~TYPEFLAG_FOLEAUTOMATION);
        }
        HREFTYPE href = 0;
        ASSERT_HRESULT_SUCCEEDED(dispatch->GetRefTypeOfImplType(static_cast<UINT>(-1), &href));
        ComPtr<ITypeInfo> info;
        ASSERT_HRESULT_SUCCEEDED(dispatch->GetRefTypeInfo(href, info.Put()));
        TypeAttr attr(info.Get());
        EXPECT_EQ(attr->typekind, TKIND_INTERFACE);
        EXPECT_EQ(GuidText(attr->guid), e.iid);
        EXPECT_EQ(attr->wTypeFlags, kInterfaceFlags);
        // Fatal, because the loop below uses one index for both the expected list and the
        // library's functions.
        ASSERT_EQ(attr->cFuncs, static_cast<WORD>(e.funcs.size()));
        // The 7 are the inherited entries, three of IUnknown and four of IDispatch. _Tools adds
        // two, which makes 9 entries: 72 bytes in a 64-bit process, 36 in a 32-bit one.
        EXPECT_EQ(attr->cbSizeVft, (7 + e.funcs.size()) * sizeof(void*));

        for (size_t i = 0; i < e.funcs.size(); ++i) {
            const ExpectedFunc& f = e.funcs[i];
            SCOPED_TRACE(f.name + std::string(f.kind == INVOKE_PROPERTYPUT ? " put" : ""));
            FuncDesc fd(info.Get());
            ASSERT_HRESULT_SUCCEEDED(info->GetFuncDesc(static_cast<UINT>(i), fd.Put()));
            EXPECT_EQ(fd->memid, f.id);
            EXPECT_EQ(fd->invkind, f.kind);
            // Dlg is at index 3 of _CErr, so its offset is entry 10: 80 bytes with 8-byte
            // pointers, 40 with 4-byte ones.
            EXPECT_EQ(fd->oVft, static_cast<SHORT>((7 + i) * sizeof(void*)));
            EXPECT_EQ(fd->callconv, CC_STDCALL);
            EXPECT_EQ(fd->wFuncFlags, 0);
            EXPECT_EQ(fd->elemdescFunc.tdesc.vt, VT_HRESULT);
            const size_t inputs = f.params.size();
            // ConvertBin2Dec has one input and a result, hence 2 parameters; Quit has neither,
            // hence 0. The check is fatal because the expected list decides which parameters are
            // read below.
            ASSERT_EQ(static_cast<size_t>(fd->cParams), inputs + (f.result ? 1 : 0));

            // One place for the member's name and one for each parameter. GetNames may fill fewer,
            // as for the unnamed value of a property put; the remaining slots of `raw` stay null.
            std::vector<Bstr> names(fd->cParams + 1);
            std::vector<BSTR> raw(fd->cParams + 1, nullptr);
            UINT got = 0;
            ASSERT_HRESULT_SUCCEEDED(info->GetNames(f.id, raw.data(), static_cast<UINT>(raw.size()), &got));
            // GetNames hands the strings over to the caller, so each is adopted by a Bstr that
            // frees it.
            for (size_t n = 0; n < raw.size(); ++n) names[n] = Bstr::Adopt(raw[n]);
            EXPECT_EQ(Narrow(names[0].Get()), f.name);

            for (size_t p = 0; p < inputs; ++p) {
                const ExpectedParam& ep = f.params[p];
                const ELEMDESC& ed = fd->lprgelemdescParam[p];
                SCOPED_TRACE(ep.name);
                EXPECT_EQ(TypeText(info.Get(), ed.tdesc), ep.type);
                // names[0] is the member itself, which shifts the parameters by one. The value of
                // a property put has no name to compare.
                if (*ep.name) {
                    EXPECT_EQ(Narrow(names[p + 1].Get()), ep.name);
                }
                // The whole flag word must match, so a parameter with a default must also be
                // marked optional, and one without must not be.
                const USHORT want =
                    ep.default_value ? PARAMFLAG_FIN | PARAMFLAG_FOPT | PARAMFLAG_FHASDEFAULT : PARAMFLAG_FIN;
                EXPECT_EQ(ed.paramdesc.wParamFlags, want);
                if (ep.default_value) {
                    EXPECT_EQ(DefaultText(ed.paramdesc), ep.default_value);
                }
            }
            // The result follows the inputs, so its index equals their number: 1 for
            // ConvertBin2Dec.
            if (f.result) {
                const ELEMDESC& ed = fd->lprgelemdescParam[inputs];
                EXPECT_EQ(TypeText(info.Get(), ed.tdesc), std::string("PTR ") + f.result);
                EXPECT_EQ(ed.paramdesc.wParamFlags, PARAMFLAG_FOUT | PARAMFLAG_FRETVAL);
            }
            EXPECT_EQ(Help(info.Get(), f.id), f.help ? f.help : "");
            // Nonzero beforehand, so that a call that writes nothing fails the check for 0.
            DWORD context = 1;
            info->GetDocumentation(f.id, nullptr, nullptr, &context, nullptr);
            EXPECT_EQ(context, 0u);
        }
    }
}

// Members are fetched by index, then looked up by id for name and help, so both ways of reaching a
// member have to agree. YesNo, at index 4 of ErrorButtons, must have id 0x40000004.
TEST_F(TypeLib, EnumerationMembersNumberedFrom0x40000000WithTheirNamesAsHelp) {
    for (const ExpectedEnum& e : Enums()) {
        SCOPED_TRACE(e.name);
        ComPtr<ITypeInfo> info = Info(e.name);
        ASSERT_TRUE(info);
        TypeAttr attr(info.Get());
        EXPECT_EQ(attr->typekind, TKIND_ENUM);
        EXPECT_EQ(GuidText(attr->guid), e.guid);
        ASSERT_EQ(attr->cVars, static_cast<WORD>(e.members.size()));
        for (size_t i = 0; i < e.members.size(); ++i) {
            VarDesc vd(info.Get());
            ASSERT_HRESULT_SUCCEEDED(info->GetVarDesc(static_cast<UINT>(i), vd.Put()));
            const MEMBERID id = 0x40000000 + static_cast<MEMBERID>(i);
            EXPECT_EQ(vd->memid, id);
            EXPECT_EQ(vd->varkind, VAR_CONST);
            // Fatal, because V_I4 reads a union and gives a meaningful number only when the
            // variant holds VT_I4.
            ASSERT_EQ(V_VT(vd->lpvarValue), VT_I4);
            EXPECT_EQ(V_I4(vd->lpvarValue), e.members[i].second) << e.members[i].first;
            EXPECT_EQ(Name(info.Get(), id), e.members[i].first);
            EXPECT_EQ(Help(info.Get(), id), e.members[i].first);
        }
    }
}

// A type library written for either system reads back in this process with this process's
// virtual-table offsets: the reader scales the stored offsets by the pointer size that the
// library's system names, so a library whose system and offsets disagree puts every member
// at the wrong entry (a 64-bit client then calls the wrong function).
TEST(TypeLibWriter, EitherSystemReadsBackWithThisProcessesOffsets) {
    Apartment apartment;
    TempFolder scratch;
    // Both systems are written and read in one process, so one of the two passes always reads a
    // library whose pointer size differs from the process's own.
    for (const TargetSystem* system : {&kWin32System, &kWin64System}) {
        SCOPED_TRACE(Narrow(system->key));
        const std::wstring path = scratch / (std::wstring(system->key) + L".tlb");
        ASSERT_HRESULT_SUCCEEDED(typelib::WriteTypeLibrary(typelib::TheLibrary(), path.c_str(), *system));
        ComPtr<ITypeLib> lib;
        ASSERT_HRESULT_SUCCEEDED(LoadTypeLibEx(path.c_str(), REGKIND_NONE, lib.Put()));
        TLibAttr lib_attr(lib.Get());
        ASSERT_HRESULT_SUCCEEDED(lib->GetLibAttr(lib_attr.Put()));
        EXPECT_EQ(lib_attr->syskind, system->syskind);
        for (const ExpectedInterface& e : Interfaces()) {
            SCOPED_TRACE(e.name);
            GUID iid{};
            // CLSIDFromString parses any GUID in braces, so it serves for an IID too. The text is
            // widened character by character, which suffices for its plain ASCII.
            ASSERT_EQ(CLSIDFromString(std::wstring(e.iid, e.iid + strlen(e.iid)).c_str(), &iid), S_OK);
            ComPtr<ITypeInfo> dispatch, info;
            ASSERT_HRESULT_SUCCEEDED(lib->GetTypeInfoOfGuid(iid, dispatch.Put()));
            HREFTYPE href = 0;
            ASSERT_HRESULT_SUCCEEDED(dispatch->GetRefTypeOfImplType(static_cast<UINT>(-1), &href));
            ASSERT_HRESULT_SUCCEEDED(dispatch->GetRefTypeInfo(href, info.Put()));
            TypeAttr attr(info.Get());
            // The table's size stays in the library's own entries, as stored.
            EXPECT_EQ(attr->cbSizeVft, (7 + e.funcs.size()) * system->pointer_size);
            for (UINT i = 0; i < attr->cFuncs; ++i) {
                FuncDesc fd(info.Get());
                ASSERT_HRESULT_SUCCEEDED(info->GetFuncDesc(i, fd.Put()));
                // The first method of _Tools must read back at 7 * 8 = 56 in a 64-bit process from
                // either file, although the 32-bit library counts that same entry as 28 bytes.
                EXPECT_EQ(fd->oVft, static_cast<SHORT>((7 + i) * sizeof(void*))) << e.funcs[i].name;
            }
        }
    }
}

// The table the library is built from says the same as the description above.
TEST(TypeTable, MatchesThePublishedDescription) {
    // Walks the table once, pairing its interfaces and enumerations with the expected ones by
    // order of appearance. Interfaces are compared by name and number of members, enumerations by
    // number and values of members.
    const typelib::Library& lib = typelib::TheLibrary();
    ASSERT_EQ(lib.types.size(), 9u);
    size_t interfaces = 0, enums = 0;
    for (const typelib::TypeEntry& t : lib.types) {
        if (t.interface_desc) {
            // at() throws when the table holds more interfaces than expected, which fails the test
            // instead of reading past the end.
            const ExpectedInterface& e = Interfaces().at(interfaces++);
            EXPECT_EQ(Narrow(t.interface_desc->name), e.name);
            ASSERT_EQ(t.interface_desc->members.size(), e.funcs.size());
        }
        // An entry with neither description matches no branch and advances neither counter.
        if (t.enum_desc) {
            const ExpectedEnum& e = Enums().at(enums++);
            ASSERT_EQ(t.enum_desc->members.size(), e.members.size());
            for (size_t i = 0; i < e.members.size(); ++i)
                EXPECT_EQ(t.enum_desc->members[i].value, e.members[i].second) << e.members[i].first;
        }
    }
    // The final counts catch a table with too few interfaces or enumerations, where the loop would
    // simply end early without a mismatch.
    EXPECT_EQ(interfaces, 3u);
    EXPECT_EQ(enums, 3u);
}

}  // namespace
}  // namespace torvane::component::testing
