#include "generator/manifest_writer.h"

#include <cstdio>
#include <stdexcept>

#include "architectures.h"
#include "typelib/registration_records.h"
#include "typelib/target_system.h"
#include "typelib/typelib_table.h"

namespace torvane::component {
namespace {

// Text for an attribute value, with the markup characters escaped. The table's names are
// printable ASCII; anything else is refused.
std::string Attribute(std::wstring_view s) {
    std::string out;
    for (const wchar_t c : s) {
        if (c < 0x20 || c > 0x7E)
            throw std::invalid_argument("a name for a manifest holds a character that is not printable ASCII");
        switch (c) {
            case L'&':
                out += "&amp;";
                break;
            case L'<':
                out += "&lt;";
                break;
            case L'>':
                out += "&gt;";
                break;
            case L'"':
                out += "&quot;";
                break;
            default:
                out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

std::string Attribute(std::string_view s) { return Attribute(std::wstring(s.begin(), s.end())); }

std::string GuidText(const GUID& g) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned long>(g.Data1), g.Data2, g.Data3, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3],
                  g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
    return buf;
}

// An assembly version: four numbers 0-65535 separated by dots.
void CheckVersion(std::string_view version) {
    int parts = 0;
    size_t i = 0;
    for (;;) {
        unsigned long value = 0;
        size_t digits = 0;
        for (; i < version.size() && version[i] >= '0' && version[i] <= '9' && digits < 6; ++i, ++digits)
            value = value * 10 + static_cast<unsigned long>(version[i] - '0');
        if (digits == 0 || value > 0xFFFF) break;
        ++parts;
        if (i == version.size()) {
            if (parts == 4) return;
            break;
        }
        if (version[i] != '.' || parts == 4) break;
        ++i;
    }
    throw std::invalid_argument("an assembly version is four numbers 0-65535 with dots, not \"" + std::string(version) +
                                "\"");
}

// An assembly name: letters, digits, dots, dashes and underscores.
void CheckName(std::string_view name) {
    bool ok = !name.empty();
    for (const char c : name)
        ok = ok && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '-' || c == '_');
    if (!ok)
        throw std::invalid_argument("an assembly name is letters, digits, dots, dashes and underscores, not \"" +
                                    std::string(name) + "\"");
}

// The table's name of the system's processor for a manifest: "x86", "amd64".
const char* ProcessorArchitecture(const TargetSystem& system) {
#define TORVANE_PROCESSOR_ARCHITECTURE(name, bits, kit, manifest, number) \
    if (system.pointer_size == bits / 8) return manifest;
    TORVANE_ARCHITECTURES(TORVANE_PROCESSOR_ARCHITECTURE)
#undef TORVANE_PROCESSOR_ARCHITECTURE
    throw std::invalid_argument("no architecture has the system's pointer size");
}

std::string Identity(std::string_view name, std::string_view version, const char* architecture) {
    return "<assemblyIdentity type=\"win32\" name=\"" + Attribute(name) + "\" version=\"" + Attribute(version) +
           "\" processorArchitecture=\"" + architecture + "\"/>\n";
}

constexpr char kProlog[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr char kAssemblyStart[] = "<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\">\n";

}  // namespace

std::string AssemblyManifestText(const typelib::Library& lib, const TargetSystem& system, std::string_view version) {
    CheckVersion(version);
    const std::string libid = GuidText(lib.libid);
    const std::string dll = Attribute(lib.name) + ".dll";
    std::string out = kProlog;
    out += "<!-- " + std::string(kAssemblyName) + ".manifest: keep it beside " + dll +
           ". A program uses the DLL's classes with nothing registered when its own manifest names this"
           " assembly as a dependency. -->\n";
    out += kAssemblyStart;
    out += "  " + Identity(kAssemblyName, version, ProcessorArchitecture(system));
    out += "  <file name=\"" + dll + "\">\n";
    out += "    <typelib tlbid=\"" + libid + "\" version=\"" + std::to_string(lib.major) + "." +
           std::to_string(lib.minor) + "\" helpdir=\"" + Attribute(TheLibraryRecord().help_dir) +
           "\"/>\n";  // no flags: none are set
    for (const typelib::TypeEntry& t : lib.types) {
        if (!t.coclass) continue;
        const ClassRecord* record = ClassRecordOf(*t.coclass);
        if (!record)
            throw std::invalid_argument("the class " + Attribute(t.coclass->name) + " has no registration record");
        out += "    <comClass clsid=\"" + GuidText(t.coclass->clsid) + "\" progid=\"" + Attribute(t.coclass->prog_id) +
               "\" threadingModel=\"" + Attribute(record->threading_model) + "\" tlbid=\"" + libid + "\"/>\n";
    }
    out += "  </file>\n";
    for (const typelib::TypeEntry& t : lib.types) {
        if (!t.interface_desc) continue;
        out += "  <comInterfaceExternalProxyStub iid=\"" + GuidText(t.interface_desc->iid) + "\" name=\"" +
               Attribute(t.interface_desc->name) + "\" proxyStubClsid32=\"" + Attribute(kTypeLibMarshaler) +
               "\" tlbid=\"" + libid + "\"/>\n";
    }
    out += "</assembly>\n";
    return out;
}

std::string ApplicationManifestText(std::string_view program, std::string_view version) {
    CheckName(program);
    CheckVersion(version);
    std::string out = kProlog;
    out += "<!-- A program's manifest: PROGRAM.exe.manifest beside PROGRAM.exe, with Torvane.dll and " +
           std::string(kAssemblyName) + ".manifest of the program's architecture. -->\n";
    out += kAssemblyStart;
    out += "  " + Identity(program, "1.0.0.0", "*");
    out += "  <dependency>\n";
    out += "    <dependentAssembly>\n";
    out += "      " + Identity(kAssemblyName, version, "*");
    out += "    </dependentAssembly>\n";
    out += "  </dependency>\n";
    out += "</assembly>\n";
    return out;
}

}  // namespace torvane::component
