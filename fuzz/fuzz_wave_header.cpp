// The sound header check on any bytes: as a whole file, and as the first part
// of a file that is larger than the bytes held.
#include "fuzz_check.h"
#include "menu/wave_header.h"

#include <cstdint>
#include <string>

using namespace lorv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    const WaveInfo whole = CheckWaveHeader(bytes, size);
    if (whole.problem == WaveProblem::None) {
        // A playable file holds its sound data and a format a player takes.
        LORV_CHECK(whole.dataBytes > 0 && whole.dataBytes <= size);
        LORV_CHECK(whole.channels >= 1 && whole.channels <= 8);
        LORV_CHECK(whole.sampleRate > 0);
    }
    LORV_CHECK(!DescribeWaveProblem(whole).empty());

    // Only the first half held, the file claimed larger: never a read past the bytes.
    const WaveInfo head = CheckWaveHeader(bytes.substr(0, size / 2), std::uint64_t{size} * 4 + 16);
    LORV_CHECK(!DescribeWaveProblem(head).empty());
    return 0;
}
