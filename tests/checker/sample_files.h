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

// A PE program of one section that holds only a resource directory with icon
// groups numbered from 1, as a linker lays it out.
inline std::string ProgramWithIcons(int groups) {
    std::string s(0x200, '\0');
    s[0] = 'M';
    s[1] = 'Z';
    auto put16 = [&](size_t at, unsigned v) { s[at] = static_cast<char>(v & 0xFF); s[at + 1] = static_cast<char>(v >> 8); };
    auto put32 = [&](size_t at, std::uint32_t v) { put16(at, v & 0xFFFF); put16(at + 2, v >> 16); };
    put32(0x3C, 0x40);
    s.replace(0x40, 4, std::string("PE\0\0", 4));
    put16(0x44, 0x14C);  // i386
    put16(0x46, 1);      // one section
    put16(0x54, 0xE0);   // the optional header's size
    const size_t opt = 0x58;
    put16(opt, 0x10B);   // PE32
    put32(opt + 92, 16);                  // data directories
    put32(opt + 96 + 2 * 8, 0x1000);      // resources: their address
    put32(opt + 96 + 2 * 8 + 4, 0x100);   // and size
    const size_t section = opt + 0xE0;
    s.replace(section, 8, std::string(".rsrc\0\0\0", 8));
    put32(section + 8, 0x100);   // virtual size
    put32(section + 12, 0x1000); // address
    put32(section + 16, 0x100);  // size in the file
    put32(section + 20, 0x200);  // where in the file
    std::string rsrc(0x100, '\0');
    auto r16 = [&](size_t at, unsigned v) { rsrc[at] = static_cast<char>(v & 0xFF); rsrc[at + 1] = static_cast<char>(v >> 8); };
    auto r32 = [&](size_t at, std::uint32_t v) { r16(at, v & 0xFFFF); r16(at + 2, v >> 16); };
    r16(14, 1);                   // one numbered type
    r32(16, 14);                  // RT_GROUP_ICON
    r32(20, 0x80000000u | 0x18);  // its directory
    r16(0x18 + 14, static_cast<unsigned>(groups));
    for (int i = 0; i < groups; ++i) r32(0x18 + 16 + 8 * i, static_cast<std::uint32_t>(i + 1));
    return s + rsrc;
}

// A shortcut (.lnk) as Windows writes one: an item list (here only its end
// mark), link information with the target's local path (ANSI) or network
// share, then the strings, in UTF-16 unless `unicode` is false. ASCII only.
struct ShortcutParts {
    std::string path;      // "C:\\Tools\\x.exe"; empty: no link information
    std::string share;     // "\\\\srv\\share": a network target, path its rest
    std::string relative, working, arguments;
    bool unicode = true;
};
inline std::string Shortcut(const ShortcutParts& p) {
    std::uint32_t flags = 0x1 | (p.path.empty() && p.share.empty() ? 0 : 0x2) | (p.relative.empty() ? 0 : 0x8) |
                          (p.working.empty() ? 0 : 0x10) | (p.arguments.empty() ? 0 : 0x20) | (p.unicode ? 0x80 : 0);
    std::string s;
    Put32(s, 0x4C);
    s += std::string("\x01\x14\x02\x00\x00\x00\x00\x00\xC0\x00\x00\x00\x00\x00\x00\x46", 16);
    Put32(s, flags);
    s.append(76 - s.size(), '\0');
    Put16(s, 2);  // the item list: its end mark alone
    Put16(s, 0);
    if (flags & 0x2) {
        // A fixed drive with no label.
        const std::string volume = std::string("\x11\0\0\0\3\0\0\0\0\0\0\0\x10\0\0\0\0", 17);
        std::string body;
        std::uint32_t local = 0, network = 0, suffix = 0;
        if (p.share.empty()) {
            local = 0x1C + static_cast<std::uint32_t>(volume.size());
            body = volume + p.path + '\0';
            suffix = 0x1C + static_cast<std::uint32_t>(body.size());
            body += '\0';
        } else {
            network = 0x1C;
            std::string share;
            Put32(share, static_cast<std::uint32_t>(0x14 + p.share.size() + 1));
            Put32(share, 0x2);
            Put32(share, 0x14);
            Put32(share, 0);
            Put32(share, 0x20000);
            body = share + p.share + '\0';
            suffix = 0x1C + static_cast<std::uint32_t>(body.size());
            body += p.path + '\0';
        }
        std::string info;
        Put32(info, static_cast<std::uint32_t>(0x1C + body.size()));
        Put32(info, 0x1C);
        Put32(info, p.share.empty() ? 0x1 : 0x2);
        Put32(info, p.share.empty() ? 0x1C : 0);
        Put32(info, local);
        Put32(info, network);
        Put32(info, suffix);
        s += info + body;
    }
    for (const std::string* text : {&p.relative, &p.working, &p.arguments}) {
        if (text->empty()) continue;
        Put16(s, static_cast<unsigned>(text->size()));
        for (char c : *text) {
            s += c;
            if (p.unicode) s += '\0';
        }
    }
    Put32(s, 0);  // no extra data
    return s;
}

// Menu text with CR LF line ends.
inline std::string MenuText(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\r\n";
    return s;
}

}  // namespace lorv::samples
