// A tmpfs of a few pages mounted on a fresh folder, for writes that find the disk full.
// Mounting needs root (or CAP_SYS_ADMIN); where it is refused, `error()` says why.
#pragma once
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "support/temp_folder.h"

namespace torvane::testing {

class SmallVolume {
public:
    explicit SmallVolume(size_t bytes) {
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
        if (::mount("tmpfs", dir_.path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0)
            mounted_ = true;
        else
            error_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
    }
    ~SmallVolume() {
        if (mounted_) ::umount2(dir_.path().c_str(), MNT_DETACH);
    }
    SmallVolume(const SmallVolume&) = delete;
    SmallVolume& operator=(const SmallVolume&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& error() const { return error_; }
    const TempFolder& dir() const { return dir_; }

    // Fills the volume with a file of its own until no byte is left, or frees it again.
    void Fill() const {
        std::string chunk(4096, 'x');
        FILE* f = std::fopen((dir_ / "filler").c_str(), "ab");
        if (!f) return;
        std::setvbuf(f, nullptr, _IONBF, 0);
        while (std::fwrite(chunk.data(), 1, chunk.size(), f) == chunk.size()) {}
        while (std::fwrite(chunk.data(), 1, 1, f) == 1) {}
        std::fclose(f);
    }
    void Free() const { std::remove((dir_ / "filler").c_str()); }

private:
    TempFolder dir_;
    bool mounted_ = false;
    std::string error_;
};

}  // namespace torvane::testing
