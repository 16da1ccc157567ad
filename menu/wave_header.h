#pragma once
// Whether a sound file is a RIFF WAVE file the system's sound player can take:
// a "fmt " chunk of a known coding with sane values, and a "data" chunk that the
// file really holds. Bytes only; no file is touched.
#include <cstdint>
#include <string>

namespace lorv {

enum class WaveProblem {
    None,
    NotRiff,         // no "RIFF" ... "WAVE" header
    Truncated,       // the RIFF header or a chunk claims more bytes than the file has
    NoFormat,        // no "fmt " chunk before the data
    BadFormat,       // channels, rate, block size or bits that no player takes
    UnknownCoding,   // a coding the system has no decoder for as a rule
    NoData,          // no "data" chunk, or an empty one
};

struct WaveInfo {
    WaveProblem problem = WaveProblem::NotRiff;
    int coding = 0;        // the format tag: 1 PCM, 3 float, 0x55 MP3 ...
    int channels = 0;
    long sampleRate = 0;
    int bits = 0;
    std::uint64_t dataBytes = 0;
};

// head: the file's first bytes (all of it, or a prefix); fileSize: its real size.
// A chunk that begins past the bytes given is taken on trust.
WaveInfo CheckWaveHeader(const std::string& head, std::uint64_t fileSize);

// A short phrase for a problem: "is not a RIFF WAVE file".
std::string DescribeWaveProblem(const WaveInfo& info);

}  // namespace lorv
