/*
 * Walks the chunks of a RIFF WAVE header held in memory and decides whether its sound can be
 * played. CheckWaveHeader steps from chunk to chunk within the bytes it was given, fills a
 * WaveInfo from the format chunk and stops at the data chunk or at the first problem. The format
 * has to come before the data, because KnownCoding and SaneFormat judge it first.
 * DescribeWaveProblem turns the outcome into the end of a sentence for a report.
 */
#include "menu/wave_header.h"

namespace lorv {
namespace {

// Little-endian; the caller makes sure that at + 1 lies inside s. Without the casts, bytes from
// 0x80 up would turn negative where char is signed.
std::uint32_t U16(const std::string& s, std::size_t at) {
    return static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8;
}
std::uint32_t U32(const std::string& s, std::size_t at) { return U16(s, at) | U16(s, at + 2) << 16; }

constexpr int kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;

// Codings a stock Windows plays through its audio codecs.
bool KnownCoding(int tag) {
    switch (tag) {
    case kPcm:
    case 0x0002:  // Microsoft ADPCM
    case kFloat:
    case 0x0006:  // A-law
    case 0x0007:  // mu-law
    case 0x0011:  // IMA ADPCM
    case 0x0031:  // GSM 6.10
    case 0x0055:  // MPEG layer 3
        return true;
    default: return false;
    }
}

bool SaneFormat(const WaveInfo& w, std::uint32_t blockAlign) {
    if (w.channels < 1 || w.channels > 8) return false;
    if (w.sampleRate < 1000 || w.sampleRate > 384000) return false;
    if (blockAlign == 0) return false;
    if (w.coding == kPcm) {
        if (w.bits != 8 && w.bits != 16 && w.bits != 24 && w.bits != 32) return false;
        // Two channels of 16 bits need a block of 2 * 16 / 8 = 4 bytes.
        return blockAlign == static_cast<std::uint32_t>(w.channels * w.bits / 8);
    }
    if (w.coding == kFloat) {
        if (w.bits != 32 && w.bits != 64) return false;
        return blockAlign == static_cast<std::uint32_t>(w.channels * w.bits / 8);
    }
    // For the compressed codings block size and bits depend on the codec, so only the range checks
    // above apply.
    return true;
}

}  // namespace

WaveInfo CheckWaveHeader(const std::string& head, std::uint64_t fileSize) {
    WaveInfo w;
    if (head.size() < 12 || head.compare(0, 4, "RIFF") != 0 || head.compare(8, 4, "WAVE") != 0) {
        w.problem = WaveProblem::NotRiff;
        return w;
    }
    // A RIFF size past the file's end is a copy cut short. One less than the file
    // (a missing pad byte) or one that leaves bytes after it is harmless.
    const std::uint64_t riffEnd = std::uint64_t{U32(head, 4)} + 8;
    if (riffEnd > fileSize + 1) {
        w.problem = WaveProblem::Truncated;
        return w;
    }
    // The walk ends at the smaller bound, so bytes after the RIFF part are not taken for chunks.
    const std::uint64_t end = riffEnd < fileSize ? riffEnd : fileSize;

    bool haveFormat = false;
    std::uint64_t at = 12;
    while (at + 8 <= end) {
        if (at + 8 > head.size()) break;  // beyond what we were given
        const std::string id = head.substr(at, 4);
        const std::uint64_t size = U32(head, at + 4);
        const std::uint64_t body = at + 8;
        if (id == "fmt ") {
            if (size < 14 || body + size > end) {
                w.problem = size < 14 ? WaveProblem::BadFormat : WaveProblem::Truncated;
                return w;
            }
            // A format chunk may be 14 bytes long, but 16 must be at hand because the bits field
            // is read below.
            if (body + 16 > head.size()) break;
            w.coding = static_cast<int>(U16(head, body));
            w.channels = static_cast<int>(U16(head, body + 2));
            w.sampleRate = static_cast<long>(U32(head, body + 4));
            const std::uint32_t blockAlign = U16(head, body + 12);
            w.bits = size >= 16 ? static_cast<int>(U16(head, body + 14)) : 0;
            // The extensible form names its real coding in the first two bytes
            // of its sub-format.
            if (w.coding == kExtensible) {
                if (size < 40 || body + 26 > head.size()) {
                    w.problem = WaveProblem::BadFormat;
                    return w;
                }
                w.coding = static_cast<int>(U16(head, body + 24));
            }
            // This comes after the extensible tag is replaced; before that, 0xFFFE would count as
            // unknown.
            if (!KnownCoding(w.coding)) {
                w.problem = WaveProblem::UnknownCoding;
                return w;
            }
            if (!SaneFormat(w, blockAlign)) {
                w.problem = WaveProblem::BadFormat;
                return w;
            }
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                w.problem = WaveProblem::NoFormat;
                return w;
            }
            if (body + size > end) {
                w.problem = WaveProblem::Truncated;
                return w;
            }
            w.dataBytes = size;
            w.problem = size == 0 ? WaveProblem::NoData : WaveProblem::None;
            return w;
        }
        // A body at 20 with 5 bytes puts the next chunk at 26. The sum is 64 bits wide, so a size
        // near 4 GB cannot wrap it backwards.
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    // The walk stopped because the prefix ran out, not the file: a chunk header still fits before
    // end, and the format was already accepted.
    if (at + 8 > head.size() && at + 8 <= end && haveFormat) {
        w.problem = WaveProblem::None;  // the rest was not given: taken on trust
        return w;
    }
    w.problem = haveFormat ? WaveProblem::NoData : WaveProblem::NoFormat;
    return w;
}

std::string DescribeWaveProblem(const WaveInfo& info) {
    switch (info.problem) {
    case WaveProblem::None: return "is a sound the system can play";
    case WaveProblem::NotRiff: return "is not a RIFF WAVE file";
    case WaveProblem::Truncated: return "is cut short: its header claims more bytes than the file holds";
    case WaveProblem::NoFormat: return "has no format chunk before its sound data";
    case WaveProblem::BadFormat: return "has a format chunk with values no player takes";
    case WaveProblem::UnknownCoding:
        return "is coded in a format (tag " + std::to_string(info.coding) + ") Windows has no player for";
    case WaveProblem::NoData: return "holds no sound data";
    }
    return "cannot be played";
}

}  // namespace lorv
