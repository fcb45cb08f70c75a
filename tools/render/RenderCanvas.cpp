/*
 * Draws a text, or a sheet of a font's glyphs, into an image of palette indices. A text goes first
 * onto a Canvas, which holds one byte per pixel and is addressed in screen coordinates less an
 * origin; CanvasImage then scales it up and lays the grid's outlines over it. RenderSheet goes
 * without CanvasImage and blits one small canvas per label and glyph straight into its image.
 * Image sizes are checked before the pixels are allocated, and one that is too large throws
 * UsageError.
 */
#include "RenderCanvas.h"

#include <algorithm>
#include <limits>

#include "talmirex/font/DrawCore.h"
#include "talmirex/font/Fonts.h"
#include "talmirex/font/Measure.h"
#include "talmirex/font/TextString.h"
#include "talmirex/platform/AttributePalette.h"
#include "talmirex/platform/Dac.h"
#include "talmirex/base/ScreenGeometry.h"

namespace talmirex::render {

namespace {

using graph::ScreenHeight;
using graph::ScreenWidth;
constexpr int MaxCanvasColumns = 32767;          // a pen position is 16-bit
constexpr long long MaxImagePixels = 100'000'000;  // a --at screen at scale 16 is 79 million

// The rows every glyph of a font lies in, the default glyph's included.
struct RowRange {
    int top = 0;
    int bottom = 0;
    // Both ends belong to the range: rows -2 to 9 are 12 rows.
    int Count() const { return bottom - top + 1; }
};

RowRange FontRows(const GlyphTable& font) {
    const talmirex::FontRows rows = RowsOf(font);
    return {rows.firstRow, rows.lastRow};
}

void CheckImageSize(long long width, long long height) {
    // The product is formed in 64 bits, so sizes that would overflow an int are still compared
    // rightly; exactly 100,000,000 pixels pass.
    if (width * height > MaxImagePixels) {
        throw UsageError("the image would be " + std::to_string(width) + " x " + std::to_string(height) +
                         " pixels, more than " + std::to_string(MaxImagePixels) + "; use a smaller --scale");
    }
}

platform::IndexedImage BlankImage(int width, int height, Palette palette) {
    CheckImageSize(width, height);
    platform::IndexedImage image;
    image.width = width;
    image.height = height;
    // What no blit covers, such as the margins of a sheet, keeps index 0.
    image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    image.palette = PaletteColours(palette);
    return image;
}

// Drops a pixel outside the image, so the outlines of cells that reach past an edge need no
// clipping by the caller.
void SetImagePixel(platform::IndexedImage& image, int x, int y, std::uint8_t value) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)] =
        value;
}

// Copies the canvas into the image at (x, y), every pixel as a scale x scale
// block; colour 0 is copied too.
void Blit(const Canvas& canvas, platform::IndexedImage& image, int x, int y, int scale) {
    for (int row = 0; row < canvas.Height(); ++row) {
        for (int column = 0; column < canvas.Width(); ++column) {
            const std::uint8_t value = canvas.At(column, row);
            for (int dy = 0; dy < scale; ++dy) {
                // At scale 3, canvas pixel (2, 1) fills image columns x + 6 to x + 8 and rows y +
                // 3 to y + 5.
                for (int dx = 0; dx < scale; ++dx) SetImagePixel(image, x + column * scale + dx, y + row * scale + dy, value);
            }
        }
    }
}

// Marks the outermost image pixels of a rectangle, every other one, so the
// ink under the line stays visible.
void DottedOutline(platform::IndexedImage& image, int left, int top, int right, int bottom) {
    for (int x = left; x <= right; ++x) {
        for (const int y : {top, bottom}) {
            // Testing x + y ties the dots to the image position, so two outlines running over the
            // same edge mark the same pixels instead of filling each other's gaps.
            if (((x + y) & 1) == 0) SetImagePixel(image, x, y, MarkColour);
        }
    }
    for (int y = top; y <= bottom; ++y) {
        for (const int x : {left, right}) {
            if (((x + y) & 1) == 0) SetImagePixel(image, x, y, MarkColour);
        }
    }
}

void SolidOutline(platform::IndexedImage& image, int left, int top, int right, int bottom) {
    for (int x = left; x <= right; ++x) {
        SetImagePixel(image, x, top, MarkColour);
        SetImagePixel(image, x, bottom, MarkColour);
    }
    for (int y = top; y <= bottom; ++y) {
        SetImagePixel(image, left, y, MarkColour);
        SetImagePixel(image, right, y, MarkColour);
    }
}

