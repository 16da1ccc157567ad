// The digest of a launcher's code, as lorvcheck compares it with the release's list.
#include "checker/launcher_checks.h"
#include "checker/sha256.h"
#include "tests/checker/folder_cases.h"

#include <gtest/gtest.h>

namespace lorv {
namespace {

using namespace samples;

// FIPS 180-4's examples and the lengths around a block's padding.
TEST(Sha256, KnownDigests) {
    // The lengths sit on the edges of SHA-256's 64-byte block. Padding adds one byte and an 8-byte
    // length, so 55 bytes still fit one block (55 + 1 + 8 = 64), 56 spill into a second, and a
    // message of exactly 64 is followed by a block of padding alone.
    const struct {
        std::string message, digest;
    } rows[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(55, 'x'), "d5e285683cd4efc02d021a5c62014694958901005d6f71e89e0989fac77e4072"},
        {std::string(56, 'x'), "04c26261370ee7541549d16dee320c723e3fd14671e66a099afe0a377c16888e"},
        {std::string(64, 'x'), "7ce100971f64e7001e8fe5a51973ecdfe1ced42befe7ee8d5fd6219506b5393c"},
        {std::string(1000, 'a'), "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3"},
    };
    for (const auto& r : rows) {
        check::Sha256 whole;
        whole.Add(r.message);
        EXPECT_EQ(whole.HexDigest(), r.digest) << r.message.size() << " bytes";
        check::Sha256 pieces;  // the same in uneven pieces
        // Seven does not divide 64, so in the longer messages a piece straddles a block's end: the
        // tenth covers bytes 63 to 69. substr shortens the last piece, and the empty message
        // reaches HexDigest with no Add at all.
        for (size_t at = 0; at < r.message.size(); at += 7) pieces.Add(std::string_view(r.message).substr(at, 7));
        EXPECT_EQ(pieces.HexDigest(), r.digest) << r.message.size() << " bytes in pieces";
    }
}

// What a signature, the checksum or a changed byte does to the digest. The
// program's own digest is the one scripts/pe_image.py (and osslsigncode) gives.
TEST(LauncherCode, TheDigestIsTheCodesWhateverSignsIt) {
    const std::string program = ProgramWithIcons(1);
    const std::string digest = "b2029ff8a881564eee4905fec0c2ce694f7fd91f679f193328c58c1f92b3c4e9";
    std::string checksum = program;
    // The checksum field lies 64 bytes into a PE optional header, which in this sample starts at
    // 0x58.
    checksum[0x58 + 64] = '\x7F';
    std::string changed = program;
    changed[0x2F0] = 'x';
    std::string pastTheEnd = Signed(program);
    pastTheEnd.resize(pastTheEnd.size() - 4);  // the table is cut short: no signature
    // sameDigest counts only where program is true, as the loop skips the digest of a file that is
    // no program.
    const struct {
        const char* what;
        std::string file;
        bool program, signedFile;
        bool sameDigest;
    } rows[] = {
        {"the program", program, true, false, true},
        {"signed", Signed(program), true, true, true},
        {"its checksum changed", checksum, true, false, true},
        {"signed after a change", Signed(changed), true, true, false},
        {"a table past its end", pastTheEnd, true, false, false},
        {"two bytes", "MZ", false, false, false},
        {"the headers cut short", program.substr(0, 0x90), false, false, false},
        {"not MZ", "ZM" + program.substr(2), false, false, false},
    };
    for (const auto& r : rows) {
        const check::ProgramCode code = check::ReadProgramCode(r.file);
        EXPECT_EQ(code.program, r.program) << r.what;
        EXPECT_EQ(code.signed_, r.signedFile) << r.what;
        if (r.program) EXPECT_EQ(code.digest == digest, r.sameDigest) << r.what << ": " << code.digest;
    }
}

TEST(LauncherCode, TheListGivesTheProgramsDigest) {
    // The list mixes what the reader must accept: digests and names in either case, both line
    // ends, a line that fits no pattern and a last line without an end. AA11 has to come back as
    // aa11.
    const std::string list = "AA11  lorvane.exe\r\nbb22  lorvedit.exe\nmalformed line\ncc33  Lorvcheck.EXE";
    EXPECT_EQ(check::ListedDigest(list, "lorvane.exe"), "aa11");
    EXPECT_EQ(check::ListedDigest(list, "LORVEDIT.EXE"), "bb22");
    EXPECT_EQ(check::ListedDigest(list, "lorvcheck.exe"), "cc33");
    // A program that is not listed gives an empty string, not an error, and so does an empty list.
    EXPECT_EQ(check::ListedDigest(list, "lorvpack.exe"), "");
    EXPECT_EQ(check::ListedDigest("", "lorvane.exe"), "");
}

}  // namespace
}  // namespace lorv
