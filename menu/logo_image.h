#pragma once
// Whether the launcher can show a logo file, and at what size: the one question
// the launcher's picture loading, the editor's preview and the folder checker
// ask, answered here once. A further picture format joins in InspectLogo.
#include "menu/bitmap_header.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lorv {

// Enough of the front of a logo file to decide.
inline constexpr std::size_t kLogoHeadBytes = kBitmapHeadBytes;

enum class LogoFault {
    None,
    NotAPicture,  // no picture format the launcher knows
    NotShown,     // a known format, but a kind of it the launcher cannot show
    CutShort,     // the file ends before the picture it promises
};

struct LogoImage {
    LogoFault fault = LogoFault::NotAPicture;
    long long width = 0, height = 0;  // pixels, when fault is None
    bool Shown() const { return fault == LogoFault::None; }
};

// head: the file's first kLogoHeadBytes bytes (all of them when it is shorter).
LogoImage InspectLogo(std::string_view head, std::uint64_t fileSize);

// "is not a picture the launcher can show", ...: what is wrong, in a few words.
std::string DescribeLogoFault(LogoFault fault);

}  // namespace lorv
