/*
 * Reads a Windows shortcut from its bytes in memory and gives its target path, relative path,
 * working folder and arguments as UTF-8. ReadShellLink walks the file front to back: header, item
 * list, link information, strings. The header's flags say which parts are there, and each part's
 * size gives the start of the next, so a part that is not wanted must still be stepped over. Reads
 * go through Reader, which remembers a read out of bounds; the first fault ends the walk with a
 * reason.
 */
#include "menu/shell_link.h"

#include <cstdint>
#include <cstring>

namespace lorv {
namespace {

constexpr std::uint32_t kHeaderSize = 0x4C;
constexpr unsigned char kLinkClass[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                          0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

enum : std::uint32_t {
    kHasItemList = 0x1,
    kHasLinkInfo = 0x2,
    kHasName = 0x4,
    kHasRelativePath = 0x8,
    kHasWorkingFolder = 0x10,
    kHasArguments = 0x20,
    kHasIcon = 0x40,
    kIsUnicode = 0x80,
    kIgnoreLinkInfo = 0x100,
};
enum : std::uint32_t { kLocalPath = 0x1, kNetworkShare = 0x2 };

// Reads within [start, end) of the bytes; any read past `end` marks it bad.
class Reader {
public:
    Reader(const std::string& bytes, size_t start, size_t end, const AnsiCodePage& ansi)
        : b_(bytes), start_(start), end_(end), ansi_(ansi) {}

    // Low byte first: the bytes 34 12 give 0x1234. A read that does not fit gives 0 and marks the
    // reader bad.
    std::uint32_t U16(size_t at) { return Fits(at, 2) ? Byte(at) | Byte(at + 1) << 8 : 0; }
    std::uint32_t U32(size_t at) { return Fits(at, 4) ? U16(at) | U16(at + 2) << 16 : 0; }

    // A string ending in NUL at `at` (from start), ANSI or UTF-16.
    std::string Ended(size_t at, bool wide) {
        // The characters are gathered first and converted together, since one letter may take two
        // units or bytes.
        std::u16string units;
        std::string narrow;
        for (size_t i = at;; i += wide ? 2 : 1) {
            if (!Fits(i, wide ? 2 : 1)) return {};
            const std::uint32_t c = wide ? U16(i) : Byte(i);
            if (c == 0) break;
            if (wide) units += static_cast<char16_t>(c);
            else narrow += static_cast<char>(c);
        }
        return wide ? Utf8FromUtf16(units) : ansi_.ToUtf8(narrow);
    }

    // `count` characters at `at`.
    std::string Counted(size_t at, size_t count, bool wide) {
        if (!Fits(at, count * (wide ? 2 : 1))) return {};
        if (!wide) return ansi_.ToUtf8(b_.substr(start_ + at, count));
        std::u16string units;
        for (size_t i = 0; i < count; ++i) units += static_cast<char16_t>(U16(at + 2 * i));
        return Utf8FromUtf16(units);
    }

    // Compared by subtraction, because at + n could wrap round. With 10 bytes, at 8 and n 4, 4 is
    // more than the 2 left. Once bad, the reader refuses later reads too, so callers may read
    // several fields and ask Bad() once.
    bool Fits(size_t at, size_t n) {
        if (at > end_ - start_ || n > end_ - start_ - at) bad_ = true;
        return !bad_;
    }
    void Fail() { bad_ = true; }
    bool Bad() const { return bad_; }

private:
    std::uint32_t Byte(size_t at) const { return static_cast<unsigned char>(b_[start_ + at]); }

    const std::string& b_;
    size_t start_, end_;
    const AnsiCodePage& ansi_;
    bool bad_ = false;
};

// Starts from a fresh link, so nothing read before the fault reaches the caller.
ShellLink Damaged(const char* why) {
    ShellLink link;
    link.why = why;
    return link;
}

// The link information block at `at`, `size` bytes long: the target's path.
bool ReadLinkInfo(const std::string& bytes, size_t at, size_t size, const AnsiCodePage& ansi, std::string& path,
                  const char*& why) {
    Reader r(bytes, at, at + size, ansi);
    const std::uint32_t headerSize = r.U32(4), flags = r.U32(8);
    why = "its link information is damaged";
    // A header of 0x1C has no UTF-16 offsets; one of 0x24 or more has both, at 28 and 32. A size
    // between, such as 0x20, would hold only half of them and is refused.
    if (size < 0x1C || (headerSize != 0x1C && headerSize < 0x24) || headerSize > size) return false;
    const bool wideOffsets = headerSize >= 0x24;
    // Offsets point past the header, into the block.
    const auto inBlock = [&](std::uint32_t offset) { return offset >= headerSize && offset < size; };
    // A string at the offset in `wideField` (UTF-16) or, when that is 0 or the
    // header has no such field, at the one in `ansiField`.
    const auto text = [&](size_t ansiField, size_t wideField) -> std::string {
        const std::uint32_t wideOffset = wideOffsets ? r.U32(wideField) : 0;
        const std::uint32_t offset = wideOffset ? wideOffset : r.U32(ansiField);
        if (!inBlock(offset)) {
            r.Fail();
            return {};
        }
        return r.Ended(offset, wideOffset != 0);
    };
    if (flags & kLocalPath) {
        path = text(16, 28);
        // The path comes in two parts, joined as they stand with no separator added. A bad offset
        // in either shows in r.Bad() at the end.
        path += text(24, 32);
    } else if (flags & kNetworkShare) {
        const std::string suffix = text(24, 32);
        const std::uint32_t share = r.U32(20);
        if (!inBlock(share)) return false;
        Reader s(bytes, at + share, at + size, ansi);
        const std::uint32_t shareSize = s.U32(0), nameOffset = s.U32(8);
        if (shareSize < 0x14 || shareSize > size - share || nameOffset < 0x14 || nameOffset >= shareSize) return false;
        Reader inShare(bytes, at + share, at + share + shareSize, ansi);
        // The UTF-16 name's offset is stored at 0x14 only if the ANSI name starts after it; a name
        // starting at 0x14 occupies those bytes itself.
        const std::uint32_t wideName = nameOffset > 0x14 ? inShare.U32(0x14) : 0;
        if (wideName && (wideName < 0x14 || wideName >= shareSize)) return false;
        const std::string name = wideName ? inShare.Ended(wideName, true) : inShare.Ended(nameOffset, false);
        if (inShare.Bad() || s.Bad()) return false;
        path = suffix.empty() ? name : name + "\\" + suffix;
    }
    return !r.Bad();
}

}  // namespace

ShellLink ReadShellLink(const std::string& bytes, const AnsiCodePage& ansi) {
    Reader r(bytes, 0, bytes.size(), ansi);
    if (bytes.size() < kHeaderSize) return Damaged("it is shorter than a shortcut's header");
    if (r.U32(0) != kHeaderSize || std::memcmp(bytes.data() + 4, kLinkClass, sizeof kLinkClass) != 0)
        return Damaged("it is not a shortcut");
    const std::uint32_t flags = r.U32(20);
    size_t at = kHeaderSize;
    if (flags & kHasItemList) {
        // The list's length leaves out its own two bytes: a length of 0x10 moves from 0x4C to
        // 0x5E. The check below also keeps bytes.size() - at from wrapping.
        at += 2 + r.U16(at);
        if (r.Bad() || at > bytes.size()) return Damaged("its item list runs past its end");
    }
    ShellLink link;
    if (flags & kHasLinkInfo) {
        const std::uint32_t size = r.U32(at);
        if (r.Bad() || size > bytes.size() - at) return Damaged("its link information runs past its end");
        const char* why = nullptr;
        std::string path;
        if (!ReadLinkInfo(bytes, at, size, ansi, path, why)) return Damaged(why);
        // The block is parsed even when its path is to be ignored, so damage in it still refuses
        // the shortcut.
        if (!(flags & kIgnoreLinkInfo)) link.path = path;
        at += size;
    }
    const bool wide = flags & kIsUnicode;
    // In the order the strings have in the file, matching present[]. A null entry is read and
    // stepped over, but not kept.
    std::string* const strings[] = {nullptr, &link.relativePath, &link.workingFolder, &link.arguments, nullptr};
    const std::uint32_t present[] = {kHasName, kHasRelativePath, kHasWorkingFolder, kHasArguments, kHasIcon};
    for (size_t i = 0; i < 5; ++i) {
        if (!(flags & present[i])) continue;
        const std::uint32_t count = r.U16(at);
        const std::string text = r.Counted(at + 2, count, wide);
        if (r.Bad()) return Damaged("its strings run past its end");
        if (strings[i]) *strings[i] = text;
        // The count is in characters: 5 of them in UTF-16 take 2 + 10 bytes.
        at += 2 + count * (wide ? 2 : 1);
    }
    link.read = true;
    return link;
}

}  // namespace lorv
