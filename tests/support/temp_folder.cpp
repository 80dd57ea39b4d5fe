#include "temp_folder.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace torvane::testing {

namespace {

unsigned long ProcessId() {
#ifdef _WIN32
    return ::GetCurrentProcessId();
#else
    return static_cast<unsigned long>(::getpid());
#endif
}

}  // namespace

TempFolder::TempFolder() {
    static unsigned serial = 0;
    const std::filesystem::path root = std::filesystem::temp_directory_path();
    for (int tries = 0;; ++tries) {
        path_ = root / ("torvane-" + std::to_string(ProcessId()) + "-" + std::to_string(++serial));
        std::error_code error;
        if (std::filesystem::create_directory(path_, error)) break;
        if (tries > 10000) throw std::runtime_error("no temporary folder could be made");
    }
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
#ifdef _WIN32
        ::SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
#else
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
#endif
    }
    std::filesystem::remove_all(path_, ignored);
}

std::u16string TempFolder::U(const std::filesystem::path& name) const {
    const Name s = *this / name;
    return std::u16string(s.begin(), s.end());
}

void TempFolder::Write(const std::filesystem::path& name, const std::string& content, unsigned attributes) const {
    std::ofstream(path_ / name, std::ios::binary) << content;
#ifdef _WIN32
    if (attributes) ::SetFileAttributesW((path_ / name).c_str(), attributes);
#else
    (void)attributes;
#endif
}

std::string TempFolder::Read(const std::filesystem::path& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool TempFolder::Exists(const std::filesystem::path& name) const { return std::filesystem::exists(path_ / name); }

void TempFolder::MakeFolder(const std::filesystem::path& name) const {
    std::filesystem::create_directories(path_ / name);
}

}  // namespace torvane::testing
