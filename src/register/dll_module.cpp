#include "register/dll_module.h"

#include <vector>

#include "architectures.h"
#include "platform/win32/owners.h"
#include "register/image_header.h"
#include "register/system_message.h"

namespace torvane::register_tool {
namespace {

// The machine of the architecture with this build's pointer width.
constexpr uint16_t ThisMachine() {
#define TORVANE_MACHINE_OF_THIS_WIDTH(name, bits, kit, manifest, number) \
    if (bits == 8 * sizeof(void*)) return number;
    TORVANE_ARCHITECTURES(TORVANE_MACHINE_OF_THIS_WIDTH)
#undef TORVANE_MACHINE_OF_THIS_WIDTH
    throw "no architecture has this build's pointer width";
}
constexpr uint16_t kThisMachine = ThisMachine();

// Where the kit keeps the tool for the DLLs of a machine, if it has one.
const wchar_t* KitFolder(uint16_t machine) {
#define TORVANE_KIT_FOLDER(name, bits, kit, manifest, number) \
    if (machine == number) return L"bin\\" kit;
    TORVANE_ARCHITECTURES(TORVANE_KIT_FOLDER)
#undef TORVANE_KIT_FOLDER
    return nullptr;
}

// The file's first bytes, or a text saying why they cannot be read.
std::wstring ReadStart(const std::wstring& path, std::vector<unsigned char>& bytes) {
    platform::win32::UniqueFileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return DescribeHresult(HRESULT_FROM_WIN32(GetLastError()));
    bytes.resize(kImageHeaderBytes);
    DWORD read = 0;
    if (!ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr))
        return DescribeHresult(HRESULT_FROM_WIN32(GetLastError()));
    bytes.resize(read);
    return {};
}

std::wstring MachineText(uint16_t machine) {
    if (const wchar_t* name = MachineName(machine)) return name;
    wchar_t number[16];
    swprintf(number, 16, L"0x%04X", machine);
    return std::wstring(L"unknown machine ") + number;
}

}  // namespace

LoadedDll LoadDll(const std::wstring& path) {
    LoadedDll result;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME)
            result.error = L"DLL not found: " + path;
        else
            result.error = L"cannot read " + path + L": " + DescribeHresult(HRESULT_FROM_WIN32(error));
        return result;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        result.error = path + L" is a folder, not a DLL";
        return result;
    }
    std::vector<unsigned char> bytes;
    if (const std::wstring why = ReadStart(path, bytes); !why.empty()) {
        result.error = L"cannot read " + path + L": " + why;
        return result;
    }
    const ImageHeader header = ReadImageHeader(bytes);
    if (header.kind == ImageKind::NotAnImage) {
        result.error = path + L" is not a DLL (it has no Windows executable header)";
        return result;
    }
    if (header.kind == ImageKind::Program) {
        result.error = path + L" is a program, not a DLL";
        return result;
    }
    if (header.machine != kThisMachine) {
        result.error = path + L" is a " + MachineText(header.machine) + L" DLL and this torvane-register is " +
                       MachineText(kThisMachine) + L": a DLL is registered by the tool of its own architecture";
        if (const wchar_t* folder = KitFolder(header.machine))
            result.error += std::wstring(L" (") + folder + L"\\torvane-register.exe in the kit)";
        return result;
    }
    // No dialog for a missing dependency; the DLL's own folder is searched for its dependencies.
    platform::win32::ScopedThreadErrorMode quiet(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    result.module.Reset(LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
    if (!result.module)
        result.error = L"cannot load " + path + L": " + DescribeHresult(HRESULT_FROM_WIN32(GetLastError()));
    return result;
}

RegistrationFunction FindRegistrationFunction(HMODULE module, const char* name) {
    return reinterpret_cast<RegistrationFunction>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

}  // namespace torvane::register_tool
