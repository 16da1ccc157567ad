#include "menu/text_encoding.h"

namespace lorv {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// One character of UTF-8 starting at text[i]: its length in bytes and its code
// point. A broken sequence gives U+FFFD and the length of its longest valid
// beginning (at least 1), so decoding resumes at the byte that broke it. Overlong
// forms, surrogates and values above U+10FFFF are broken.
size_t NextUtf8(const std::string& text, size_t i, char32_t& c) {
    const auto at = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b = at(i);
    if (b < 0x80) {
        c = b;
        return 1;
    }
    size_t length;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
        c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        c = b & 0x0F;
        if (b == 0xE0) low = 0xA0;   // overlong
        if (b == 0xED) high = 0x9F;  // surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        c = b & 0x07;
        if (b == 0xF0) low = 0x90;   // overlong
        if (b == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
        c = kReplacement;
        return 1;
    }
    for (size_t k = 1; k < length; ++k) {
        const bool inRange = i + k < text.size() && at(i + k) >= (k == 1 ? low : 0x80) &&
                             at(i + k) <= (k == 1 ? high : 0xBF);
        if (!inRange) {
            c = kReplacement;
            return k;
        }
        c = (c << 6) | (at(i + k) & 0x3F);
    }
    return length;
}

std::string Utf8FromUtf16Bytes(const std::string& bytes, size_t from, bool bigEndian) {
    std::u16string units;
    units.reserve((bytes.size() - from) / 2);
    for (size_t i = from; i + 1 < bytes.size(); i += 2) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
        units += static_cast<char16_t>(bigEndian ? (b0 << 8) | b1 : (b1 << 8) | b0);
    }
    std::string text = Utf8FromUtf16(units);
    if ((bytes.size() - from) % 2 != 0) AppendUtf8(text, kReplacement);  // the odd last byte
    return text;
}

std::string Utf8Repaired(const std::string& bytes, size_t from) {
    std::string text;
    text.reserve(bytes.size() - from);
    for (size_t i = from; i < bytes.size();) {
        char32_t c;
        const size_t n = NextUtf8(bytes, i, c);
        if (c == kReplacement) {
            AppendUtf8(text, c);
        } else {
            text.append(bytes, i, n);  // valid: copied as it stands
        }
        i += n;
    }
    return text;
}

bool StartsWith(const std::string& bytes, const char* mark, size_t n) {
    return bytes.size() >= n && bytes.compare(0, n, mark, n) == 0;
}

constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";
constexpr char kUtf16LeMark[] = "\xFF\xFE";
constexpr char kUtf16BeMark[] = "\xFE\xFF";

// Bytes 0x80 to 0x9F of code page 1252; the undefined five stand for themselves.
constexpr char16_t k1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

size_t Utf8CharLength(const std::string& text, size_t at) {
    char32_t c;
    const size_t n = NextUtf8(text, at, c);
    // A broken piece reads as U+FFFD too; only the real one is its three bytes.
    return c == kReplacement && text.compare(at, n, "\xEF\xBF\xBD") != 0 ? 0 : n;
}

bool IsValidUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const size_t n = Utf8CharLength(text, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

bool IsAscii(const std::string& text) {
    for (unsigned char b : text)
        if (b >= 0x80) return false;
    return true;
}

std::u16string Utf16FromUtf8(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t c;
        i += NextUtf8(text, i, c);
        if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::string Utf8FromUtf16(const std::u16string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement;
        }
        AppendUtf8(out, c);
    }
    return out;
}

char32_t CharacterAt(const std::string& text, size_t at) {
    char32_t c = 0;
    NextUtf8(text, at, c);
    return c;
}

size_t CharacterCount(const std::string& text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++count) {
        char32_t c;
        i += NextUtf8(text, i, c);
    }
    return count;
}

std::string CodePage1252::ToUtf8(const std::string& bytes) const {
    std::string out;
    out.reserve(bytes.size());
    for (unsigned char b : bytes)
        AppendUtf8(out, b >= 0x80 && b < 0xA0 ? k1252High[b - 0x80] : static_cast<char32_t>(b));
    return out;
}

std::optional<std::string> CodePage1252::FromUtf8(const std::string& text) const {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t c;
        const size_t n = NextUtf8(text, i, c);
        if (c == kReplacement) return std::nullopt;
        i += n;
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out += static_cast<char>(c);
            continue;
        }
        size_t k = 0;
        while (k < 32 && k1252High[k] != c) ++k;
        if (k == 32) return std::nullopt;
        out += static_cast<char>(0x80 + k);
    }
    return out;
}

DecodedText DecodeText(const std::string& bytes, const AnsiCodePage& ansi) {
    if (StartsWith(bytes, kUtf8Mark, 3)) return {TextEncoding::Utf8Bom, Utf8Repaired(bytes, 3)};
    if (StartsWith(bytes, kUtf16LeMark, 2))
        return {TextEncoding::Utf16Le, Utf8FromUtf16Bytes(bytes, 2, false)};
    if (StartsWith(bytes, kUtf16BeMark, 2))
        return {TextEncoding::Utf16Be, Utf8FromUtf16Bytes(bytes, 2, true)};
    if (!IsAscii(bytes) && IsValidUtf8(bytes)) return {TextEncoding::Utf8, bytes};
    return {TextEncoding::Ansi, ansi.ToUtf8(bytes)};
}

std::optional<std::string> EncodeText(const std::string& text, TextEncoding encoding,
                                      const AnsiCodePage& ansi) {
    switch (encoding) {
    case TextEncoding::Ansi: return ansi.FromUtf8(text);
    case TextEncoding::Utf8: return Utf8Repaired(text, 0);
    case TextEncoding::Utf8Bom: return kUtf8Mark + Utf8Repaired(text, 0);
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be: {
        const bool big = encoding == TextEncoding::Utf16Be;
        std::string out(big ? kUtf16BeMark : kUtf16LeMark);
        for (char16_t u : Utf16FromUtf8(text)) {
            const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
            out += big ? hi : lo;
            out += big ? lo : hi;
        }
        return out;
    }
    }
    return std::nullopt;
}

EncodedText EncodeForSave(const std::string& text, std::optional<TextEncoding> read,
                          const AnsiCodePage& ansi) {
    // ASCII reads the same in ANSI and in UTF-8 without a mark.
    const TextEncoding first = read ? *read : IsAscii(text) ? TextEncoding::Ansi : TextEncoding::Utf8;
    // A mark always reads back as written, so the last choice cannot fail.
    for (TextEncoding e : {first, TextEncoding::Utf8, TextEncoding::Utf8Bom}) {
        std::optional<std::string> bytes = EncodeText(text, e, ansi);
        if (bytes && DecodeText(*bytes, ansi).text == text) return {e, std::move(*bytes)};
    }
    return {TextEncoding::Utf8Bom, *EncodeText(text, TextEncoding::Utf8Bom, ansi)};
}

std::string TextForControl(const std::string& value) {
    if (value.find('\0') == std::string::npos) return value;
    std::string shown;
    for (char c : value) {
        if (c == '\0')
            shown += "\xEF\xBF\xBD";
        else
            shown += c;
    }
    return shown;
}

}  // namespace lorv
