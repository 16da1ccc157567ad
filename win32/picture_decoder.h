#pragma once
// Decodes a PNG, JPEG or GIF file's bytes, which the core's picture check has
// passed, into a bitmap of the picture shown, upright, transparency drawn over
// 'background'. Null when the system cannot decode it or sees another size.
#include "menu/picture_file.h"

#include <windows.h>

#include <string>

namespace lorv::win {

HBITMAP DecodePicture(const std::string& file, const PictureCheck& picture, COLORREF background);

}  // namespace lorv::win
