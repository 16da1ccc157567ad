// lorvpack on Linux and other POSIX systems.
#include "packer/pack_command.h"
#include "packer/posix_files.h"

#include <unistd.h>

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    lorv::pack::Platform platform;
    platform.separator = '/';
    // No system code page here: the one most Windows machines that read the disc use.
    const lorv::CodePage1252 westernEurope;
    platform.ansi = &westernEurope;
    lorv::pack::PosixFiles files;
    platform.files = &files;
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) platform.sourceDateEpoch = epoch;
    if (isatty(STDERR_FILENO))
        platform.progress = [](const std::string& line) { std::cerr << line << std::flush; };
    std::string out, err;
    const int status = lorv::pack::RunLorvpack(args, platform, out, err);
    std::cout << out << std::flush;
    std::cerr << err << std::flush;
    return status;
}
