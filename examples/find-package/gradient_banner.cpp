// gradient-banner: draws "The quick brown fox jumps" with the 24-row font in
// a vertical gradient, centred on a 320 x 48 RGBA image and clipped to a
// frame 16 pixels inside its left and right edges, and writes the image as a
// PNG file.
//
//   gradient-banner FILE.png
//
// Exit codes: 0 written, 1 the file could not be written, 2 bad arguments.

#include <png.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "talmirex/font/DrawCore.h"
#include "talmirex/font/Fonts.h"
#include "talmirex/font/Measure.h"
#include "talmirex/font/Surfaces.h"

namespace {

constexpr int Width = 320;
constexpr int Height = 48;
constexpr int Margin = 16;
constexpr std::int16_t Spacing = 1;
// Gradient 7: colour 2 + d / 2 at row offset d from each glyph's top row,
// 2 to 15 over the 24-row font's cells.
constexpr std::int16_t GradientCode = 7002;

// Colour 0 is the background; 2 to 15 run from warm yellow down to red.
constexpr std::array<talmirex::Rgba, 16> BannerColours = [] {
    std::array<talmirex::Rgba, 16> colours{};
    colours[0] = {20, 24, 40, 255};
    for (int i = 1; i < 16; ++i) {
        colours[i] = {255, static_cast<std::uint8_t>(240 - 12 * i), static_cast<std::uint8_t>(120 - 7 * i), 255};
    }
    return colours;
}();
constexpr talmirex::Palette BannerPalette{BannerColours};

bool WritePng(const char* path, const std::vector<std::uint8_t>& rgba) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = Width;
    image.height = Height;
    image.format = PNG_FORMAT_RGBA;
    if (png_image_write_to_file(&image, path, 0, rgba.data(), 4 * Width, nullptr) == 0) {
        std::fprintf(stderr, "gradient-banner: %s: %s\n", path, image.message);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gradient-banner FILE.png\n");
        return 2;
    }

    std::vector<std::uint8_t> rgba(4 * Width * Height);
    talmirex::Rgba8888Surface surface(rgba.data(), Width, Height, 4 * Width, BannerPalette);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) surface.PutPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0);
    }

    // Measure first: the ink box of the text drawn at (0, 0) says how far to
    // move it so that its ink sits in the middle of the image.
    const talmirex::TextString text = "The quick brown fox jumps";
    const talmirex::Rect ink = talmirex::InkBox(talmirex::Font24, text, 0, 0, Spacing);
    const auto x = static_cast<std::int16_t>((Width - ink.Width()) / 2 - ink.left);
    const auto y = static_cast<std::int16_t>((Height - ink.Height()) / 2 - ink.top);

    surface.SetClip({Margin, 0, Width - Margin, Height});
    talmirex::DrawTextWith(talmirex::Font24, text, x, y, GradientCode, Spacing, surface);

    if (!WritePng(argv[1], rgba)) return 1;
    std::printf("%s: %d x %d\n", argv[1], Width, Height);
    return 0;
}
