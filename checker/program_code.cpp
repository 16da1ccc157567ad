#include "checker/launcher_checks.h"

#include "checker/sha256.h"
#include "menu/letter_case.h"

#include <cstdint>

namespace lorv::check {

namespace {

std::uint32_t Le(std::string_view s, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(s[at + i]);
    return v;
}

}  // namespace

ProgramCode ReadProgramCode(std::string_view file) {
    ProgramCode code;
    if (file.size() < 0x40 || file.substr(0, 2) != "MZ") return code;
    const std::size_t pe = Le(file, 0x3C, 4);
    if (pe > file.size() || file.size() - pe < 24 + 2 || file.substr(pe, 4) != std::string_view("PE\0\0", 4))
        return code;
    const std::size_t optional = pe + 24;
    const std::uint32_t magic = Le(file, optional, 2);
    if (magic != 0x10B && magic != 0x20B) return code;
    const std::size_t counts = optional + (magic == 0x10B ? 92 : 108);
    const std::size_t directories = counts + 4;
    const std::size_t certificateEntry = directories + 4 * 8;
    if (file.size() < certificateEntry + 8 || Le(file, counts, 4) < 5) return code;
    code.program = true;
    const std::size_t checksum = optional + 64;
    const std::uint32_t certificates = Le(file, certificateEntry, 4), certificatesSize = Le(file, certificateEntry + 4, 4);
    const bool inFile = certificatesSize != 0 && certificates >= certificateEntry + 8 && certificates <= file.size() &&
                        file.size() - certificates >= certificatesSize;
    code.signed_ = inFile;
    const std::size_t end = inFile ? certificates : file.size();
    Sha256 h;
    h.Add(file.substr(0, checksum));
    h.Add(file.substr(checksum + 4, certificateEntry - checksum - 4));
    h.Add(file.substr(certificateEntry + 8, end - certificateEntry - 8));
    h.Add(std::string(-end % 8, '\0'));
    code.digest = h.HexDigest();
    return code;
}

std::string ListedDigest(std::string_view list, std::string_view program) {
    std::size_t start = 0;
    while (start < list.size()) {
        std::size_t end = list.find('\n', start);
        if (end == std::string_view::npos) end = list.size();
        std::string_view line = list.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t gap = line.find("  ");
        if (gap != std::string_view::npos && Lower(std::string(line.substr(gap + 2))) == Lower(std::string(program)))
            return Lower(std::string(line.substr(0, gap)));
        start = end + 1;
    }
    return {};
}

}  // namespace lorv::check
