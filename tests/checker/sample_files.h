#pragma once
// Bytes of the small files the checker's tests lay out: menus, bitmaps, sounds.
// Header only, so the native tests and the Windows test program share them.
#include <cstdint>
#include <string>
#include <vector>

namespace lorv::samples {

inline void Put16(std::string& s, unsigned v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8 & 0xFF);
}
inline void Put32(std::string& s, std::uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

// A 24-bit bottom-up bitmap of one colour.
inline std::string Bitmap(int width, int height) {
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
    const std::uint32_t pixels = stride * static_cast<std::uint32_t>(height);
    std::string s = "BM";
    Put32(s, 14 + 40 + pixels);
    Put32(s, 0);
    Put32(s, 14 + 40);
    Put32(s, 40);
    Put32(s, static_cast<std::uint32_t>(width));
    Put32(s, static_cast<std::uint32_t>(height));
    Put16(s, 1);
    Put16(s, 24);
    Put32(s, 0);
    Put32(s, pixels);
    Put32(s, 2835);
    Put32(s, 2835);
    Put32(s, 0);
    Put32(s, 0);
    s.append(pixels, '\x40');
    return s;
}

inline std::string Chunk(const std::string& id, const std::string& body) {
    std::string s = id;
    Put32(s, static_cast<std::uint32_t>(body.size()));
    s += body;
    if (body.size() & 1) s += '\0';
    return s;
}

inline std::string Format(unsigned coding, unsigned channels, std::uint32_t rate, unsigned bits) {
    std::string f;
    const unsigned block = channels * bits / 8 ? channels * bits / 8 : 1;
    Put16(f, coding);
    Put16(f, channels);
    Put32(f, rate);
    Put32(f, rate * block);
    Put16(f, block);
    Put16(f, bits);
    return f;
}

// RIFF WAVE around the chunks; riffSize 0: the true size.
inline std::string Riff(const std::string& chunks, std::uint32_t riffSize = 0) {
    std::string s = "RIFF";
    Put32(s, riffSize ? riffSize : static_cast<std::uint32_t>(4 + chunks.size()));
    return s + "WAVE" + chunks;
}

// A short 8-bit mono sound.
inline std::string Sound() {
    return Riff(Chunk("fmt ", Format(1, 1, 22050, 8)) + Chunk("data", std::string(200, '\x80')));
}

// Menu text with CR LF line ends.
inline std::string MenuText(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\r\n";
    return s;
}

}  // namespace lorv::samples
