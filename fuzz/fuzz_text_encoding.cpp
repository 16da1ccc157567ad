// Decoding arbitrary bytes: the text is always valid UTF-8, and written back in
// the encoding found it reads as the same text again. ANSI and UTF-8 without a
// mark hold every byte, so those come back byte for byte.
#include "fuzz_check.h"
#include "fuzz_menu.h"

using namespace lorv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const CodePage1252 western;
    const std::string bytes = fuzz::Bytes(data, size);
    const DecodedText read = DecodeText(bytes, western);
    LORV_CHECK(IsValidUtf8(read.text));
    LORV_CHECK(Utf8FromUtf16(Utf16FromUtf8(read.text)) == read.text);

    const std::optional<std::string> again = EncodeText(read.text, read.encoding, western);
    LORV_CHECK(again);
    if (read.encoding == TextEncoding::Ansi || read.encoding == TextEncoding::Utf8)
        LORV_CHECK(*again == bytes);
    const DecodedText reread = DecodeText(*again, western);
    LORV_CHECK(reread.encoding == read.encoding && reread.text == read.text);
    return 0;
}
