// The logo rule's inputs run through the programs' own decoding, GDI+ and all:
// the table's variants, damaged copies of them, and the fuzz round's corpus of
// the logo rule when there is one (LORV_PICTURE_CORPUS). No input may end the
// program; each the rule passes decodes at its size or is refused.
#include "tests/checker/bitmap_variants.h"
#include "tests/checker/picture_variants.h"
#include "tests/wine/harness.h"
#include "win32/picture_decoder.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kCorpusFiles = 300;

std::vector<std::string> Seeds() {
    std::vector<std::string> seeds;
    for (const auto& v : lorv::samples::PictureVariants()) seeds.push_back(v.bytes);
    for (const auto& v : lorv::samples::BitmapVariants()) seeds.push_back(lorv::samples::BitmapFile(v));
    return seeds;
}

// Each seed cut short, and with bytes changed at places a fixed sequence picks.
std::vector<std::string> Damaged(const std::vector<std::string>& seeds) {
    std::vector<std::string> out;
    std::uint32_t state = 12345;
    const auto next = [&state] { return state = state * 1103515245u + 12345u, state >> 8; };
    for (const std::string& s : seeds) {
        out.push_back(s.substr(0, s.size() * 2 / 3));
        for (int i = 0; i < 6; ++i) {
            std::string d = s;
            for (int n = 0; n < 1 + i % 3; ++n) d[next() % d.size()] = static_cast<char>(next());
            out.push_back(d);
        }
    }
    return out;
}

std::vector<std::string> Corpus() {
    std::vector<std::string> files;
    const std::string dir = harness::WindowsPath(harness::Env("LORV_PICTURE_CORPUS"));
    if (dir.empty()) return files;
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &found);
    if (h == INVALID_HANDLE_VALUE) return files;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        std::ifstream in(dir + "\\" + found.cFileName, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files.push_back(bytes.str());
    } while (files.size() < kCorpusFiles && FindNextFileA(h, &found));
    FindClose(h);
    return files;
}

TEST(PictureSmoke, EveryInputDecodesAtItsSizeOrIsRefused) {
    std::vector<std::string> inputs = Seeds();
    for (std::string& d : Damaged(inputs)) inputs.push_back(std::move(d));
    const std::vector<std::string> corpus = Corpus();
    inputs.insert(inputs.end(), corpus.begin(), corpus.end());
    int shown = 0;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        lorv::LogoImage logo;
        HBITMAP bmp = lorv::win::DecodeLogo(inputs[i], inputs[i].size(), logo);
        if (!bmp) continue;
        ++shown;
        BITMAP info{};
        ASSERT_TRUE(GetObjectW(bmp, sizeof info, &info));
        EXPECT_EQ(info.bmWidth, logo.width) << "input " << i;
        EXPECT_EQ(std::abs(info.bmHeight), logo.height) << "input " << i;
        DeleteObject(bmp);
    }
    std::printf("%zu inputs (%zu of the corpus), %d shown\n", inputs.size(), corpus.size(), shown);
    EXPECT_GT(shown, 20);
}

}  // namespace
