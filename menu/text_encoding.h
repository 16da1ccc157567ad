#pragma once
// How a menu file's bytes become text and text becomes bytes again.
//
// Inside both programs text is UTF-8. A menu file is read in the encoding its
// bytes show, tried in this order:
//
//   EF BB BF ...        UTF-8 with a byte-order mark
//   FF FE ...           UTF-16 little-endian with a mark
//   FE FF ...           UTF-16 big-endian with a mark
//   valid UTF-8 with at least one non-ASCII character: UTF-8 without a mark
//   anything else       ANSI: the machine's code page, as every older file is
//
// The mark is not part of the text. Bytes that are not valid in the encoding
// found (a broken UTF-8 sequence after a mark, an unpaired UTF-16 surrogate, an
// odd last byte of UTF-16) become U+FFFD, one for each maximal broken piece, and
// reading goes on. A file of ASCII only is ANSI, which reads the same in every
// encoding but UTF-16.
//
// Writing turns the text back into the encoding read. Only ANSI can fail to hold
// a character; the caller then writes UTF-8 without a mark (see EncodingForSave).
#include <optional>
#include <string>

namespace lorv {

enum class TextEncoding { Ansi, Utf8, Utf8Bom, Utf16Le, Utf16Be };

// The machine's ANSI code page. The portable core has no access to it: each
// toolkit supplies one (Win32 the system's, the in-memory toolkit code page 1252).
class AnsiCodePage {
public:
    virtual ~AnsiCodePage() = default;
    // The bytes as UTF-8 text; a byte or sequence with no character becomes what
    // the platform makes of it, never an error.
    virtual std::string ToUtf8(const std::string& bytes) const = 0;
    // The text's bytes, or nothing when a character has no exact form in the code
    // page (no best-fit stand-ins).
    virtual std::optional<std::string> FromUtf8(const std::string& text) const = 0;
};

// Windows code page 1252 with the platform's own table: the five bytes it leaves
// undefined stand for the C1 controls of the same value, so every byte reads
// and writes back unchanged.
class CodePage1252 : public AnsiCodePage {
public:
    std::string ToUtf8(const std::string& bytes) const override;
    std::optional<std::string> FromUtf8(const std::string& text) const override;
};

struct DecodedText {
    TextEncoding encoding = TextEncoding::Ansi;
    std::string text;  // UTF-8, without the mark
};

DecodedText DecodeText(const std::string& bytes, const AnsiCodePage& ansi);

// The bytes of `text` in `encoding`, mark included; nothing when a character has
// no form there (ANSI only). Invalid UTF-8 in `text` is written as U+FFFD.
std::optional<std::string> EncodeText(const std::string& text, TextEncoding encoding,
                                      const AnsiCodePage& ansi);

// What the editor saves: the encoding the menu was read in while every character
// fits; UTF-8 without a mark when one does not, and for a menu not read from a
// file (`read` empty) that holds any non-ASCII character. Bytes that would read
// back as other text (code page bytes that happen to be UTF-8 or begin like a
// mark, a text beginning with U+FEFF) take the next form that reads back whole:
// UTF-8 without a mark, then with one.
struct EncodedText {
    TextEncoding encoding;
    std::string bytes;
};
EncodedText EncodeForSave(const std::string& text, std::optional<TextEncoding> read,
                          const AnsiCodePage& ansi);

// What a window control shows for a value. Windows ends a control's text at a
// NUL, so a NUL shows as U+FFFD, as a broken byte does, and the rest of the value
// stays in view; the value itself keeps its NUL.
std::string TextForControl(const std::string& value);

// --- UTF-8 and UTF-16, for the readers and the platform's wide calls.
bool IsValidUtf8(const std::string& text);
// The length in bytes of the well-formed UTF-8 character at text[at]; 0 for a
// broken piece (a stray byte, an overlong form, a surrogate, past U+10FFFF).
size_t Utf8CharLength(const std::string& text, size_t at);
bool IsAscii(const std::string& text);
// Invalid UTF-8 becomes U+FFFD; an unpaired surrogate becomes U+FFFD.
std::u16string Utf16FromUtf8(const std::string& text);
std::string Utf8FromUtf16(const std::u16string& text);
// Characters (code points) in UTF-8 text; each broken piece counts as one.
size_t CharacterCount(const std::string& text);
// The character that starts at byte `at` (U+FFFD for a broken piece).
char32_t CharacterAt(const std::string& text, size_t at);

}  // namespace lorv