std::string Hex2(std::uint8_t byte) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    return {Digits[byte >> 4], Digits[byte & 15]};
}

}  // namespace

// Lets the block renderer apply the same limit to its canvas, at scale 1, before it allocates one.
void CheckCanvasSize(long long width, long long height) { CheckImageSize(width, height); }

// The origin is the screen position of the top left pixel: with originX -3, screen column 0 is
// stored in canvas column 3. Width and height must not be negative, as the casts to size_t would
// make them huge.
Canvas::Canvas(int width, int height, int originX, int originY)
    : width_(width), height_(height), originX_(originX), originY_(originY),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0) {}

void Canvas::Fill(Background background) {
    for (int row = 0; row < height_; ++row) {
        for (int column = 0; column < width_; ++column) {
            // The colour is asked for by screen position, so a background that varies with
            // position does not shift with the canvas's origin.
            pixels_[Index(column, row)] = BackgroundColour(background, originX_ + column, originY_ + row);
        }
    }
}

// Takes screen coordinates and ignores those off the canvas. Only the low four bits of the colour
// are kept: 17 is stored as 1, so drawing cannot reach palette entry 16, the mark's.
void Canvas::PutPixel(std::int16_t x, std::int16_t y, std::int16_t colour) {
    const int column = x - originX_;
    const int row = y - originY_;
    if (column < 0 || row < 0 || column >= width_ || row >= height_) return;
    pixels_[Index(column, row)] = static_cast<std::uint8_t>(colour & 15);
}

// Off the canvas the answer is 0, which a caller cannot tell from a pixel of colour 0.
std::uint16_t Canvas::GetPixel(std::int16_t x, std::int16_t y) const {
    const int column = x - originX_;
    const int row = y - originY_;
    if (column < 0 || row < 0 || column >= width_ || row >= height_) return 0;
    return pixels_[Index(column, row)];
}

const GlyphTable& FontTable(int rows, bool latin1) {
    const GlyphTable* font = latin1 ? Latin1FontOfRows(rows) : FontOfRows(rows);
    // A height without a font gives Font8, also when latin1 is set, so the reference is always
    // valid.
    return font != nullptr ? *font : Font8;
}

std::vector<platform::Rgb8> PaletteColours(Palette palette) {
    std::vector<platform::Rgb8> colours;
    const platform::Dac dac;  // in its power-on state
    const platform::AttributePalette attributes;
    for (int i = 0; i < 16; ++i) {
        if (palette == Palette::Grey) {
            // Colour i gets level 4 * i, 60 for colour 15, in the same scale as the DAC registers
            // that the other branch widens.
            const auto grey = static_cast<std::uint8_t>(4 * i);
            colours.push_back(platform::Widen({grey, grey, grey}));
        } else {
            // Two lookups: the attribute palette names the DAC register of colour i, and that
            // register holds the colour. Indexing the DAC by i would skip the first mapping.
            colours.push_back(platform::Widen(dac.Register(attributes.DacRegisterOf(static_cast<std::uint8_t>(i)))));
        }
    }
    // Must come last, as entry 16: CanvasImage cuts it off by shortening the palette to 16.
    colours.push_back(MarkRgb);
    return colours;
}

platform::IndexedImage RenderText(const RenderOptions& options) { return RenderText(options, FontTable(options.font, options.latin1)); }

