#pragma once
// The disc image: ISO 9660 with Rock Ridge names for Linux and macOS and a
// Joliet tree for Windows, over one copy of the file data.
//
// The bytes follow from the tree alone (names, sizes, dates, the label and the
// volume's date), never from the clock or the order a folder is listed in, so
// one tree gives one image wherever it is packed. The file data is streamed:
// the memory taken grows with the number of names, not with file sizes.
//
// Layout: 16 empty sectors; the primary, Joliet and terminating descriptors;
// the four path tables; the ISO 9660 folders; the Joliet folders; the Rock
// Ridge continuation sectors; the file data, in folder order; 150 empty sectors
// at the end (some CD drives fail to read the last sectors of a disc).
//
// ISO 9660 names are 8.3 upper-case names made unique in each folder; they are
// only what a reader without Rock Ridge or Joliet shows. Folders deeper than
// the eight levels ISO 9660 allows are moved to a folder "RR_MOVED" at the top
// (".rr_moved" to Rock Ridge readers), with Rock Ridge's CL, PL and RE entries
// saying where they belong; the Joliet tree keeps every folder where it is.
// A file of 4 GiB or more takes several extents, as ISO 9660 level 3 allows.
#include "packer/pack_files.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lorv::pack {

// A file or folder that goes onto the disc.
struct ImageEntry {
    std::string name;  // UTF-8, as on disk
    bool folder = false;
    std::uint64_t size = 0;
    std::int64_t time = 0;  // seconds since 1970 UTC
    fs::path source;        // where the bytes are read from (files)
    std::string generated;  // the bytes themselves, for a file lorvpack writes (autorun.inf)
    std::vector<ImageEntry> children;
};

struct ImageOptions {
    std::string label;             // the volume label, UTF-8; fitted to each tree's limit
    std::int64_t volumeTime = 0;   // the volume's dates and the date of folders with none
};

inline constexpr std::uint32_t kSectorSize = 2048;

// The image a tree makes, laid out; sizes and places are known before a byte is written.
class IsoImage {
public:
    IsoImage(const ImageEntry& root, const ImageOptions& options);
    ~IsoImage();
    IsoImage(const IsoImage&) = delete;
    IsoImage& operator=(const IsoImage&) = delete;

    // Empty when the tree can be written; else why not (over 65,535 folders).
    const std::string& Fault() const;
    std::uint64_t ByteCount() const;

    struct Progress {
        std::uint64_t bytesDone = 0, bytesTotal = 0;
        std::size_t filesDone = 0, filesTotal = 0;
    };
    // Writes the image to `out`. On a failure, false with why; `failedFile` then
    // names the file from the disc root ("docs/a.pdf") when one was at fault.
    bool Write(OutFile& out, PackFiles& files, const std::function<void(const Progress&)>& progress,
               std::string& why, std::string& failedFile);

    // The volume labels as written: ISO 9660's 32 d-characters, Joliet's 16 units.
    static std::string IsoLabel(const std::string& label);
    static std::u16string JolietLabel(const std::string& label);

private:
    struct Layout;
    std::unique_ptr<Layout> layout_;
};

}  // namespace lorv::pack
