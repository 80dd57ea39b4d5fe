// A fresh folder under the system's temporary folder, removed with its content afterwards.
#pragma once
#include <filesystem>
#include <string>

namespace torvane::testing {

class TempFolder {
public:
    // The platform's own string of a path: std::string on POSIX, std::wstring on Windows.
    using Name = std::filesystem::path::string_type;

    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    Name operator/(const std::filesystem::path& name) const { return (path_ / name).native(); }
    std::u16string U(const std::filesystem::path& name) const;  // the folder's name is ASCII

    // Write: with `attributes` (Windows file attributes), set after writing.
    void Write(const std::filesystem::path& name, const std::string& content, unsigned attributes = 0) const;
    std::string Read(const std::filesystem::path& name) const;
    bool Exists(const std::filesystem::path& name) const;
    void MakeFolder(const std::filesystem::path& name) const;

private:
    std::filesystem::path path_;
};

}  // namespace torvane::testing