platform::IndexedImage RenderText(const RenderOptions& options, const GlyphTable& font) {
    if (options.block.width) return RenderTextBlock(options, font);
    const TextString text(options.text);
    std::vector<Cell> cells;

    std::optional<Canvas> canvas;
    if (options.at) {
        const std::int16_t x = options.at->x;
        const std::int16_t y = options.at->y;
        canvas.emplace(ScreenWidth, ScreenHeight);
        canvas->Fill(options.background);
        DrawTextWith(font, text, x, y, options.colour, options.spacing, *canvas);
        std::int16_t pen = x;
        for (const std::uint8_t character : text) {
            const GlyphCode glyph = font.Lookup(character);
            // Cell row r lies on screen row y - 1 + r. The right and bottom stored here are
            // inclusive; CanvasImage adds the 1.
            cells.push_back({pen, y - 1 + glyph.TopRow(), pen + glyph.Width(), y - 1 + glyph.BottomRow()});
            // The pen stays in 16 bits here: past 32767 it goes on from the negative end, so 32760
            // plus 12 becomes -32764.
            pen = Wrap16(pen + GlyphAdvance(glyph, options.spacing));
        }
    } else {
        // Drawn from x 0 and y 1, so that cell row r lands on screen row r;
        // the canvas covers every column the pen passes and the ink reaches.
        const RowRange rows = FontRows(font);
        // Wider than a pen position, so that the bounds can be tested against the 16-bit limits
        // before they are narrowed.
        long long pen = 0;
        long long left = 0;
        long long right = 0;
        for (const std::uint8_t character : text) {
            const GlyphCode glyph = font.Lookup(character);
            cells.push_back({static_cast<int>(pen), glyph.TopRow(), static_cast<int>(pen) + glyph.Width(),
                             glyph.BottomRow()});
            // The pen counts both before and after its advance, so a negative advance widens the
            // canvas to the left: from pen 0, an advance of -5 makes left -5.
            left = std::min(left, pen);
            right = std::max(right, pen + glyph.Columns());
            pen += GlyphAdvance(glyph, options.spacing);
            left = std::min(left, pen);
            right = std::max(right, pen);
            // Tested after each glyph, which stops a long text early and keeps the pen within what
            // the casts to int above can hold.
            if (left < std::numeric_limits<std::int16_t>::min() || right > MaxCanvasColumns) {
                throw UsageError("the text is too wide for one image (past 32767 columns); use --at");
            }
        }
        const Rect ink = InkBox(font, text, 0, 1, options.spacing);
        if (!ink.Empty()) {
            left = std::min<long long>(left, ink.left);
            right = std::max<long long>(right, ink.right);
        }
        // An empty text leaves both bounds at 0 and still gets one column.
        const long long width = std::max<long long>(1, right - left);
        // Each bound can be in range while their distance is not: -10 to 32760 is 32770 columns.
        if (width > MaxCanvasColumns) throw UsageError("the text is too wide for one image (past 32767 columns); use --at");
        CheckImageSize(width, rows.Count());
        // With left as the origin, a glyph drawn at a negative x still lands on the canvas.
        canvas.emplace(static_cast<int>(width), rows.Count(), static_cast<int>(left), rows.top);
        canvas->Fill(options.background);
        DrawTextWith(font, text, 0, 1, options.colour, options.spacing, *canvas);
    }
    return CanvasImage(*canvas, cells, options);
}

platform::IndexedImage CanvasImage(const Canvas& canvas, const std::vector<Cell>& cells, const RenderOptions& options) {
    const int scale = options.scale;
    // Has to come before the next line, whose products are plain int and could overflow for a size
    // this check refuses.
    CheckImageSize(static_cast<long long>(canvas.Width()) * scale, static_cast<long long>(canvas.Height()) * scale);
    platform::IndexedImage image = BlankImage(canvas.Width() * scale, canvas.Height() * scale, options.palette);
    Blit(canvas, image, 0, 0, scale);
    if (options.grid) {
        for (const Cell& cell : cells) {
            // The far edges are the last image pixels of the inclusive cell: at scale 3 and origin
            // 0, columns 2 to 5 span image columns 6 to 17.
            DottedOutline(image, (cell.left - canvas.OriginX()) * scale, (cell.top - canvas.OriginY()) * scale,
                          (cell.right - canvas.OriginX() + 1) * scale - 1,
                          (cell.bottom - canvas.OriginY() + 1) * scale - 1);
        }
    } else {
        // Without a grid no outline uses the mark's colour, so its entry goes and 16 remain.
        image.palette.resize(16);
    }
    return image;
}

