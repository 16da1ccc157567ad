#pragma once
// Makes the bytes of a BMP file, which the core's logo rule passes, into a DIB
// section of the same pixels, rows bottom-up as GDI keeps them. Null when the
// bytes do not hold what the headers promise or the system refuses the bitmap.
#include <windows.h>

#include <string>

namespace lorv::win {

HBITMAP DecodeBitmap(const std::string& bytes);

}  // namespace lorv::win
