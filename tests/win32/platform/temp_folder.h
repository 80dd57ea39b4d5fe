// A fresh folder under the temporary folder, removed with its content afterwards.
#pragma once
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace torvane::testing {

class TempFolder {
public:
    TempFolder() {
        wchar_t base[MAX_PATH + 1];
        DWORD n = ::GetTempPathW(MAX_PATH + 1, base);
        std::filesystem::path root = n ? std::filesystem::path(base) : std::filesystem::current_path();
        for (unsigned i = ::GetTickCount() ^ ::GetCurrentProcessId();; ++i) {
            path_ = root / (L"torvane-" + std::to_wstring(i));
            if (::CreateDirectoryW(path_.c_str(), nullptr)) break;
        }
    }
    ~TempFolder() {
        std::error_code ignored;
        for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored))
            ::SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::wstring operator/(const std::wstring& name) const { return (path_ / name).wstring(); }
    std::u16string U(const std::wstring& name) const {
        std::wstring s = *this / name;
        return std::u16string(s.begin(), s.end());
    }
    void Write(const std::wstring& name, const std::string& content, DWORD attributes = 0) const {
        std::ofstream(path_ / name, std::ios::binary) << content;
        if (attributes) ::SetFileAttributesW((*this / name).c_str(), attributes);
    }
    std::string Read(const std::wstring& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void MakeFolder(const std::wstring& name) const { std::filesystem::create_directories(path_ / name); }

private:
    std::filesystem::path path_;
};

}  // namespace torvane::testing
