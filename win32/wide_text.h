#pragma once
// The toolkit's edge: text is UTF-8 everywhere above it and UTF-16 in every
// Win32 call, so the wide (-W) functions see every character and no code page
// stands in between.
#include "menu/text_encoding.h"

#include <string>

namespace lorv::win {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Win32 wide text is UTF-16");

inline std::wstring Wide(const std::string& utf8) {
    const std::u16string u = Utf16FromUtf8(utf8);
    return std::wstring(u.begin(), u.end());
}

inline std::string Utf8(const wchar_t* text, size_t length) {
    return Utf8FromUtf16(std::u16string(text, text + length));
}

inline std::string Utf8(const std::wstring& text) { return Utf8(text.data(), text.size()); }

}  // namespace lorv::win
