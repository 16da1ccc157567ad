#include "win32/ansi_code_page.h"

#include <windows.h>

namespace lorv {
namespace {

std::u16string Wide(const std::string& bytes, UINT codePage) {
    if (bytes.empty()) return {};
    const int n = MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring wide(n > 0 ? n : 0, L'\0');
    if (n > 0) MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), &wide[0], n);
    return std::u16string(wide.begin(), wide.end());
}

}  // namespace

std::string SystemCodePage::ToUtf8(const std::string& bytes) const { return Utf8FromUtf16(Wide(bytes, CP_ACP)); }

std::optional<std::string> SystemCodePage::FromUtf8(const std::string& text) const {
    const std::u16string u16 = Utf16FromUtf8(text);
    if (u16.empty()) return std::string();
    const std::wstring wide(u16.begin(), u16.end());
    const int length = static_cast<int>(wide.size());
    BOOL usedDefault = FALSE;
    // No best fit: "Ä" must not come out as "A" on a code page without it.
    const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), length, nullptr, 0,
                                      nullptr, &usedDefault);
    if (n <= 0 || usedDefault) return std::nullopt;
    std::string bytes(n, '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), length, &bytes[0], n, nullptr,
                        &usedDefault);
    // Some tables still map a character onto one that reads back differently.
    if (usedDefault || Wide(bytes, CP_ACP) != u16) return std::nullopt;
    return bytes;
}

}  // namespace lorv
