#pragma once
// Letter case as file names and mnemonics ignore it, and the ends of names that
// Windows drops. Windows' file systems match
// names without regard to case in every script; Lower folds the capitals of the
// Latin, Greek and Cyrillic alphabets and the full-width Latin ones. Each pair has
// UTF-8 of the same length, so positions in a folded text are those of the text,
// and anything that is not well-formed UTF-8 passes through unchanged.
#include <cctype>
#include <string>

namespace lorv {

// The small letter for a capital, or the character itself.
inline char32_t LowerLetter(char32_t c) {
    if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 32 : c;
    if (c >= 0xC0 && c <= 0xDE) return c == 0xD7 ? c : c + 32;
    if (c >= 0x100 && c <= 0x17E) {
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149) return c;  // no pair of one length
        if (c == 0x178) return 0xFF;
        // Capitals stand at even places, but between 0x139 and 0x148 and from 0x179 at odd ones.
        const bool capitalsEven = c < 0x139 || (c >= 0x14A && c < 0x179);
        return (c % 2 == 0) == capitalsEven ? c + 1 : c;
    }
    if (c == 0x386) return 0x3AC;
    if (c >= 0x388 && c <= 0x38A) return c + 37;
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E || c == 0x38F) return c + 63;
    if (c >= 0x391 && c <= 0x3AB) return c == 0x3A2 ? c : c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0xFF21 && c <= 0xFF3A) return c + 32;
    return c;
}

inline std::string Lower(std::string s) {
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char lead = static_cast<unsigned char>(s[i]);
        if (lead < 0x80) {
            s[i] = static_cast<char>(std::tolower(lead));
            continue;
        }
        auto follow = [&](size_t k) {
            return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80
                       ? static_cast<char32_t>(static_cast<unsigned char>(s[i + k]) & 0x3F)
                       : char32_t(0xFFFFFFFF);
        };
        if (lead >= 0xC2 && lead < 0xE0 && follow(1) != 0xFFFFFFFF) {
            const char32_t c = LowerLetter(((lead & 0x1Fu) << 6) | follow(1));
            s[i] = static_cast<char>(0xC0 | (c >> 6));
            s[i + 1] = static_cast<char>(0x80 | (c & 0x3F));
            ++i;
        } else if (lead == 0xEF && follow(1) != 0xFFFFFFFF && follow(2) != 0xFFFFFFFF) {
            const char32_t c = LowerLetter(((lead & 0x0Fu) << 12) | (follow(1) << 6) | follow(2));
            s[i + 1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            s[i + 2] = static_cast<char>(0x80 | (c & 0x3F));
            i += 2;
        }
    }
    return s;
}

// A path as Windows looks it up: its last part loses every dot and blank at its
// end ("logo.bmp. " finds logo.bmp), a folder's part one dot; "." and ".." stay
// for what they mean. Either slash divides the parts and is kept.
inline std::string AsLookedUp(const std::string& path) {
    std::string out;
    for (size_t start = 0;;) {
        const size_t end = path.find_first_of("\\/", start);
        std::string part = path.substr(start, end == std::string::npos ? end : end - start);
        if (part != "." && part != "..") {
            if (end != std::string::npos) {
                if (!part.empty() && part.back() == '.') part.pop_back();
            } else {
                while (!part.empty() && (part.back() == '.' || part.back() == ' ')) part.pop_back();
            }
        }
        out += part;
        if (end == std::string::npos) return out;
        out += path[end];
        start = end + 1;
    }
}

// The one letter-case fold of an Alt letter: Alt with either case of a letter
// presses the button whose caption marks it, in the scripts LowerLetter folds.
// Both toolkits press by it and the checker finds shared letters by it.
inline bool SameAltLetter(char32_t marked, char32_t pressed) {
    return marked != 0 && LowerLetter(marked) == LowerLetter(pressed);
}

inline bool SameLetter(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

}  // namespace lorv
