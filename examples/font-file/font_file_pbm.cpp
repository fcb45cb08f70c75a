// font-file-pbm: draws a text with the glyphs of a bitmap font file on a
// 1-bit surface just large enough for its ink and a 1-pixel border, and
// writes it as a binary PBM file (P4). The font's own advances and offsets
// place the glyphs: spacing 0.
//
//   font-file-pbm FONT FILE.pbm TEXT
//
// Exit codes: 0 written, 1 the font or the file failed (the message says
// which), 2 bad arguments.

#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

#include "talmirex/font/DrawCore.h"
#include "talmirex/font/Measure.h"
#include "talmirex/font/Surfaces.h"
#include "talmirex/fontfile/FontFile.h"

namespace {

constexpr int Border = 1;

bool WritePbm(const char* path, int width, int height, const std::vector<std::uint8_t>& rows) {
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        std::perror(path);
        return false;
    }
    const bool written = std::fprintf(file, "P4\n%d %d\n", width, height) > 0 &&
                         std::fwrite(rows.data(), 1, rows.size(), file) == rows.size();
    if (std::fclose(file) != 0 || !written) {
        std::fprintf(stderr, "font-file-pbm: %s: could not be written\n", path);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: font-file-pbm FONT FILE.pbm TEXT\n");
        return 2;
    }
    try {
        const talmirex::fontfile::LoadedFont font = talmirex::fontfile::LoadFontFile(argv[1]);
        const talmirex::TextString text{std::string_view(argv[3])};
        const talmirex::Rect ink = talmirex::InkBox(font.Table(), text, 0, 0, 0);
        const int width = ink.Width() + 2 * Border;
        const int height = ink.Height() + 2 * Border;
        const int stride = (width + 7) / 8;
        std::vector<std::uint8_t> rows(static_cast<std::size_t>(stride * height), 0);
        talmirex::DrawTextWith(font.Table(), text, static_cast<std::int16_t>(Border - ink.left),
                               static_cast<std::int16_t>(Border - ink.top), 1, 0,
                               talmirex::BitRowSurface(rows.data(), width, height, stride));
        return WritePbm(argv[2], width, height, rows) ? 0 : 1;
    } catch (const talmirex::fontfile::FontFileError& error) {
        std::fprintf(stderr, "font-file-pbm: %s\n", error.what());
        return 1;
    }
}
