#pragma once
// What a shortcut (.lnk) opens, read from its bytes as the shell link format
// lays them out, all numbers little-endian:
//
//   header        76 bytes: its size (0x4C), the class 00021401-0000-0000-
//                 C000-000000000046, the flags that say which parts follow
//   item list     a 16-bit size, then the items (skipped)
//   link info     a block with its own size and header: the target's local
//                 base path and common suffix (ANSI, or UTF-16 where the
//                 header is 0x24 bytes or more) or its network share
//   strings       each a 16-bit count of characters, UTF-16 with the Unicode
//                 flag, else ANSI: name, relative path, working folder,
//                 arguments, icon, in that order, each when its flag is set
//   extra blocks  not read
//
// Strict: a wrong size or class, a part that runs past the end or past its
// block, an offset outside its block, a string without its end mark: the
// shortcut is damaged, `why` says how and nothing else of it is given. Any bytes
// may be given; reading never fails otherwise.
#include "menu/text_encoding.h"

#include <cstddef>
#include <string>

namespace lorv {

struct ShellLink {
    bool read = false;          // false: damaged, and why says how
    std::string why;
    // The target as the link information holds it: "C:\Tools\x.exe" or
    // "\\srv\share\x.exe"; empty when the shortcut has none (a shortcut to a
    // shell folder has only its item list) or says to ignore it.
    std::string path;
    std::string relativePath;   // from the shortcut's folder: "..\setup\setup.exe"
    std::string workingFolder;
    std::string arguments;
};

// The shortcut's parts as UTF-8; ANSI strings in `ansi`.
ShellLink ReadShellLink(const std::string& bytes, const AnsiCodePage& ansi);

// A shortcut is a few hundred bytes; an item list takes at most 64 KB.
inline constexpr std::size_t kShellLinkLimit = 1u << 20;

}  // namespace lorv
