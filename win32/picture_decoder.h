#pragma once
// Decodes a PNG, JPEG or GIF file's bytes, which the core's picture check has
// passed, into a bitmap of width x height with transparency drawn over
// 'background'. Null when the system cannot decode it or sees another size.
#include <windows.h>

#include <string>

namespace lorv::win {

HBITMAP DecodePicture(const std::string& bytes, long long width, long long height, COLORREF background);

}  // namespace lorv::win
