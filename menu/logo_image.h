#pragma once
// Whether the launcher can show a logo file, and at what size: the one question
// the launcher's picture loading, the editor's preview and the folder checker
// ask, answered here once. BMP files are judged by bitmap_header.h; PNG, JPEG
// and GIF files by picture_file.h. The kind is told by the bytes, not by the
// name: a PNG picture saved as logo.bmp shows.
#include "menu/bitmap_header.h"
#include "menu/picture_file.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lorv {

// Enough of the front of a logo file to tell its kind, and all that a BMP needs.
inline constexpr std::size_t kLogoHeadBytes = kBitmapHeadBytes;

enum class LogoFault {
    None,
    NotAPicture,  // no picture format the launcher knows
    NotShown,     // a known format, but a kind of it the launcher cannot show
    CutShort,     // the file ends before the picture it promises
    Damaged,      // a PNG, JPEG or GIF whose check sum or structure is wrong
};

struct LogoImage {
    LogoFault fault = LogoFault::NotAPicture;
    PictureKind kind = PictureKind::Unknown;
    long long width = 0, height = 0;  // pixels, when fault is None
    PictureCheck picture;             // a PNG, JPEG or GIF's check: its fault or warning, how to decode it
    bool Shown() const { return fault == LogoFault::None; }
};

// How many bytes of the file InspectLogo needs, from its first kLogoHeadBytes:
// those for a BMP or a file of no known kind, the whole file for a PNG, JPEG or
// GIF (none past kLargestPictureFile, which is refused anyway).
std::uint64_t LogoBytesNeeded(std::string_view head, std::uint64_t fileSize);

// bytes: the file's first LogoBytesNeeded bytes (or more; all when it is shorter).
LogoImage InspectLogo(std::string_view bytes, std::uint64_t fileSize);

// "is not a picture the launcher shows (...)", ...: what is wrong, in a few words.
std::string DescribeLogoFault(const LogoImage& logo);

// The sharper copy of a logo for displays above 100 %: "logo@2x.png" beside
// "logo.png", "@2x" put before the extension of the name.
std::string SharperTwinName(const std::string& logoPath);

// A sharper copy is used only when both show and it is exactly twice the logo's
// width and height.
bool IsSharperTwin(const LogoImage& logo, const LogoImage& twin);

}  // namespace lorv
