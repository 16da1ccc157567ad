#pragma once
// Helpers the menu targets share.
#include "menu/menu_reader.h"
#include "menu/menu_writer.h"
#include "menu/text_encoding.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace lorv::fuzz {

inline std::string Bytes(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// The bytes as a program reads a menu file: in the encoding they show, ANSI being
// a Western Windows' code page.
inline std::string Text(const uint8_t* data, size_t size) {
    return DecodeText(Bytes(data, size), CodePage1252()).text;
}

// A small number drawn from the bytes of a text, for values that must be
// replaced by something valid.
inline unsigned Small(const std::string& s) {
    unsigned h = 0;
    for (unsigned char c : s) h = h * 31 + c;
    return h % 1000;
}

}  // namespace lorv::fuzz
