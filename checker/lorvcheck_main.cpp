// lorvcheck on Linux and other POSIX systems.
#include "checker/command_line.h"

#include <sys/stat.h>

#include <iostream>

namespace {

// The mount point that holds the folder: the root of the disc or stick it is on.
std::filesystem::path MountPoint(const std::filesystem::path& folder) {
    struct stat at {};
    if (stat(folder.c_str(), &at) != 0) return folder.root_path();
    std::filesystem::path p = folder;
    while (p.has_relative_path()) {
        struct stat up {};
        const std::filesystem::path parent = p.parent_path();
        if (stat(parent.c_str(), &up) != 0 || up.st_dev != at.st_dev) break;
        p = parent;
    }
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    lorv::check::Platform platform;
    platform.separator = '/';
    platform.defaultRoot = MountPoint;
    // No system code page here: the one most Windows machines that read the disc use.
    const lorv::CodePage1252 westernEurope;
    platform.ansi = &westernEurope;
    std::string out, err;
    const int status = lorv::check::RunLorvcheck(args, platform, out, err);
    std::cout << out << std::flush;
    std::cerr << err << std::flush;
    return status;
}
