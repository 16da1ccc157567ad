#pragma once
// The system's ANSI code page, through the Win32 conversions.
#include "menu/text_encoding.h"

namespace lorv {

class SystemCodePage : public AnsiCodePage {
public:
    std::string ToUtf8(const std::string& bytes) const override;
    std::optional<std::string> FromUtf8(const std::string& text) const override;
};

}  // namespace lorv
