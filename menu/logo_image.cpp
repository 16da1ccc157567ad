#include "menu/logo_image.h"

namespace lorv {

LogoImage InspectLogo(std::string_view head, std::uint64_t fileSize) {
    LogoImage logo;
    const BitmapLayout bmp = ReadBitmapLayout(head, static_cast<long long>(fileSize));
    switch (bmp.verdict) {
    case BitmapHeader::NotABitmap: logo.fault = LogoFault::NotAPicture; break;
    case BitmapHeader::Unreadable: logo.fault = LogoFault::NotShown; break;
    case BitmapHeader::CutShort: logo.fault = LogoFault::CutShort; break;
    case BitmapHeader::Whole:
        logo.fault = LogoFault::None;
        logo.width = bmp.width;
        logo.height = bmp.height;
        break;
    }
    return logo;
}

std::string DescribeLogoFault(LogoFault fault) {
    switch (fault) {
    case LogoFault::NotAPicture: return "is not a BMP bitmap";
    case LogoFault::NotShown: return "is a kind of bitmap the launcher cannot show";
    case LogoFault::CutShort: return "is cut short: it ends before the pixels its header promises";
    case LogoFault::None: break;
    }
    return {};
}

}  // namespace lorv
