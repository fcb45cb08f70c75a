// hello-pbm: draws "Hello, world" with the 16-row font on a 1-bit surface
// just large enough for its ink and a 2-pixel border, measured before
// drawing, and writes it as a binary PBM file (P4): the surface's rows of
// packed bits, most significant bit first, are the file's rows as they are.
//
//   hello-pbm FILE.pbm
//
// Exit codes: 0 written, 1 the file could not be written, 2 bad arguments.

#include <cstdint>
#include <cstdio>
#include <vector>

#include "talmirex/font/DrawCore.h"
#include "talmirex/font/Fonts.h"
#include "talmirex/font/Measure.h"
#include "talmirex/font/Surfaces.h"

namespace {

constexpr int Border = 2;
constexpr std::int16_t Spacing = 1;

bool WritePbm(const char* path, int width, int height, const std::vector<std::uint8_t>& rows) {
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        std::perror(path);
        return false;
    }
    const bool written = std::fprintf(file, "P4\n%d %d\n", width, height) > 0 &&
                         std::fwrite(rows.data(), 1, rows.size(), file) == rows.size();
    if (std::fclose(file) != 0 || !written) {
        std::fprintf(stderr, "hello-pbm: %s: could not be written\n", path);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: hello-pbm FILE.pbm\n");
        return 2;
    }

    const talmirex::TextString text = "Hello, world";
    const talmirex::Rect ink = talmirex::InkBox(talmirex::Font16, text, 0, 0, Spacing);
    const int width = ink.Width() + 2 * Border;
    const int height = ink.Height() + 2 * Border;
    const int stride = (width + 7) / 8;

    std::vector<std::uint8_t> rows(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height));
    talmirex::BitRowSurface surface(rows.data(), width, height, stride);
    talmirex::DrawTextWith(talmirex::Font16, text, static_cast<std::int16_t>(Border - ink.left),
                           static_cast<std::int16_t>(Border - ink.top), 1, Spacing, surface);

    if (!WritePbm(argv[1], width, height, rows)) return 1;
    std::printf("%s: %d x %d\n", argv[1], width, height);
    return 0;
}
