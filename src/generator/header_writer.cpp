#include "generator/header_writer.h"

#include <cstdio>

#include "typelib/typelib_table.h"

namespace torvane::component::typelib {
namespace {

std::string Narrow(const wchar_t* s) {
    std::string out;
    for (; s && *s; ++s) out.push_back(static_cast<char>(*s));
    return out;
}

std::string Hex(unsigned long v, int digits) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%0*lX", digits, v);
    return buf;
}

// {0x..., 0x..., 0x..., {0x.., ...}}
std::string GuidInitializer(const GUID& g) {
    std::string s = "{" + Hex(g.Data1, 8) + ", " + Hex(g.Data2, 4) + ", " + Hex(g.Data3, 4) + ", {";
    for (int i = 0; i < 8; ++i) s += (i ? ", " : "") + Hex(g.Data4[i], 2);
    return s + "}}";
}

// The arguments of __CRT_UUID_DECL: the same numbers without braces.
std::string GuidArguments(const GUID& g) {
    std::string s = Hex(g.Data1, 8) + ", " + Hex(g.Data2, 4) + ", " + Hex(g.Data3, 4);
    for (int i = 0; i < 8; ++i) s += ", " + Hex(g.Data4[i], 2);
    return s;
}

std::string GuidText(const GUID& g) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", g.Data1, g.Data2, g.Data3,
                  g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
    return buf;
}

const char* CType(Type t) {
    switch (t) {
        case Type::Void:
            return "void";
        case Type::Bool:
            return "VARIANT_BOOL";
        case Type::I2:
            return "SHORT";
        case Type::I4:
            return "LONG";
        case Type::Bstr:
            return "BSTR";
        case Type::Dispatch:
            return "IDispatch*";
        case Type::ErrorCodes:
            return "ErrorCodes";
        case Type::ErrorButtons:
            return "ErrorButtons";
        case Type::StatusCodes:
            return "StatusCodes";
    }
    return "void";
}

std::string MethodName(const Member& m) {
    const std::string name = Narrow(m.name);
    switch (m.kind) {
        case Kind::PropertyGet:
            return "get_" + name;
        case Kind::PropertyPut:
            return "put_" + name;
        case Kind::Method:
            break;
    }
    return name;
}

std::string ParamComment(const Param& p) {
    if (!p.optional) return "";
    std::string value = p.type == Type::Bstr ? "\"" + Narrow(p.default_text) + "\"" : std::to_string(p.default_number);
    return "/* optional, default " + value + " */ ";
}

std::string DispatchIdComment(const Member& m) {
    char id[24];
    std::snprintf(id, sizeof id, "  /* 0x%08lX */", static_cast<unsigned long>(m.id));
    return id;
}

// A member's parameters, and their names alone (for the C call macros).
struct ParamList {
    std::string declared;
    std::string names;
};

ParamList Params(const Member& m) {
    ParamList list;
    auto add = [&](const std::string& declared, const std::string& name) {
        if (!list.declared.empty()) list.declared += ", ";
        if (!list.names.empty()) list.names += ", ";
        list.declared += declared;
        list.names += name;
    };
    for (const Param& p : m.params) {
        const std::string name = p.name ? Narrow(p.name) : std::string("value");
        add(ParamComment(p) + CType(p.type) + " " + name, name);
    }
    if (m.result != Type::Void) add(std::string(CType(m.result)) + "* retval", "retval");
    return list;
}

