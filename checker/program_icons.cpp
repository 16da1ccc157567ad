#include "checker/program_icons.h"

#include <algorithm>

namespace lorv::check {
namespace {

constexpr std::uint32_t kGroupIcon = 14;  // RT_GROUP_ICON
constexpr std::uint32_t kSubdirectory = 0x80000000u;

struct Bytes {
    const std::string& s;
    bool Has(std::uint64_t at, std::uint64_t n) const { return at <= s.size() && n <= s.size() - at; }
    std::uint32_t U16(std::uint64_t at) const {
        return static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8;
    }
    std::uint32_t U32(std::uint64_t at) const { return U16(at) | U16(at + 2) << 16; }
};

}  // namespace

std::optional<ProgramIcons> ReadProgramIcons(const std::string& data) {
    const Bytes b{data};
    if (!b.Has(0, 0x40) || data.compare(0, 2, "MZ") != 0) return std::nullopt;
    const std::uint64_t pe = b.U32(0x3C);
    if (!b.Has(pe, 24) || data.compare(pe, 4, std::string("PE\0\0", 4)) != 0) return std::nullopt;
    const std::uint32_t sections = b.U16(pe + 6), optionalSize = b.U16(pe + 20);
    const std::uint64_t opt = pe + 24;
    if (!b.Has(opt, 2)) return std::nullopt;
    // PE32 or PE32+: the data directories stand at different places.
    const std::uint32_t magic = b.U16(opt);
    const std::uint64_t countAt = magic == 0x20B ? opt + 108 : opt + 92;
    if (magic != 0x10B && magic != 0x20B) return std::nullopt;
    if (!b.Has(countAt, 4) || b.U32(countAt) < 3 || !b.Has(countAt + 4 + 2 * 8, 8)) return ProgramIcons{};
    const std::uint32_t resourceRva = b.U32(countAt + 4 + 2 * 8);
    if (resourceRva == 0) return ProgramIcons{};
    // The file offset of the resources, from the section that holds them.
    std::optional<std::uint64_t> base;
    const std::uint64_t table = opt + optionalSize;
    for (std::uint32_t i = 0; i < sections && !base; ++i) {
        const std::uint64_t at = table + 40ull * i;
        if (!b.Has(at, 40)) return std::nullopt;
        const std::uint32_t va = b.U32(at + 12), rawSize = b.U32(at + 16), raw = b.U32(at + 20);
        const std::uint32_t size = std::max(b.U32(at + 8), rawSize);
        if (resourceRva >= va && resourceRva - va < size) base = std::uint64_t{raw} + (resourceRva - va);
    }
    if (!base || !b.Has(*base, 16)) return std::nullopt;
    const std::uint32_t rootEntries = b.U16(*base + 12) + b.U16(*base + 14);
    for (std::uint32_t i = 0; i < rootEntries; ++i) {
        const std::uint64_t entry = *base + 16 + 8ull * i;
        if (!b.Has(entry, 8)) return std::nullopt;
        const std::uint32_t name = b.U32(entry), offset = b.U32(entry + 4);
        if (name != kGroupIcon || !(offset & kSubdirectory)) continue;
        const std::uint64_t dir = *base + (offset & ~kSubdirectory);
        if (!b.Has(dir, 16)) return std::nullopt;
        const std::uint32_t named = b.U16(dir + 12), numbered = b.U16(dir + 14);
        ProgramIcons icons;
        icons.count = static_cast<int>(named + numbered);
        for (std::uint32_t k = 0; k < numbered; ++k) {
            const std::uint64_t e = dir + 16 + 8ull * (named + k);
            if (!b.Has(e, 8)) return std::nullopt;
            icons.ids.push_back(b.U32(e));
        }
        return icons;
    }
    return ProgramIcons{};
}

bool HasIconAt(const ProgramIcons& icons, int index) {
    if (index >= 0) return index < icons.count;
    const std::uint32_t id = static_cast<std::uint32_t>(-static_cast<long long>(index));
    return std::find(icons.ids.begin(), icons.ids.end(), id) != icons.ids.end();
}

}  // namespace lorv::check
