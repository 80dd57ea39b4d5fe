#include "component/header_writer.h"

#include <cstdio>

#include "component/typelib_table.h"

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

void WriteEnum(std::string& out, const Enum& e) {
    out += "enum " + Narrow(e.name) + " : LONG {\n";
    for (const EnumMember& m : e.members) {
        const std::string value = m.value < 0 ? "static_cast<LONG>(" + Hex(static_cast<unsigned long>(m.value), 8) + ")"
                                              : std::to_string(m.value);
        out += "    " + Narrow(m.name) + " = " + value + ",\n";
    }
    out += "};\n\n";
}

void WriteInterface(std::string& out, const Interface& itf) {
    out += "// " + GuidText(itf.iid) + "\n";
    out += "struct " + Narrow(itf.name) + " : public IDispatch {\n";
    for (const Member& m : itf.members) {
        std::string args;
        for (const Param& p : m.params) {
            if (!args.empty()) args += ", ";
            args += ParamComment(p) + CType(p.type) + " " + (p.name ? Narrow(p.name) : std::string("value"));
        }
        if (m.result != Type::Void) {
            if (!args.empty()) args += ", ";
            args += std::string(CType(m.result)) + "* retval";
        }
        char id[16];
        std::snprintf(id, sizeof id, "0x%08lX", static_cast<unsigned long>(m.id));
        out += "    virtual HRESULT __stdcall " + MethodName(m) + "(" + args + ") = 0;  // " + id + "\n";
    }
    out += "};\n\n";
}

}  // namespace

std::string ClientHeaderText(const Library& lib) {
    std::string out;
    out +=
        "// Torvane.dll for C++ clients: the dual interfaces, the class and library identifiers\n"
        "// and the enumerations. Written by torvane_typelib_gen from the library's type table;\n"
        "// regenerate it (target update_client_header) rather than editing it.\n"
        "#pragma once\n"
        "#include <windows.h>\n"
        "#include <oaidl.h>\n\n";

    out += "// Enumerations\n";
    for (const TypeEntry& t : lib.types)
        if (t.enum_desc) WriteEnum(out, *t.enum_desc);

    out += "// Interfaces: the members follow IUnknown and IDispatch in this order.\n";
    for (const TypeEntry& t : lib.types)
        if (t.interface_desc) WriteInterface(out, *t.interface_desc);

    out += "// Identifiers\n";
    out += "inline constexpr GUID LIBID_" + Narrow(lib.name) + " = " + GuidInitializer(lib.libid) + ";\n";
    for (const TypeEntry& t : lib.types) {
        if (t.interface_desc)
            out += "inline constexpr IID IID_" + Narrow(t.interface_desc->name) + " = " +
                   GuidInitializer(t.interface_desc->iid) + ";\n";
        if (t.coclass)
            out += "inline constexpr CLSID CLSID_" + Narrow(t.coclass->name) + " = " +
                   GuidInitializer(t.coclass->clsid) + ";\n";
    }
    out += "\n#ifdef __CRT_UUID_DECL\n";
    for (const TypeEntry& t : lib.types)
        if (t.interface_desc)
            out += "__CRT_UUID_DECL(" + Narrow(t.interface_desc->name) + ", " + GuidArguments(t.interface_desc->iid) +
                   ")\n";
    out += "#endif\n";
    return out;
}

}  // namespace torvane::component::typelib
