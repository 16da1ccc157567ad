#pragma once
// Letter case as file names and mnemonics ignore it: byte by byte, in the C
// locale, so UTF-8 sequences pass through unchanged.
#include <cctype>
#include <string>

namespace lorv {

inline std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

inline bool SameLetter(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

}  // namespace lorv
