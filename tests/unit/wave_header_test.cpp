/*
 * Builds wave files in memory out of chunks and checks which problem CheckWaveHeader names for
 * each. The checker takes the opening bytes and the size of the whole file separately, so a table
 * row can stand for a file longer than the bytes it gives. A test of its own covers the extensible
 * format, where the coding sits deeper in the format chunk.
 */
#include "menu/wave_header.h"

#include "tests/checker/sample_files.h"

#include <gtest/gtest.h>

namespace lorv {
namespace {

using namespace samples;

struct WaveCase {
    const char* what;
    std::string bytes;
    WaveProblem problem;
    // Lets missing bytes be accounted for. The long-file row keeps 44 bytes, up to the end of the
    // data chunk's header, and adds the 64 left out, so it passes; "data cut short" adds nothing
    // and is Truncated.
    std::int64_t extraSize = 0;  // the file is this much larger than the bytes given
};

class WaveHeader : public testing::TestWithParam<WaveCase> {};

TEST_P(WaveHeader, TellsAPlayableSoundFromABrokenOne) {
    const WaveCase& c = GetParam();
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CheckWaveHeader(c.bytes, c.bytes.size() + c.extraSize).problem, c.problem);
}

const std::string kData = Chunk("data", std::string(100, '\x10'));
const std::string kPcm8 = Chunk("fmt ", Format(1, 1, 22050, 8));

// Order counts: data ahead of the format is NoFormat even though a format follows. Bit depth is
// judged by coding, so MP3 passes with 0 bits while 12-bit PCM fails. The three bytes of "abc"
// take a fourth as padding; without skipping it, the next chunk would be read one byte off.
INSTANTIATE_TEST_SUITE_P(Sounds, WaveHeader, testing::Values(
    WaveCase{"8-bit PCM", Sound(), WaveProblem::None},
    WaveCase{"16-bit stereo PCM", Riff(Chunk("fmt ", Format(1, 2, 44100, 16)) + kData), WaveProblem::None},
    WaveCase{"float", Riff(Chunk("fmt ", Format(3, 2, 48000, 32)) + kData), WaveProblem::None},
    WaveCase{"IMA ADPCM", Riff(Chunk("fmt ", Format(0x11, 1, 22050, 4)) + kData), WaveProblem::None},
    WaveCase{"MP3 in a wave", Riff(Chunk("fmt ", Format(0x55, 2, 44100, 0)) + kData), WaveProblem::None},
    WaveCase{"an odd-sized chunk before the data is padded",
             Riff(kPcm8 + Chunk("LIST", "abc") + kData), WaveProblem::None},
    WaveCase{"trailing bytes after the RIFF are harmless", Sound() + "junk", WaveProblem::None},
    WaveCase{"only the first bytes of a long file", Riff(kPcm8 + Chunk("data", std::string(64, 0))).substr(0, 44),
             WaveProblem::None, 64},
    WaveCase{"empty file", "", WaveProblem::NotRiff},
    WaveCase{"a bitmap named .wav", "BM" + std::string(60, 0), WaveProblem::NotRiff},
    WaveCase{"RIFF but not WAVE", "RIFF\x04\0\0\0AVI ", WaveProblem::NotRiff},
    WaveCase{"RIFF size past the end", Riff(kPcm8 + kData, 100000), WaveProblem::Truncated},
    WaveCase{"data cut short", Riff(kPcm8 + kData).substr(0, 80), WaveProblem::Truncated},
    WaveCase{"data before the format", Riff(kData + kPcm8), WaveProblem::NoFormat},
    WaveCase{"no format at all", Riff(Chunk("LIST", "info")), WaveProblem::NoFormat},
    WaveCase{"no data", Riff(kPcm8), WaveProblem::NoData},
    WaveCase{"empty data", Riff(kPcm8 + Chunk("data", "")), WaveProblem::NoData},
    WaveCase{"no channels", Riff(Chunk("fmt ", Format(1, 0, 22050, 8)) + kData), WaveProblem::BadFormat},
    WaveCase{"12-bit PCM", Riff(Chunk("fmt ", Format(1, 1, 22050, 12)) + kData), WaveProblem::BadFormat},
    WaveCase{"rate of 0", Riff(Chunk("fmt ", Format(1, 1, 0, 8)) + kData), WaveProblem::BadFormat},
    WaveCase{"short format chunk", Riff(Chunk("fmt ", "abcd") + kData), WaveProblem::BadFormat},
    WaveCase{"unknown coding", Riff(Chunk("fmt ", Format(0x1234, 1, 22050, 8)) + kData),
             WaveProblem::UnknownCoding}));

TEST(WaveHeader, ExtensibleFormatIsJudgedByItsSubFormat) {
    auto extensible = [](unsigned sub) {
        std::string f = Format(0xFFFE, 2, 44100, 16);
        // The 22 covers what follows it: 2 + 4 + 2 + 14 bytes.
        Put16(f, 22);     // extra bytes
        Put16(f, 16);     // valid bits
        Put32(f, 3);      // speaker mask
        Put16(f, sub);    // the coding, then the rest of the GUID
        f.append(14, '\0');
        return Riff(Chunk("fmt ", f) + kData);
    };
    EXPECT_EQ(CheckWaveHeader(extensible(1), extensible(1).size()).problem, WaveProblem::None);
    EXPECT_EQ(CheckWaveHeader(extensible(0x77), extensible(0x77).size()).problem, WaveProblem::UnknownCoding);
}

}  // namespace
}  // namespace lorv
