#pragma once
// Decodes a PNG, JPEG or GIF file's bytes, which the core's picture check has
// passed, into a bitmap of the picture shown, upright, transparency drawn over
// 'background'. Null when the system cannot decode it or sees another size.
#include "menu/logo_image.h"

#include <windows.h>

#include <string>

namespace lorv::win {

HBITMAP DecodePicture(const std::string& file, const PictureCheck& picture, COLORREF background);

// A logo file's bytes (as many as LogoBytesNeeded asks, or for a BMP up to the
// largest the rule passes) and size: the logo rule's verdict in 'logo', and the
// picture shown when it passes, else null.
HBITMAP DecodeLogo(const std::string& bytes, std::uint64_t size, LogoImage& logo);

}  // namespace lorv::win
