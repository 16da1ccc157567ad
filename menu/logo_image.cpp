#include "menu/logo_image.h"

namespace lorv {
namespace {

LogoFault FromPicture(PictureFault fault) {
    switch (fault) {
    case PictureFault::None: return LogoFault::None;
    case PictureFault::NotAPicture: return LogoFault::NotAPicture;
    case PictureFault::Unsupported:
    case PictureFault::TooLarge: return LogoFault::NotShown;
    case PictureFault::CutShort: return LogoFault::CutShort;
    case PictureFault::Damaged: break;
    }
    return LogoFault::Damaged;
}

const char* KindName(PictureKind kind) {
    switch (kind) {
    case PictureKind::Png: return "PNG";
    case PictureKind::Jpeg: return "JPEG";
    case PictureKind::Gif: return "GIF";
    default: return "BMP";
    }
}

}  // namespace

std::uint64_t LogoBytesNeeded(std::string_view head, std::uint64_t fileSize) {
    const PictureKind kind = PictureKindOf(head);
    if (kind == PictureKind::Unknown || kind == PictureKind::Bmp || fileSize > kLargestPictureFile)
        return kLogoHeadBytes;
    return fileSize;
}

LogoImage InspectLogo(std::string_view bytes, std::uint64_t fileSize) {
    LogoImage logo;
    logo.kind = PictureKindOf(bytes);
    if (logo.kind != PictureKind::Bmp && logo.kind != PictureKind::Unknown) {
        const PictureCheck picture = CheckPicture(bytes, static_cast<long long>(fileSize));
        logo.fault = FromPicture(picture.fault);
        logo.picture = picture;
        if (logo.Shown()) {
            logo.width = picture.width;
            logo.height = picture.height;
        }
        return logo;
    }
    const BitmapLayout bmp = ReadBitmapLayout(bytes, static_cast<long long>(fileSize));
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

std::string DescribeLogoFault(const LogoImage& logo) {
    if (logo.fault == LogoFault::NotAPicture) return "is not a picture the launcher shows (BMP, PNG, JPEG or GIF)";
    if (logo.kind == PictureKind::Bmp || logo.kind == PictureKind::Unknown) {
        switch (logo.fault) {
        case LogoFault::NotShown: return "is a kind of bitmap the launcher cannot show";
        case LogoFault::CutShort: return "is cut short: it ends before the pixels its header promises";
        default: return {};
        }
    }
    const std::string kind = std::string("is a ") + KindName(logo.kind) + " picture ";
    const char* detail = PictureNoteText(logo.picture.detail);
    switch (logo.fault) {
    case LogoFault::NotShown: return kind + "of a kind the launcher cannot show: " + detail;
    case LogoFault::CutShort: return kind + "cut short: " + detail;
    case LogoFault::Damaged: return kind + "that is damaged: " + detail;
    default: return {};
    }
}

std::string SharperTwinName(const std::string& logoPath) {
    const std::size_t name = logoPath.find_last_of("\\/:") + 1;  // npos + 1 is 0
    const std::size_t dot = logoPath.rfind('.');
    const std::size_t at = dot == std::string::npos || dot < name ? logoPath.size() : dot;
    return logoPath.substr(0, at) + "@2x" + logoPath.substr(at);
}

bool IsSharperTwin(const LogoImage& logo, const LogoImage& twin) {
    return logo.Shown() && twin.Shown() && twin.width == 2 * logo.width && twin.height == 2 * logo.height;
}

}  // namespace lorv
