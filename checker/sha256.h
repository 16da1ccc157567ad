// SHA-256 (FIPS 180-4), for the digest of a program's code.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace lorv::check {

class Sha256 {
public:
    Sha256();
    void Add(std::string_view bytes);
    // Lower-case hex of the 32 bytes; the object is spent afterwards.
    std::string HexDigest();

private:
    void Block(const unsigned char* block);
    std::array<std::uint32_t, 8> state_;
    unsigned char buffer_[64];
    std::size_t buffered_ = 0;
    std::uint64_t length_ = 0;
};

}  // namespace lorv::check
