// The words for a picture that is not whole, apart from the check itself, which
// the programs that only show pictures take without them.
#include "menu/picture_file.h"

namespace lorv {
namespace {

const char* KindName(PictureKind kind) {
    switch (kind) {
    case PictureKind::Png: return "PNG";
    case PictureKind::Jpeg: return "JPEG";
    case PictureKind::Gif: return "GIF";
    case PictureKind::Bmp: return "BMP";
    case PictureKind::Unknown: break;
    }
    return "";
}

}  // namespace

std::string DescribePictureFault(const PictureCheck& c) {
    if (c.kind == PictureKind::Bmp) {
        // The words the bitmap check has always had.
        if (c.fault == PictureFault::Unsupported) return "is a bitmap of a kind the launcher cannot load";
        if (c.fault == PictureFault::CutShort) return "is cut short: it ends before the pixels its header promises";
    }
    const std::string kind = std::string("a ") + KindName(c.kind) + " picture";
    switch (c.fault) {
    case PictureFault::None: return {};
    case PictureFault::NotAPicture: return "is not a picture the launcher shows (BMP, PNG, JPEG or GIF)";
    case PictureFault::Unsupported: return "is " + kind + " of a kind the launcher cannot show: " + c.detail;
    case PictureFault::CutShort: return "is " + kind + " cut short: " + c.detail;
    case PictureFault::Damaged: return "is " + kind + " that is damaged: " + c.detail;
    case PictureFault::TooLarge:
        if (!c.width) return "is " + kind + " too large to show: " + c.detail;
        return "is " + kind + " too large to show: " + std::to_string(c.width) + " x " + std::to_string(c.height) +
               " pixels is more than the launcher shows";
    }
    return {};
}

}  // namespace lorv
