// font-table-pbm: draws TEXT with talmirex::FileFont, the glyph table the
// build made from a font file (CMakeLists.txt), on a 1-bit surface just large
// enough for its ink and a 1-pixel border, and writes it as a binary PBM
// file (P4). The table's glyphs already hold the font file's advance, so the
// text is drawn with spacing 0.
//
//   font-table-pbm FILE.pbm TEXT
//
// Exit codes: 0 written, 1 the file could not be written, 2 bad arguments.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "talmirex/font/DrawCore.h"
#include "talmirex/font/GlyphTable.h"
#include "talmirex/font/Measure.h"
#include "talmirex/font/Surfaces.h"

// Defined in the source the encoder wrote (FileFont.cpp).
namespace talmirex {
extern const GlyphTable FileFont;
}

namespace {

constexpr int Border = 1;
constexpr std::int16_t Spacing = 0;

bool WritePbm(const char* path, int width, int height, const std::vector<std::uint8_t>& rows) {
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        std::perror(path);
        return false;
    }
    const bool written = std::fprintf(file, "P4\n%d %d\n", width, height) > 0 &&
                         std::fwrite(rows.data(), 1, rows.size(), file) == rows.size();
    if (std::fclose(file) != 0 || !written) {
        std::fprintf(stderr, "font-table-pbm: %s: could not be written\n", path);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: font-table-pbm FILE.pbm TEXT\n");
        return 2;
    }

    const talmirex::TextString text{std::string(argv[2])};
    const talmirex::Rect ink = talmirex::InkBox(talmirex::FileFont, text, 0, 0, Spacing);
    const int width = ink.Width() + 2 * Border;
    const int height = ink.Height() + 2 * Border;
    const int stride = (width + 7) / 8;

    std::vector<std::uint8_t> rows(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height));
    talmirex::BitRowSurface surface(rows.data(), width, height, stride);
    talmirex::DrawTextWith(talmirex::FileFont, text, static_cast<std::int16_t>(Border - ink.left),
                           static_cast<std::int16_t>(Border - ink.top), 1, Spacing, surface);

    if (!WritePbm(argv[1], width, height, rows)) return 1;
    std::printf("%s: %d x %d\n", argv[1], width, height);
    return 0;
}