// The IUnknown and IDispatch slots that open every C vtable: name, parameters after This,
// and the parameter names.
struct BaseSlot {
    const char* result;
    const char* name;
    const char* declared;
    const char* names;
};
constexpr BaseSlot kBaseSlots[] = {
    {"HRESULT", "QueryInterface", "REFIID riid, void** ppvObject", "riid, ppvObject"},
    {"ULONG", "AddRef", "", ""},
    {"ULONG", "Release", "", ""},
    {"HRESULT", "GetTypeInfoCount", "UINT* pctinfo", "pctinfo"},
    {"HRESULT", "GetTypeInfo", "UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo", "iTInfo, lcid, ppTInfo"},
    {"HRESULT", "GetIDsOfNames", "REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId",
     "riid, rgszNames, cNames, lcid, rgDispId"},
    {"HRESULT", "Invoke",
     "DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams, VARIANT* pVarResult, "
     "EXCEPINFO* pExcepInfo, UINT* puArgErr",
     "dispIdMember, riid, lcid, wFlags, pDispParams, pVarResult, pExcepInfo, puArgErr"},
};

std::string Joined(const std::string& first, const std::string& rest) {
    return rest.empty() ? first : first + ", " + rest;
}

void WriteEnum(std::string& out, const Enum& e) {
    const std::string name = Narrow(e.name);
    out += "typedef enum " + name + "\n#ifdef __cplusplus\n    : LONG\n#endif\n{\n";
    for (const EnumMember& m : e.members) {
        const std::string value =
            m.value < 0 ? "(LONG)" + Hex(static_cast<unsigned long>(m.value), 8) : std::to_string(m.value);
        out += "    " + Narrow(m.name) + " = " + value + ",\n";
    }
    out += "} " + name + ";\n\n";
}

void WriteCppInterface(std::string& out, const Interface& itf) {
    out += "/* " + GuidText(itf.iid) + " */\n";
    out += "struct " + Narrow(itf.name) + " : public IDispatch {\n";
    for (const Member& m : itf.members)
        out += "    virtual HRESULT STDMETHODCALLTYPE " + MethodName(m) + "(" + Params(m).declared + ") = 0;" +
               DispatchIdComment(m) + "\n";
    out += "};\n\n";
}

void WriteCInterface(std::string& out, const Interface& itf) {
    const std::string name = Narrow(itf.name);
    const std::string self = name + "* This";
    out += "/* " + GuidText(itf.iid) + " */\n";
    out += "typedef struct " + name + "Vtbl {\n";
    for (const BaseSlot& s : kBaseSlots)
        out += "    " + std::string(s.result) + " (STDMETHODCALLTYPE* " + s.name + ")(" + Joined(self, s.declared) +
               ");\n";
    for (const Member& m : itf.members)
        out += "    HRESULT (STDMETHODCALLTYPE* " + MethodName(m) + ")(" + Joined(self, Params(m).declared) + ");" +
               DispatchIdComment(m) + "\n";
    out += "} " + name + "Vtbl;\n\n";
    out += "struct " + name + " {\n    CONST_VTBL struct " + name + "Vtbl* lpVtbl;\n};\n\n";

    out += "#ifdef COBJMACROS\n";
    auto macro = [&](const std::string& method, const std::string& names) {
        const std::string args = Joined("This", names);
        out += "#define " + name + "_" + method + "(" + args + ") ((This)->lpVtbl->" + method + "(" + args + "))\n";
    };
    for (const BaseSlot& s : kBaseSlots) macro(s.name, s.names);
    for (const Member& m : itf.members) macro(MethodName(m), Params(m).names);
    out += "#endif\n\n";
}

}  // namespace

