// Application information on POSIX: the file that holds this code (the shared object, or the
// executable when the core is linked statically), found with dladdr. No version record exists
// here, so the product name is the project name.
#include <dlfcn.h>
#include <unistd.h>

#include <string>

#include "platform/app_info.h"
#include "platform/posix/utf8.h"
#include "platform/services.h"

namespace torvane::platform {

namespace {

constexpr char16_t kTitle[] = u"Torvane";

std::string ExecutablePath() {
    std::string buffer(256, '\0');
    while (true) {
        ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return {};
        if (static_cast<size_t>(n) < buffer.size()) return buffer.substr(0, static_cast<size_t>(n));
        buffer.resize(buffer.size() * 2);
    }
}

std::string ModulePath() {
    Dl_info info{};
    static const int anchor = 0;
    if (::dladdr(&anchor, &info) && info.dli_fname && info.dli_fname[0] == '/') return info.dli_fname;
    // The main program is reported by the name it was started with, which may be relative.
    return ExecutablePath();
}

AppInfo Compute() {
    std::string path = ModulePath();
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "" : path.substr(0, slash == 0 ? 1 : slash);
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = file.rfind('.');
    std::string module = dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
    return {kTitle, kTitle, posix::FromUtf8(folder), posix::FromUtf8(module)};
}

class PosixAppInfo final : public AppInfoSource {
public:
    const AppInfo& Get() override {
        static const AppInfo info = Compute();
        return info;
    }
};

}  // namespace

AppInfoSource& DefaultAppInfo() {
    static PosixAppInfo source;
    return source;
}

}  // namespace torvane::platform
