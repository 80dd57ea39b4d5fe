// Build-time generator: the type library, the IID resources and the client header, all from
// the type table.
//   torvane_typelib_gen resources DIR [win32|win64]   (DIR\Torvane.tlb and DIR\_IID_<CLASS>.bin per
//                                    class; the type library for the named system, else this one's)
//   torvane_typelib_gen header OUT.h
//   torvane_typelib_gen keys OUT.txt   (the keys registration makes under the classes root)
//   torvane_typelib_gen wix DIR win32|win64   (DIR\registry-values.wxi and, for what goes into the
//                                    other registry view, DIR\registry-values-other-view.wxi: the
//                                    registry values of registration, for an installer package
//                                    installing that system's DLL)
//   torvane_typelib_gen manifest DIR win32|win64 VERSION   (DIR\Torvane.X.manifest for that system's
//                                    DLL and the program-side sample DIR\YourProgram.exe.manifest)
#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <cwchar>
#include <stdexcept>
#include <string>

#include "generator/header_writer.h"
#include "generator/iid_resource.h"
#include "generator/manifest_writer.h"
#include "generator/registry_wix_writer.h"
#include "typelib/typelib_table.h"
#include "generator/typelib_writer.h"

namespace {

using namespace torvane::component::typelib;
using torvane::component::kThisSystem;
using torvane::component::TargetSystem;
using torvane::component::TargetSystemNamed;

bool WriteFileBytes(const std::wstring& path, const void* data, size_t size) {
    FILE* f = _wfopen(path.c_str(), L"wb");
    if (!f) return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

int Usage() {
    std::fputs(
        "usage: torvane_typelib_gen resources DIR [win32|win64] | header OUT.h | keys OUT.txt\n"
        "       | wix DIR win32|win64 | manifest DIR win32|win64 VERSION\n",
        stderr);
    return 2;
}

std::string NarrowAscii(const wchar_t* s) {
    std::string out;
    for (; *s; ++s) out.push_back(*s < 0x80 ? static_cast<char>(*s) : '?');
    return out;
}

std::string Ascii(const std::wstring& text) { return NarrowAscii(text.c_str()); }

// The manifests for using the DLL with nothing registered.
int WriteManifests(int argc, wchar_t** argv) {
    if (argc != 5) return Usage();
    const std::wstring dir = argv[2];
    const TargetSystem* system = TargetSystemNamed(argv[3]);
    if (!system) return Usage();
    std::string assembly, program;
    try {
        assembly = torvane::component::AssemblyManifestText(TheLibrary(), *system, NarrowAscii(argv[4]));
        program = torvane::component::ApplicationManifestText("YourProgram", NarrowAscii(argv[4]));
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "torvane_typelib_gen: %s\n", e.what());
        return 2;
    }
    const std::wstring assembly_name(std::begin(torvane::component::kAssemblyName),
                                     std::end(torvane::component::kAssemblyName) - 1);
    if (!WriteFileBytes(dir + L"\\" + assembly_name + L".manifest", assembly.data(), assembly.size()) ||
        !WriteFileBytes(dir + L"\\YourProgram.exe.manifest", program.data(), program.size())) {
        std::fputs("torvane_typelib_gen: cannot write the manifests\n", stderr);
        return 1;
    }
    return 0;
}

std::string GuidText(const GUID& guid) {
    wchar_t buf[40];
    StringFromGUID2(guid, buf, 40);
    return Ascii(buf);
}

// One key a line, relative to the classes root: the type library, each interface, and each
// class by its CLSID and its ProgID. The package test checks that unregistering leaves none.
std::string RegistryKeysText(const Library& lib) {
    std::string text = "TypeLib\\" + GuidText(lib.libid) + "\n";
    for (const TypeEntry& t : lib.types) {
        if (t.interface_desc) text += "Interface\\" + GuidText(t.interface_desc->iid) + "\n";
        if (t.coclass) text += "CLSID\\" + GuidText(t.coclass->clsid) + "\n" + Ascii(t.coclass->prog_id) + "\n";
    }
    return text;
}

// The registry values of registration, for an installer package of that system's DLL.
int WriteWixIncludes(int argc, wchar_t** argv) {
    if (argc != 4) return Usage();
    const std::wstring dir = argv[2];
    const TargetSystem* system = TargetSystemNamed(argv[3]);
    if (!system) return Usage();
    std::string own, other;
    try {
        using namespace torvane::component;
        own = RegistryWixIncludeText(RegistrationValues(kWixDllPath, *system));
        other = RegistryWixIncludeText(OtherViewValues(*system));
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "torvane_typelib_gen: %s\n", e.what());
        return 2;
    }
    if (!WriteFileBytes(dir + L"\\registry-values.wxi", own.data(), own.size()) ||
        !WriteFileBytes(dir + L"\\registry-values-other-view.wxi", other.data(), other.size())) {
        std::fputs("torvane_typelib_gen: cannot write the WiX includes\n", stderr);
        return 1;
    }
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc >= 2 && std::wcscmp(argv[1], L"manifest") == 0) return WriteManifests(argc, argv);
    if (argc >= 2 && std::wcscmp(argv[1], L"wix") == 0) return WriteWixIncludes(argc, argv);
    if (argc != 3 && argc != 4) return Usage();
    const std::wstring mode = argv[1];
    const std::wstring out = argv[2];
    const Library& lib = TheLibrary();

    if (mode == L"resources") {
        const TargetSystem* system = argc == 4 ? TargetSystemNamed(argv[3]) : &kThisSystem;
        if (!system) return Usage();
        const std::wstring tlb = out + L"\\" + lib.name + L".tlb";
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        DeleteFileW(tlb.c_str());
        const HRESULT hr = WriteTypeLibrary(lib, tlb.c_str(), *system);
        CoUninitialize();
        if (FAILED(hr)) {
            std::fprintf(stderr, "torvane_typelib_gen: writing the type library failed: 0x%08lX\n",
                         static_cast<unsigned long>(hr));
            return 1;
        }
        for (const TypeEntry& t : lib.types) {
            if (!t.coclass) continue;
            const auto bytes = IidResourceBytes(*t.coclass);
            if (!WriteFileBytes(out + L"\\" + IidResourceName(*t.coclass) + L".bin", bytes.data(), bytes.size())) {
                std::fputs("torvane_typelib_gen: cannot write an IID resource\n", stderr);
                return 1;
            }
        }
        return 0;
    }
    if (mode == L"header" && argc == 3) {
        const std::string text = ClientHeaderText(lib);
        if (!WriteFileBytes(out, text.data(), text.size())) {
            std::fputs("torvane_typelib_gen: cannot write the header\n", stderr);
            return 1;
        }
        return 0;
    }
    if (mode == L"keys" && argc == 3) {
        const std::string text = RegistryKeysText(lib);
        if (!WriteFileBytes(out, text.data(), text.size())) {
            std::fputs("torvane_typelib_gen: cannot write the key list\n", stderr);
            return 1;
        }
        return 0;
    }
    return Usage();
}