std::string ClientHeaderText(const Library& lib) {
    std::string out;
    out +=
        "/* Torvane.dll for C and C++ clients: the dual interfaces, the class and library identifiers\n"
        "   and the enumerations. Written by torvane_typelib_gen from the library's type table;\n"
        "   regenerate it (target update_client_header) rather than editing it.\n"
        "\n"
        "   One header for x86 and x64. C (C99 and later) sees each interface as a struct whose\n"
        "   lpVtbl points to its table of functions, with call macros such as _Tools_FileExist(This, ...)\n"
        "   under COBJMACROS; C++ (C++11 and later) sees abstract classes, and __uuidof works for the\n"
        "   interfaces and the classes. The identifiers are defined here with selectany, so that every\n"
        "   file may include the header and the linker keeps one copy of each. */\n"
        "#ifndef TORVANE_H\n"
        "#define TORVANE_H\n\n"
        "#include <windows.h>\n"
        "#include <oaidl.h>\n\n";

    out += "/* Enumerations */\n";
    for (const TypeEntry& t : lib.types)
        if (t.enum_desc) WriteEnum(out, *t.enum_desc);

    out += "/* Interfaces: the members follow IUnknown and IDispatch in this order. */\n";
    for (const TypeEntry& t : lib.types)
        if (t.interface_desc)
            out += "typedef struct " + Narrow(t.interface_desc->name) + " " + Narrow(t.interface_desc->name) + ";\n";
    out += "\n#if defined(__cplusplus) && !defined(CINTERFACE)\n\n";
    for (const TypeEntry& t : lib.types)
        if (t.interface_desc) WriteCppInterface(out, *t.interface_desc);
    out += "#else\n\n";
    for (const TypeEntry& t : lib.types)
        if (t.interface_desc) WriteCInterface(out, *t.interface_desc);
    out += "#endif\n\n";

    out +=
        "/* Identifiers: one definition for the whole program, whichever files include this. */\n"
        "#ifdef __cplusplus\n"
        "#define TORVANE_IDENTIFIER extern \"C\" DECLSPEC_SELECTANY const\n"
        "#else\n"
        "#define TORVANE_IDENTIFIER DECLSPEC_SELECTANY const\n"
        "#endif\n";
    out += "TORVANE_IDENTIFIER GUID LIBID_" + Narrow(lib.name) + " = " + GuidInitializer(lib.libid) + ";\n";
    for (const TypeEntry& t : lib.types) {
        if (t.interface_desc)
            out += "TORVANE_IDENTIFIER IID IID_" + Narrow(t.interface_desc->name) + " = " +
                   GuidInitializer(t.interface_desc->iid) + ";\n";
        if (t.coclass)
            out += "TORVANE_IDENTIFIER CLSID CLSID_" + Narrow(t.coclass->name) + " = " +
                   GuidInitializer(t.coclass->clsid) + ";\n";
    }
    out += "#undef TORVANE_IDENTIFIER\n\n";

    // __uuidof: MSVC and clang in MSVC mode read __declspec(uuid); MinGW-w64 emulates it with
    // templates that __CRT_UUID_DECL specializes.
    out +=
        "/* __uuidof(_Tools), __uuidof(Tools), ...: the compiler's own where it has one (MSVC,\n"
        "   clang-cl), MinGW-w64's emulation otherwise. */\n"
        "#ifdef __cplusplus\n";
    for (const TypeEntry& t : lib.types)
        if (t.coclass) out += "class " + Narrow(t.coclass->name) + ";\n";
    out += "#if defined(_MSC_VER)\n";
    for (const TypeEntry& t : lib.types) {
        if (t.interface_desc)
            out += "struct __declspec(uuid(\"" + GuidText(t.interface_desc->iid) + "\")) " +
                   Narrow(t.interface_desc->name) + ";\n";
        if (t.coclass)
            out += "class __declspec(uuid(\"" + GuidText(t.coclass->clsid) + "\")) " + Narrow(t.coclass->name) + ";\n";
    }
    out += "#elif defined(__CRT_UUID_DECL)\n";
    for (const TypeEntry& t : lib.types) {
        if (t.interface_desc)
            out += "__CRT_UUID_DECL(" + Narrow(t.interface_desc->name) + ", " + GuidArguments(t.interface_desc->iid) +
                   ")\n";
        if (t.coclass)
            out += "__CRT_UUID_DECL(" + Narrow(t.coclass->name) + ", " + GuidArguments(t.coclass->clsid) + ")\n";
    }
    out += "#endif\n#endif\n\n#endif /* TORVANE_H */\n";
    return out;
}

}  // namespace torvane::component::typelib
