// Inputs the fuzz targets (fuzz/) found faults with, kept in their seed
// folders fuzz/corpus/NAME/ and checked here as the programs meet them, in
// the ordinary builds: each must now give its clear error.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "talmirex/fontfile/FontFileReader.h"

namespace talmirex {
namespace {

std::string SeedBytes(const std::string& target, const std::string& name) {
    const std::filesystem::path path = std::filesystem::path(TALMIREX_SOURCE_DIR) / "fuzz" / "corpus" / target / name;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    EXPECT_TRUE(in.good() || in.eof()) << path;
    return bytes.str();
}

// A BDF glyph with a BBX and no BITMAP lines: FreeType gives its size but no
// pixels, and the reader once read them from a null pointer.
TEST(FuzzFindings, AFontGlyphWithASizeButNoBitmapIsRefusedByName) {
    const std::string seed = SeedBytes("font_file", "bbx-without-bitmap");
    ASSERT_GT(seed.size(), 1U);
    // The target's first byte chooses the strike; 0: the file's only one.
    const std::vector<std::uint8_t> font(seed.begin() + 1, seed.end());
    try {
        fontfile::ReadFontBytes(font, "found.bdf", {});
        FAIL() << "read without an error";
    } catch (const fontfile::FontFileError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("found.bdf"), std::string::npos) << message;
        EXPECT_NE(message.find("67 \"g\""), std::string::npos) << message;
        EXPECT_NE(message.find("no bitmap data"), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace talmirex