platform::IndexedImage RenderSheet(const RenderOptions& options) {
    constexpr int Margin = 4;
    constexpr std::int16_t GlyphColour = 15;
    constexpr std::int16_t LabelColour = 10;
    constexpr int TilesPerRowMax = 16;
    constexpr int SheetWidthGoal = 1280;

    const GlyphTable& font = FontTable(options.font, options.latin1);
    // The labels of an extended font's sheet are drawn in the extended 8-row
    // font, which has all its characters.
    const GlyphTable& labelFont = FontTable(8, options.latin1);
    const RowRange rows = FontRows(font);
    const RowRange labelRows = FontRows(labelFont);
    const int scale = options.scale;
    const int labelScale = scale >= 4 ? 2 : 1;

    std::vector<std::uint8_t> characters;
    int widestGlyph = 1;
    // Counted in int, since a uint8_t would wrap to 0 before reaching 256 and the loop would not
    // end.
    for (int byte = 0; byte < 256; ++byte) {
        const auto character = static_cast<std::uint8_t>(byte);
        if (!font.HasEntry(character)) continue;
        characters.push_back(character);
        widestGlyph = std::max(widestGlyph, font.Lookup(character).Columns());
    }
    // The label: the hex byte, and the character itself where the label's
    // font can draw it.
    const auto label = [&labelFont](std::uint8_t character) {
        std::string text = Hex2(character);
        // Byte 41h is labelled "41 A"; a space would show nothing, so its label is the hex byte
        // alone.
        if (character != ' ' && labelFont.HasEntry(character)) text += std::string(" ") + static_cast<char>(character);
        return text;
    };
    int widestLabel = 1;
    for (const std::uint8_t character : characters) {
        // The pen's end, starting from 0 with spacing 1, serves as the label's width; the label
        // canvases below are sized and drawn with the same start and spacing.
        widestLabel = std::max<int>(widestLabel, PenAfter(labelFont, TextString(label(character)), 0, 1));
    }

    // Each tile: margin, label, margin, the glyph's rows inside a one-pixel
    // outline, margin.
    const int glyphAreaWidth = widestGlyph * scale + 2;
    const int tileWidth = std::max(glyphAreaWidth, widestLabel * labelScale) + 2 * Margin;
    const int tileHeight = Margin + labelRows.Count() * labelScale + Margin + rows.Count() * scale + 2 + Margin;
    // Tiles 100 wide go 12 to a row, tiles 50 wide 16 rather than 25. A tile wider than 1280 would
    // give 0, which the lower bound raises to 1, keeping the divisions by perRow valid.
    const int perRow = std::clamp(SheetWidthGoal / tileWidth, 1, TilesPerRowMax);
    // Rounds up: 20 characters at 16 to a row need 2 rows. A font without entries still gets one
    // blank row, so the image has a size.
    const int tileRows = std::max<int>(1, (static_cast<int>(characters.size()) + perRow - 1) / perRow);
    platform::IndexedImage image = BlankImage(perRow * tileWidth, tileRows * tileHeight, options.palette);

    for (std::size_t i = 0; i < characters.size(); ++i) {
        const std::uint8_t character = characters[i];
        const int tileX = static_cast<int>(i % static_cast<std::size_t>(perRow)) * tileWidth;
        const int tileY = static_cast<int>(i / static_cast<std::size_t>(perRow)) * tileHeight;

        const TextString labelText(label(character));
        Canvas labelCanvas(PenAfter(labelFont, labelText, 0, 1), labelRows.Count(), 0, labelRows.top);
        DrawTextWith(labelFont, labelText, 0, 1, LabelColour, 1, labelCanvas);
        Blit(labelCanvas, image, tileX + Margin, tileY + Margin, labelScale);

        const GlyphCode glyph = font.Lookup(character);
        const char byte = static_cast<char>(character);
        Canvas glyphCanvas(glyph.Columns(), rows.Count(), 0, rows.top);
        DrawTextWith(font, TextString(std::string_view(&byte, 1)), 0, 1, GlyphColour, 0, glyphCanvas);
        // The extra 1 here and in glyphY leaves room for the outline, which lies just outside the
        // glyph; tile sizes count it as the + 2.
        const int glyphX = tileX + Margin + 1;
        const int glyphY = tileY + Margin + labelRows.Count() * labelScale + Margin + 1;
        Blit(glyphCanvas, image, glyphX, glyphY, scale);
        // The outline follows the glyph's own rows, not the font's: with rows.top 0 and scale 2,
        // glyph rows 2 to 9 put its lines at glyphY + 3 and glyphY + 20.
        SolidOutline(image, glyphX - 1, glyphY + (glyph.TopRow() - rows.top) * scale - 1,
                     glyphX + glyph.Columns() * scale, glyphY + (glyph.BottomRow() - rows.top + 1) * scale);
    }
    return image;
}

}  // namespace talmirex::render
