/*
 * Turns a PictureNote into an English phrase by using the note's number as an index into a fixed
 * table. Nothing is built at run time, so a note gives the same pointer on each call.
 */
#include "menu/picture_file.h"

namespace lorv {

// Apart from the checks, so that a program that never describes a fault
// carries none of these texts.
const char* PictureNoteText(PictureNote note) {
    // The entries stand in the order of PictureNote's enumerators: ChunkCrc is 2, and kTexts[2] is
    // "a chunk fails its CRC check". A note added, removed or moved there needs the same change
    // here. The array takes its length from this list, so a missing line compiles and shifts the
    // texts after it. The 32 MB here repeats kLargestPictureFile in words.
    static const char* const kTexts[] = {
        "",
        "a Huffman table's definition is bogus",
        "a chunk fails its CRC check",
        "a chunk stands between its IDAT chunks",
        "a chunk's name is not four letters",
        "a marker is out of place",
        "a progressive scan's values are out of range",
        "a scan comes before its frame header",
        "a scan comes before its quantisation table",
        "a scan header's length does not fit its components",
        "a scan names a Huffman table that is not defined",
        "a scan names a component its frame does not have",
        "a segment is shorter than its own length",
        "an ancillary chunk fails its CRC check and is left out, as decoders leave it",
        "an image's code size is out of range",
        "an image's width or height is 0",
        "it does not begin with its IHDR chunk",
        "it ends before its IEND chunk",
        "it ends before its end marker",
        "it ends before its first scan",
        "it ends before its trailer",
        "it ends inside a chunk",
        "it has a second frame header",
        "it has more than 16 million pixels",
        "it holds a block GIF does not have",
        "it holds a critical chunk that the launcher cannot read",
        "it holds no image",
        "it holds no pixels (IDAT)",
        "it is neither grey, colour nor CMYK",
        "it is of arithmetic coding, which the launcher cannot show",
        "it is of hierarchical coding, which the launcher cannot show",
        "it is of lossless coding, which the launcher cannot show",
        "its IHDR chunk names a format PNG does not have",
        "its file is larger than 32 MB",
        "its first image has no colour table",
        "its frame header is too short",
        "its frame header's length does not fit its components",
        "its palette (PLTE) does not come before its pixels",
        "its samples are not of 8 bits",
        "its sampling factors are out of range",
        "its screen's width or height is 0",
        "its width or height is 0",
        "stray bytes stand before a marker; they are skipped, as decoders skip them",
    };
    // The index is not checked, so the note must be one of the enumerators. None gives an empty
    // string, not null. The text is a literal that lives as long as the program; the caller does
    // not free it.
    return kTexts[static_cast<unsigned>(note)];
}

}  // namespace lorv
