#pragma once
// What talmirex-render draws on: a canvas of colour numbers that stands for
// a window of screen coordinates, and the images made from it.

#include <cstdint>
#include <string>
#include <vector>

#include "RenderOptions.h"
#include "talmirex/font/GlyphTable.h"
#include "talmirex/platform/PngFile.h"

namespace talmirex::render {

// A pixel target for the drawing core: canvas pixel (0, 0) is screen
// position (originX, originY). Like the screen it keeps colour AND 15 and
// drops pixels outside it; off it a read gives 0.
class Canvas {
public:
    Canvas(int width, int height, int originX = 0, int originY = 0);

    // Every pixel takes the background's colour at its screen position.
    void Fill(Background background);

    void PutPixel(std::int16_t x, std::int16_t y, std::int16_t colour);
    std::uint16_t GetPixel(std::int16_t x, std::int16_t y) const;

    int Width() const { return width_; }
    int Height() const { return height_; }
    int OriginX() const { return originX_; }
    int OriginY() const { return originY_; }
    std::uint8_t At(int column, int row) const { return pixels_[Index(column, row)]; }

private:
    std::size_t Index(int column, int row) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(column);
    }

    int width_;
    int height_;
    int originX_;
    int originY_;
    std::vector<std::uint8_t> pixels_;
};

// Palette entry 16: the grid and the sheet's cell outlines.
inline constexpr std::uint8_t MarkColour = 16;
inline constexpr platform::Rgb8 MarkRgb{255, 136, 0};

// The font with this many rows; with `latin1`, its extended font.
const GlyphTable& FontTable(int rows, bool latin1);

// The 16 colours a palette choice shows, plus the mark colour.
std::vector<platform::Rgb8> PaletteColours(Palette palette);

// A glyph cell in screen coordinates, corners inclusive: what --grid outlines.
struct Cell {
    int left;
    int top;
    int right;
    int bottom;
};

// Throws UsageError for a canvas or image of more pixels than the tool makes.
void CheckCanvasSize(long long width, long long height);

// The canvas as the options' image: enlarged by the scale, the cells
// outlined where --grid asks.
platform::IndexedImage CanvasImage(const Canvas& canvas, const std::vector<Cell>& cells, const RenderOptions& options);

// The image of a text, as the options ask; throws UsageError when it cannot
// be made (a text too wide for a canvas, an image too large).
platform::IndexedImage RenderText(const RenderOptions& options);
// The same with the glyphs of `font` (a font file's) instead of options.font.
platform::IndexedImage RenderText(const RenderOptions& options, const GlyphTable& font);

// The image of a block of lines (--width, RenderBlock.cpp), with the glyphs of `font`.
platform::IndexedImage RenderTextBlock(const RenderOptions& options, const GlyphTable& font);

// The preview sheet of a whole font.
platform::IndexedImage RenderSheet(const RenderOptions& options);

}  // namespace talmirex::render
