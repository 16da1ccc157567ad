/*
 * Checks the disc packer from its single rules up to whole runs of its command. The first tests
 * call the name, left-out and label functions directly. The image tests then hand IsoImage a tree
 * of ImageEntry, feed it from ZeroFiles, catch the result in MemoryOut and read directory records
 * back by byte offset. The command tests lay a tree out on disk with Disc, call RunLorvpack in
 * process through Lorvpack, and compare the status, the two texts and the files left behind. Fault
 * tests swap in their own PackFiles or OutFile, so that a read, a listing or a write goes wrong at
 * a chosen point.
 */
#include "menu/disc_names.h"
#include "packer/iso_image.h"
#include "packer/pack_command.h"
#include "packer/posix_files.h"
#include "tests/checker/folder_cases.h"
#include "tests/checker/temp_disc.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <utime.h>

#include <cstring>
#include <set>
#include <fstream>

namespace lorv {
namespace {

namespace fs = std::filesystem;
using namespace samples;

struct NameCase {
    // Becomes the last part of the test's name, so each must be unique in its table and hold only
    // letters and digits, as GoogleTest asks.
    const char* label;
    std::string name;
    std::string fault;  // empty: the disc holds it
};

class JolietNames : public testing::TestWithParam<NameCase> {};

// An exact match: the texts go on into the report that users read, so a changed wording fails here
// too. In the table, 60 letters plus ".pdf" make 64 and pass, while 58 letters, a two-unit sign
// and ".txt" also make 64.
TEST_P(JolietNames, FaultAsTheDiscSeesIt) { EXPECT_EQ(JolietNameFault(GetParam().name), GetParam().fault); }

// UTF-16 units count, not letters: a letter past the BMP takes two.
INSTANTIATE_TEST_SUITE_P(
    Table, JolietNames,
    testing::Values(
        NameCase{"AtTheLimit", std::string(60, 'a') + ".pdf", ""},
        NameCase{"OverTheLimit", std::string(61, 'a') + ".pdf", "is 65 characters long; a disc keeps 64"},
        NameCase{"Accented", "Café crème.txt", ""}, NameCase{"Cyrillic", "Привет мир.txt", ""},
        NameCase{"Cjk", "日本語のファイル.txt", ""},
        NameCase{"NonBmpAtTheLimit", std::string(58, 'a') + "\xF0\x9F\x98\x80.txt", ""},
        NameCase{"NonBmpOverTheLimit", std::string(59, 'a') + "\xF0\x9F\x98\x80.txt",
                 "is 65 characters long; a disc keeps 64"},
        NameCase{"Semicolon", "a;1.txt", "holds \";\", which a disc's Windows names cannot hold"},
        NameCase{"Star", "a*.txt", "holds \"*\", which a disc's Windows names cannot hold"},
        NameCase{"Control", "a\tb.txt", "holds a control character, which a disc's Windows names cannot hold"},
        NameCase{"NotUtf8", "caf\xE9.txt", "is not valid UTF-8, so a disc's Windows names cannot spell it: rename it"}),
    [](const testing::TestParamInfo<NameCase>& i) { return std::string(i.param.label); });

// Both functions return a reason for leaving a file out, or null when it ships. The second
// argument tells whether the name belongs to a folder.
TEST(LeftOffTheDisc, AuthorsFilesAndSystemLitter) {
    // Case does not matter, and copies or temporary files that carry a tool's name count as well.
    for (const char* name : {"lorvedit.exe", "LORVCHECK.EXE", "lorvpack.exe", "lorvread.txt", "Lorvedit.ini",
                             "~lorvedit3.tmp", "lorvpack-copy.txt"})
        EXPECT_NE(AuthorsFile(name, false), nullptr) << name;
    // The launcher and its menu must ship, though their names begin much like the tools'. A
    // leading "~" is not enough either: "~lorvedit.txt" stays while "~lorvedit3.tmp" goes.
    for (const char* name : {"lorvane.exe", "lorvane.ini", "~lorvedit.txt", "readme.txt"})
        EXPECT_EQ(AuthorsFile(name, false), nullptr) << name;
    // The same name on a folder ships, since the rule is for files.
    EXPECT_EQ(AuthorsFile("lorvedit.exe", true), nullptr);
    for (const char* name : {"Thumbs.db", "desktop.ini", ".DS_Store", "._logo.bmp"})
        EXPECT_NE(SystemLitter(name, false), nullptr) << name;
    // Version control names are the reverse case: they count as litter for a folder, and a plain
    // file called ".git" ships.
    EXPECT_NE(SystemLitter(".git", true), nullptr);
    EXPECT_NE(SystemLitter(".svn", true), nullptr);
    EXPECT_EQ(SystemLitter(".git", false), nullptr);
    EXPECT_EQ(SystemLitter("logo.bmp", false), nullptr);
}

TEST(VolumeLabel, FittedToEachTree) {
    // The ISO 9660 label takes capitals, digits and underscores, so spaces turn into underscores.
    EXPECT_EQ(pack::IsoImage::IsoLabel("Harbour Lights Demo CD"), "HARBOUR_LIGHTS_DEMO_CD");
    // Cut at 32 characters, the size of the label field.
    EXPECT_EQ(pack::IsoImage::IsoLabel(std::string(40, 'x')), std::string(32, 'X'));
    // Nothing in this label can be spelled in the allowed letters, so a fixed word stands in
    // instead of an empty label.
    EXPECT_EQ(pack::IsoImage::IsoLabel("Привет"), "CDROM");
    // Accents are dropped from their letters, and the run of space, dash, space comes to a single
    // underscore.
    EXPECT_EQ(pack::IsoImage::IsoLabel("Café du Port — Démo"), "CAFE_DU_PORT_DEMO");
    // The Joliet field is 32 bytes, which is 16 UTF-16 units: "Harbour Lights D" is exactly 16.
    EXPECT_EQ(pack::IsoImage::JolietLabel("Harbour Lights Demo CD"), u"Harbour Lights D");
    EXPECT_EQ(pack::IsoImage::JolietLabel("Привет мир"), u"Привет мир");
    // Never half a surrogate pair at the cut.
    EXPECT_EQ(pack::IsoImage::JolietLabel(std::string(15, 'a') + "\xF0\x9F\x98\x80"), std::u16string(15, u'a'));
}

// An image kept in memory: its first sectors whole, the rest counted.
class MemoryOut : public pack::OutFile {
public:
    explicit MemoryOut(std::size_t keep) : keep_(keep) {}
    // Takes a write of any size and reports success. With 10 bytes to keep and 8 held, a write of
    // 5 adds 2 to bytes and 5 to total. This lets an image of over 4 GiB pass through without
    // being held.
    bool Write(const char* from, std::size_t n, std::string&) override {
        if (bytes.size() < keep_) bytes.append(from, std::min(n, keep_ - bytes.size()));
        total += n;
        return true;
    }
    bool Close(std::string&) override { return true; }
    // Just the start of the image, up to keep_ bytes. Offsets that a test looks up must lie inside
    // it, so keep_ has to cover the descriptors and directories.
    std::string bytes;
    std::uint64_t total = 0;

private:
    std::size_t keep_;
};

// Files of zeros of any size, and one that fails when read.
class ZeroFiles : public pack::PosixFiles {
public:
    // Keyed by the path's exact text. A path spelled in another way misses the map and goes to the
    // real disk.
    std::map<std::string, std::uint64_t> sizes;
    // The path whose reads fail. It must have an entry in sizes too, or Open passes it to
    // PosixFiles and nothing fails.
    std::string failing;
    // The lookup with count comes first because operator[] would add a missing path with size 0,
    // and it would then pass for a file of zeros.
    bool Stat(const fs::path& at, pack::DiskEntry& e, std::string& why) override {
        if (!sizes.count(at.string())) return PosixFiles::Stat(at, e, why);
        e.size = sizes[at.string()];
        // A fixed time, equal to the one FileEntry gives, so the entry and the file on "disk"
        // agree and no clock gets into the image.
        e.time = 1700000000;
        return true;
    }
    std::unique_ptr<pack::InFile> Open(const fs::path& file, std::string& why) override {
        // Hands out zeros until left runs out, then returns 0 for the end of the file. A negative
        // result is a read error, with why filled in.
        struct Zeros : pack::InFile {
            std::uint64_t left;
            bool fail;
            long long Read(char* to, std::size_t most, std::string& why) override {
                if (fail) {
                    why = "Input/output error";
                    return -1;
                }
                // The minimum is taken in 64 bits: left can be over 4 GiB, and narrowing it first
                // could lose its upper half where size_t is 32 bits.
                const std::size_t n = std::size_t(std::min<std::uint64_t>(left, most));
                std::memset(to, 0, n);
                left -= n;
                return (long long)n;
            }
        };
        if (!sizes.count(file.string())) return PosixFiles::Open(file, why);
        auto z = std::make_unique<Zeros>();
        z->left = sizes[file.string()];
        z->fail = file.string() == failing;
        return z;
    }
};

// Reads four bytes, lowest first, by walking from the highest down: 00 F8 FF FF gives 0xFFFFF800.
// The cast to unsigned char keeps bytes from 0x80 up from turning negative. The caller must make
// sure that at + 3 is inside the string.
std::uint32_t Le32At(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}

// The source under "/zero/" is a key for ZeroFiles, not a real path. Each test must enter the same
// text in sizes before it writes the image.
pack::ImageEntry FileEntry(const std::string& name, std::uint64_t size) {
    pack::ImageEntry e;
    e.name = name;
    e.size = size;
    e.time = 1700000000;
    e.source = "/zero/" + name;
    return e;
}

TEST(IsoImage, FileOf4GiBTakesTwoExtentsAndStreams) {
    // Ten bytes past 4 GiB, so the length does not fit the 32-bit size field of one directory
    // record.
    const std::uint64_t big = (std::uint64_t(4) << 30) + 10;
    pack::ImageEntry root;
    root.folder = true;
    root.children.push_back(FileEntry("big.bin", big));
    ZeroFiles files;
    files.sizes["/zero/big.bin"] = big;
    pack::ImageOptions options;
    options.label = "Big";
    pack::IsoImage image(root, options);
    // Keeps 1 MiB, enough for the descriptors and the small root directories, while the file's
    // zeros are merely counted.
    MemoryOut out(1u << 20);
    std::string why, failed;
    ASSERT_TRUE(image.Write(out, files, nullptr, why, failed)) << why;
    // The size promised before writing must match what was really streamed.
    EXPECT_EQ(out.total, image.ByteCount());
    // The root's records in ISO 9660 and in Joliet: two extents each, the first flagged.
    for (std::size_t descriptor : {16u, 17u}) {
        const std::string& b = out.bytes;
        // The descriptor's sector holds the root's own record at byte 156, and the start sector is
        // at byte 2 of that record. For sector 16 that is 16 * 2048 + 158 = 32926.
        const std::uint32_t rootLba = Le32At(b, descriptor * 2048 + 156 + 2);
        std::size_t at = rootLba * 2048;
        std::vector<std::pair<int, std::uint32_t>> extents;  // flags, size
        // At most four records are walked: "." and "..", which are skipped, then the two extents.
        // A length byte of 0 ends the walk early, and the count check below then fails.
        for (int i = 0; i < 4 && static_cast<unsigned char>(b[at]); ++i) {
            // Within a record, byte 25 holds the flags and byte 10 starts the size.
            if (i >= 2) extents.push_back({static_cast<unsigned char>(b[at + 25]), Le32At(b, at + 10)});
            at += static_cast<unsigned char>(b[at]);
        }
        ASSERT_EQ(extents.size(), 2u) << descriptor;
        // 0x80 says that more of the same file follows in the next record. The last extent must
        // not carry it, or a reader would join the next file on.
        EXPECT_EQ(extents[0].first, 0x80);
        // The largest multiple of 2048 that 32 bits can hold. An extent that others follow has to
        // end on a sector boundary. The rest is 4294967306 - 4294965248 = 2058 bytes.
        EXPECT_EQ(extents[0].second, 0xFFFFF800u);
        EXPECT_EQ(extents[1].first, 0);
        EXPECT_EQ(extents[1].second, big - 0xFFFFF800u);
    }
}

// Names that come to one 8.3 name take numbers: each ISO 9660 name is unique,
// 8.3 and in ISO 9660's order, for readers that see only those.
TEST(IsoImage, AlikeNamesGetUniqueShortNames) {
    pack::ImageEntry root;
    root.folder = true;
    ZeroFiles files;
    // 1200 names are more than three digits can number, and their records fill many sectors, so
    // both the numbering and the step from sector to sector are put to work.
    for (int i = 0; i < 1200; ++i) {
        root.children.push_back(FileEntry("holiday photo " + std::to_string(i) + ".jpeg", 0));
        files.sizes[root.children.back().source.string()] = 0;
    }
    MemoryOut out(1u << 22);
    std::string why, failed;
    ASSERT_TRUE(pack::IsoImage(root, {}).Write(out, files, nullptr, why, failed)) << why;
    const std::string& b = out.bytes;
    const std::uint32_t rootLba = Le32At(b, 16 * 2048 + 156 + 2), rootSize = Le32At(b, 16 * 2048 + 156 + 10);
    std::vector<std::string> names;
    // Walks the whole root directory by its recorded size, unlike the test above, which needs just
    // the first few records.
    for (std::size_t at = rootLba * 2048; at < (rootLba * 2048 + rootSize);) {
        const unsigned length = static_cast<unsigned char>(b[at]);
        if (length == 0) {  // the rest of the sector is empty
            // A record may not cross a sector boundary, so a zero length means padding and the
            // next record starts at the next multiple of 2048: from 4090 on to 4096.
            at = (at / 2048 + 1) * 2048;
            continue;
        }
        names.push_back(b.substr(at + 33, static_cast<unsigned char>(b[at + 32])));
        at += length;
    }
    // Their identifiers are the single bytes 0 and 1, without ";1", and would fail the checks
    // below.
    names.erase(names.begin(), names.begin() + 2);  // "." and ".."
    ASSERT_EQ(names.size(), 1200u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 1200u);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << "for names of one length and extension";
    for (const std::string& n : names) {
        // Cuts off the two characters of the version, ";1".
        const std::string id = n.substr(0, n.size() - 2);
        EXPECT_EQ(n.substr(n.size() - 2), ";1");
        // A name without a dot fails here as well, since npos is far above 8.
        EXPECT_LE(id.find('.'), 8u) << id;
        EXPECT_LE(id.size() - id.find('.') - 1, 3u) << id;
        EXPECT_EQ(id.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_."), std::string::npos) << id;
    }
}

TEST(IsoImage, SameTreeSameBytesWhateverOrderItIsListedIn) {
    pack::ImageEntry a;
    a.folder = true;
    // "A.txt" and "a.txt" clash once in capitals. Which of them gets the number must follow from
    // the names themselves, not from their place in the list.
    for (const char* n : {"b.txt", "A.txt", "a.txt", "Ärger.txt", "zz"}) a.children.push_back(FileEntry(n, 3000));
    pack::ImageEntry b = a;
    std::reverse(b.children.begin(), b.children.end());
    ZeroFiles files;
    for (const auto& c : a.children) files.sizes[c.source.string()] = 3000;
    std::string why, failed;
    MemoryOut x(1u << 20), y(1u << 20);
    ASSERT_TRUE(pack::IsoImage(a, {}).Write(x, files, nullptr, why, failed));
    ASSERT_TRUE(pack::IsoImage(b, {}).Write(y, files, nullptr, why, failed));
    EXPECT_EQ(x.bytes, y.bytes);
}

// lorvpack run in process on a disc laid out in a temporary folder.
struct Packed {
    // In these tests 0 means done, 1 a refusal explained in out (a finding, or a file in the way),
    // and 2 an image that could not be made, explained in err.
    int status = 0;
    std::string out, err;
};
// Runs the command with the real disk unless files is given. The files object stays the caller's
// and must live until the call returns.
Packed Lorvpack(const std::vector<std::string>& args, pack::PackFiles* files = nullptr, std::string epoch = "") {
    // Static, because Platform is given bare pointers to these two; they hold nothing that differs
    // from one run to the next.
    static const CodePage1252 westernEurope;
    static pack::PosixFiles posix;
    pack::Platform p;
    p.ansi = &westernEurope;
    p.files = files ? files : &posix;
    p.sourceDateEpoch = epoch;
    Packed r;
    r.status = pack::RunLorvpack(args, p, r.out, r.err);
    return r;
}

// A file that cannot be opened reads as an empty string, so two missing files would compare equal.
// Check the run's status before comparing what it wrote.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Folders are listed as well as files. Sorted, because the order of directory iteration is
// unspecified.
std::vector<std::string> NamesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(dir)) names.push_back(fs::relative(e.path(), dir).string());
    std::sort(names.begin(), names.end());
    return names;
}

struct GateCase {
    const char* label;
    Files files;
    std::string finding;  // a line the report holds
};

class Gate : public testing::TestWithParam<GateCase> {};

// Refused with the finding, and nothing written: no image, no temporary file.
TEST_P(Gate, RefusesAndWritesNothing) {
    Disc disc(GetParam().files);
    // A folder of its own for the image, so that is_empty also notices a leftover under some other
    // name beside it.
    fs::create_directory("out");
    const Packed r = Lorvpack({"disc", "--iso", "out/disc.iso"});
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_NE(r.out.find(GetParam().finding), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("lorvpack: nothing written"), std::string::npos) << r.out;
    EXPECT_TRUE(fs::is_empty("out"));
}

// Puts the tree one folder down, so that images, "out" and "stick" can lie beside the disc and not
// inside it.
Files InDisc(const Files& files) {
    Files moved;
    for (const auto& [path, bytes] : files) moved["disc/" + path] = bytes;
    return moved;
}

// 61 letters and ".pdf" make 65, one past the limit.
const std::string kLongName = std::string(61, 'L') + ".pdf";

// Each finding is matched as a part of the report. The last case wants the menu line that links to
// the bad name in the same finding, because renaming the file alone would break that button.
INSTANTIATE_TEST_SUITE_P(
    Table, Gate,
    testing::Values(
        GateCase{"CheckerError", InDisc(Without(CleanDisc(), {"Menu/docs/readme.txt"})),
                 "Menu/lorvane.ini:8: error: button 1 links to \"%docs\\readme.txt\", which is not in the folder"},
        GateCase{"LauncherAtTheRoot",
                 InDisc({{"autorun.inf", "[autorun]\r\nopen=lorvane.exe\r\n"}, {"lorvane.exe", "MZ"},
                         {"lorvane.ini", MenuText({"Demo", "", "4", "0", "", "", "E&xit", "", "30", "", ""})}}),
                 "lorvane.exe: error: the launcher is at the root of the disc"},
        GateCase{"NoLauncher", InDisc({{"docs/readme.txt", "x"}}), ".: error: no launcher found"},
        // open= starts a setup program at the root, and no folder holds the launcher.
        GateCase{"AutorunStartsSomethingElse",
                 InDisc({{"autorun.inf", "[autorun]\r\nopen=setup.exe\r\n"}, {"setup.exe", "MZ"}}),
                 ".: error: no launcher found"},
        GateCase{"NameOverTheLimitAndItsLink",
                 InDisc(With(CleanDisc(), {{"Menu/docs/" + kLongName, "%PDF"},
                                           {"Menu/lorvmore.ini", MenuText({"More", "logo.bmp", "4", "0", "", "",
                                                                           "&Guide", "%docs\\" + kLongName, "25",
                                                                           "&Back", "lorvane.ini", "25", "", ""})}})),
                 "Menu/docs/" + kLongName + ": error: the name \"" + kLongName +
                     "\" is 65 characters long; a disc keeps 64: the disc cannot hold it for Windows, so rename it "
                     "and what uses it; Menu/lorvmore.ini:8 button 1 links to \"%docs\\" + kLongName + "\""}),
    [](const testing::TestParamInfo<GateCase>& i) { return std::string(i.param.label); });

TEST(Pack, LeavesOutTheAuthorsFilesAndWritesAutorunWhenThereIsNone) {
    Disc disc(InDisc(With(Without(CleanDisc(), {"autorun.inf"}),
                          {{"Menu/lorvedit.exe", "MZ"}, {"Menu/Lorvedit.ini", "x"}, {"Menu/Thumbs.db", "x"},
                           {"Menu/docs/.DS_Store", "x"}, {"Menu/.git/config", "x"}, {"lorvcheck.exe", "MZ"}})));
    const Packed r = Lorvpack({"disc", "--iso", "disc.iso"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // A folder that is left out is named once: ".git" appears, its "config" does not. That makes
    // six entries, the number checked below.
    for (const char* left : {"Menu/lorvedit.exe (the menu editor)", "Menu/Lorvedit.ini", "Menu/Thumbs.db",
                             "Menu/docs/.DS_Store", "Menu/.git (a Git folder)", "lorvcheck.exe"})
        EXPECT_NE(r.out.find(std::string("lorvpack: left out ") + left), std::string::npos) << left << "\n" << r.out;
    EXPECT_NE(r.out.find("fits a CD of 650 MB"), std::string::npos);
    EXPECT_NE(r.out.find("files shipped, 6 left out"), std::string::npos) << r.out;
    EXPECT_EQ(pack::AutorunText("Menu\\lorvane.exe", "Menu\\Gen_CD.ico", "Demo"),
              "[autorun]\r\nopen=Menu\\lorvane.exe\r\nicon=Menu\\Gen_CD.ico\r\nlabel=Demo\r\n"
              "action=Open the Demo menu\r\n");
    const std::string image = ReadAll("disc.iso");
    // Files lie in the image uncompressed, so the text of the autorun.inf that was written can be
    // found by a plain search.
    EXPECT_NE(image.find("open=Menu\\lorvane.exe\r\nicon=Menu\\Gen_CD.ico\r\nlabel=Demo\r\n"), std::string::npos);
    // Names of what was left out are nowhere in the image.
    EXPECT_EQ(image.find("lorvedit.exe"), std::string::npos);
    EXPECT_EQ(image.find("Thumbs.db"), std::string::npos);
}

// An autorun.inf that starts something else is no error as long as a folder below the root holds
// the launcher. The Gate case AutorunStartsSomethingElse is the same without such a folder.
TEST(Pack, ALauncherOneFolderDownWhenAutorunStartsASetupProgram) {
    Disc disc(InDisc(With(CleanDisc(), {{"autorun.inf", "[autorun]\r\nopen=setup\\setup.exe\r\n"}})));
    const Packed r = Lorvpack({"disc", "--iso", "disc.iso"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("lorvpack: 2 menus checked: 0 errors"), std::string::npos) << r.out;
}

TEST(Pack, JsonHasTheChecksDocumentAndTheResult) {
    Disc disc(InDisc(With(CleanDisc(), {{"Menu/lorvedit.exe", "MZ"}})));
    const Packed r = Lorvpack({"disc", "--iso", "disc.iso", "--json", "--label", "Demo Disc"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Parsing all of out also proves that no plain report line is mixed into the JSON, since parse
    // throws on stray text.
    const nlohmann::json doc = nlohmann::json::parse(r.out);
    EXPECT_EQ(doc["errors"], 0);
    EXPECT_EQ(doc["menus"].size(), 2u);
    EXPECT_EQ(doc["left_out"], nlohmann::json::parse(R"([{"file": "Menu/lorvedit.exe", "why": "the menu editor"}])"));
    EXPECT_EQ(doc["bytes"], fs::file_size("disc.iso"));
    EXPECT_EQ(doc["label"], "Demo Disc");
    EXPECT_EQ(doc["status"], 0);
}

TEST(Pack, AutorunInUtf16WhenALabelIsNotAscii) {
    const std::string text = pack::AutorunText("Menu\\lorvane.exe", "Menu\\lorvane.exe,0", "Café");
    // The byte order mark for little-endian UTF-16. Each ASCII letter is then followed by a zero
    // byte.
    ASSERT_EQ(text.compare(0, 2, "\xFF\xFE"), 0);
    // The length is given because the literal holds zero bytes, and a plain C string would end at
    // the first.
    EXPECT_EQ(text.substr(2, 4), std::string("[\0a\0", 4));
    EXPECT_NE(text.find(std::string("\xE9\0", 2)), std::string::npos);
}

TEST(Pack, TwoCopiesOfOneTreeAMinuteApartGiveTheSameBytes) {
    // Without autorun.inf the packer writes one itself, so the date that this file gets is put to
    // the test too.
    Disc disc(InDisc(Without(CleanDisc(), {"autorun.inf"})));
    fs::create_directory("later");
    fs::copy("disc", "later/disc", fs::copy_options::recursive);
    // The copy's files keep their dates, as a copy that keeps them does; its
    // folders are a minute younger.
    for (const auto& e : fs::recursive_directory_iterator("disc")) {
        // The path already begins with "disc", so this gives "later/disc/...".
        const fs::path copy = "later" / e.path();
        fs::last_write_time(copy, fs::last_write_time(e.path()) + (e.is_directory() ? std::chrono::minutes(1)
                                                                                   : std::chrono::minutes(0)));
    }
    // The recursive walk does not visit the top folder itself, so its date is moved here.
    fs::last_write_time("later/disc", fs::last_write_time("disc") + std::chrono::minutes(1));
    ASSERT_EQ(Lorvpack({"disc", "--iso", "a.iso"}).status, 0);
    ASSERT_EQ(Lorvpack({"later/disc", "--iso", "b.iso"}).status, 0);
    EXPECT_EQ(ReadAll("a.iso"), ReadAll("b.iso"));
    // A given epoch must show in the image: the same tree now yields other bytes.
    ASSERT_EQ(Lorvpack({"disc", "--iso", "c.iso"}, nullptr, "1700000000").status, 0);
    EXPECT_NE(ReadAll("a.iso"), ReadAll("c.iso"));
}

TEST(Pack, AFileThatFailsWhileReadLeavesNoImage) {
    Disc disc(InDisc(CleanDisc()));
    fs::create_directory("out");
    ZeroFiles files;
    // The canonical path, because ZeroFiles compares text and the packer's request has to match it
    // exactly.
    const std::string readme = fs::canonical("disc/Menu/docs/readme.txt").string();
    // "Read me.\r\n" is 10 bytes long, so the size agrees with the real file and the read error is
    // the one thing wrong.
    files.sizes[readme] = 10;
    files.failing = readme;
    const Packed r = Lorvpack({"disc", "--iso", "out/disc.iso"}, &files);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "lorvpack: no image written: Menu/docs/readme.txt: Input/output error\n");
    EXPECT_TRUE(fs::is_empty("out"));
}

TEST(Pack, AFileThatChangesWhileReadLeavesNoImage) {
    Disc disc(InDisc(CleanDisc()));
    // The file grows between the listing and the read.
    struct Growing : pack::PosixFiles {
        bool listed = false;
        bool List(const fs::path& dir, std::vector<pack::DiskEntry>& entries, std::string& why) override {
            const bool ok = PosixFiles::List(dir, entries, why);
            // The file itself is untouched. Its listed size drops from 10 to 9, so the read finds
            // one byte more than was announced.
            for (pack::DiskEntry& e : entries)
                if (e.name == "readme.txt") e.size -= 1;
            return ok;
        }
    } files;
    const Packed r = Lorvpack({"disc", "--iso", "disc.iso"}, &files);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "lorvpack: no image written: Menu/docs/readme.txt: it grew while it was read\n");
    EXPECT_FALSE(fs::exists("disc.iso"));
}

TEST(Pack, ADiskThatFillsUpLeavesNoImage) {
    Disc disc(InDisc(CleanDisc()));
    fs::create_directory("out");
    // The disk takes the first 64 KB of the image, then no more.
    struct FullDisk : pack::PosixFiles {
        std::unique_ptr<pack::OutFile> Create(const fs::path& file, std::string& why) override {
            // Passes writes on to a real file until the next one would not fit, and refuses that
            // one whole. What was accepted before is really on the disk, so the test shows that a
            // partly written image is removed.
            struct Filling : pack::OutFile {
                std::unique_ptr<pack::OutFile> real;
                std::size_t left = 65536;
                bool Write(const char* from, std::size_t n, std::string& why) override {
                    if (n > left) {
                        why = "No space left on device";
                        return false;
                    }
                    left -= n;
                    return real->Write(from, n, why);
                }
                bool Close(std::string& why) override { return real->Close(why); }
            };
            auto out = std::make_unique<Filling>();
            out->real = PosixFiles::Create(file, why);
            // PosixFiles has already been given why to fill, so a failed Create is passed on as
            // null.
            if (!out->real) return nullptr;
            return out;
        }
    } files;
    const Packed r = Lorvpack({"disc", "--iso", "out/disc.iso"}, &files);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "lorvpack: no image written: out/disc.iso: No space left on device\n");
    EXPECT_TRUE(fs::is_empty("out"));
}

// Written there, the image would become part of the tree it is made from.
TEST(Pack, ImageInsideTheDiscIsRefused) {
    Disc disc(InDisc(CleanDisc()));
    const Packed r = Lorvpack({"disc", "--iso", "disc/Menu/disc.iso"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("is inside disc, the disc it is made from"), std::string::npos) << r.err;
}

TEST(CopyTo, AnEmptyFolderThenItsOwnCopyAgain) {
    Disc disc(InDisc(With(CleanDisc(), {{"Menu/lorvedit.exe", "MZ"}})));
    fs::create_directory("stick");
    Packed r = Lorvpack({"disc", "--to", "stick"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("the stick is ready to remove"), std::string::npos) << r.out;
    EXPECT_EQ(ReadAll("stick/Menu/docs/readme.txt"), "Read me.\r\n");
    EXPECT_FALSE(fs::exists("stick/Menu/lorvedit.exe"));
    // Dates are kept to the second, as a disc keeps them.
    EXPECT_EQ(std::chrono::floor<std::chrono::seconds>(fs::last_write_time("stick/Menu/logo.bmp")),
              std::chrono::floor<std::chrono::seconds>(fs::last_write_time("disc/Menu/logo.bmp")));
    // Again, after a file left the disc: lorvpack's own copy is replaced and
    // the file it wrote before goes.
    fs::remove("disc/setup/setup.exe");
    fs::remove("disc/Menu/lorvane.ini");
    // The new menu has a single exit button that links to nothing, so it does not ask for a file
    // that was just removed.
    disc.Write("disc/Menu/lorvane.ini", MenuText({"Demo", "logo.bmp", "4", "0", "", "", "E&xit", "", "30", "", ""}));
    r = Lorvpack({"disc", "--to", "stick"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_FALSE(fs::exists("stick/setup/setup.exe"));
    EXPECT_EQ(ReadAll("stick/Menu/lorvane.ini"), ReadAll("disc/Menu/lorvane.ini"));
    // No file may be left under the temporary name that copying uses.
    for (const std::string& name : NamesIn("stick")) EXPECT_EQ(name.find(".lorvpack.tmp"), std::string::npos) << name;
}

TEST(CopyTo, WhatTheSystemKeepsOnAStickIsInNobodysWay) {
    Disc disc(InDisc(CleanDisc()));
    disc.Write("stick/System Volume Information/IndexerVolumeGuid", "guid");
    disc.Write("stick/Thumbs.db", "cache");
    // Neither system file counts as being in the way, though the stick is not empty and holds no
    // earlier copy.
    const Packed r = Lorvpack({"disc", "--to", "stick"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(ReadAll("stick/System Volume Information/IndexerVolumeGuid"), "guid");
}

TEST(CopyTo, AStrangersFileIsKeptAndNothingIsCopied) {
    Disc disc(InDisc(CleanDisc()));
    disc.Write("stick/photos/holiday.jpg", "JFIF");
    const Packed r = Lorvpack({"disc", "--to", "stick"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("lorvpack: in the way: photos/holiday.jpg"), std::string::npos) << r.out;
    // The full listing shows that the check comes before the first write: not even an empty folder
    // of the disc was made.
    EXPECT_EQ(NamesIn("stick"), (std::vector<std::string>{"photos", "photos/holiday.jpg"}));
}

TEST(CopyTo, AFileOfItsOwnChangedSinceIsAStrangersNow) {
    Disc disc(InDisc(CleanDisc()));
    // The stick folder is not created first, so a missing target is made by the run.
    ASSERT_EQ(Lorvpack({"disc", "--to", "stick"}).status, 0);
    // The path is one that lorvpack wrote, but the content and length differ (19 bytes against
    // 10). A known name alone must not be enough to overwrite a file.
    disc.Write("stick/Menu/docs/readme.txt", "Someone's own notes");
    const Packed r = Lorvpack({"disc", "--to", "stick"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("in the way: Menu/docs/readme.txt"), std::string::npos) << r.out;
    EXPECT_EQ(ReadAll("stick/Menu/docs/readme.txt"), "Someone's own notes");
}

}  // namespace
}  // namespace lorv
