// The logo rule on any bytes, taken as a whole file: BMP, PNG, JPEG and GIF.
#include "fuzz_check.h"
#include "menu/logo_image.h"

#include <cstdint>
#include <string>
#include <string_view>

using namespace lorv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    const LogoImage logo = InspectLogo(file, size);

    // What the programs read of a file decides as the whole file does.
    const std::uint64_t needed = LogoBytesNeeded(file.substr(0, kLogoHeadBytes), size);
    LORV_CHECK(needed >= kLogoHeadBytes || needed == size);
    const LogoImage fromNeeded = InspectLogo(file.substr(0, needed), size);
    LORV_CHECK(fromNeeded.fault == logo.fault && fromNeeded.width == logo.width && fromNeeded.height == logo.height);
    // A logo that shows has a size for the logo box; one that does not, none.
    if (logo.Shown())
        LORV_CHECK(logo.width > 0 && logo.height > 0 && logo.width * logo.height <= kMaxLogoPixels);
    else
        LORV_CHECK(logo.width == 0 && logo.height == 0 && !DescribeLogoFault(logo).empty());
    LORV_CHECK(!IsSharperTwin(logo, logo) || !logo.Shown());
    // What a decoder is handed of a picture that shows is that picture, whole,
    // with nothing left to skip, at the corner of its own screen.
    if (logo.Shown() && logo.kind != PictureKind::Bmp) {
        const std::string decoded = PictureToDecode(file);
        const PictureCheck again = CheckPicture(decoded, decoded.size());
        LORV_CHECK(again.fault == PictureFault::None && again.warning == PictureNote::None);
        LORV_CHECK(again.decodedWidth == logo.picture.decodedWidth && again.decodedHeight == logo.picture.decodedHeight);
        LORV_CHECK(again.placeX == 0 && again.placeY == 0 && again.orientation == logo.picture.orientation);
        LORV_CHECK(again.cmyk == logo.picture.cmyk && again.invertedInk == logo.picture.invertedInk);
        LORV_CHECK(PictureToDecode(decoded) == decoded);
    }
    return 0;
}
