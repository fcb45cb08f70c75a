// The module's side of the page's glyph explorer and its BDF download: one
// glyph of a font described (its GlyphCode, cell and advance) and drawn into
// a picture of its own, and a whole font written as BDF by the same writer
// as talmirex-render --bdf.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "FontChoice.h"
#include "talmirex/font/DrawCore.h"
#include "talmirex/font/IndexedSurface.h"
#include "talmirex/font/Measure.h"
#include "talmirex/font/TextBlock.h"
#include "talmirex/font/TextString.h"
#include "talmirex/font/Wrap16.h"
#include "talmirex/fontfile/BdfExport.h"

#define TALMIREX_EXPORT extern "C" __attribute__((used, visibility("default")))

namespace talmirex::playground {
namespace {

// What the last DescribeGlyph call found, in the order the page reads it.
struct GlyphFacts {
    std::int32_t hasEntry = 0;     // 1: a glyph of its own; 0: the default glyph
    std::int32_t columns = 0;      // W + 1
    std::int32_t topRow = 0;       // the cell's rows, in font rows
    std::int32_t bottomRow = 0;
    std::int32_t advance = 0;      // W + 1 + spacing
    std::int32_t codeLength = 0;   // bytes of the GlyphCode in GlyphCodeBytes
    std::int32_t pictureRows = 0;  // GlyphPixels: columns x these rows,
    std::int32_t firstRow = 0;     // from the font's first row down
};

// A GlyphCode names at most 256 columns and rows 0 to 190.
constexpr int PictureColumns = 256;
constexpr int PictureRows = GlyphCode::HighestRow + 1;

std::array<std::uint8_t, GlyphCode::MaxLength> codeBytes{};
std::array<std::uint8_t, PictureColumns * PictureRows> picture{};
GlyphFacts glyphFacts;
std::string bdf;

// The render tool's command that writes the same file, for its first comment.
std::string RenderCommandOf(int rows, int latin1, std::int16_t spacing) {
    return "talmirex-render --bdf " + std::to_string(rows) + (latin1 != 0 ? " --latin1" : "") + " --spacing " +
           std::to_string(spacing);
}

// The writer refuses a negative advance: every glyph's, the default one's
// included, must be 0 or more.
bool AdvancesAreWhole(const GlyphTable& font, std::int16_t spacing) {
    int narrowest = DefaultGlyph.Columns();
    for (int byte = 0; byte < 256; ++byte) {
        const auto character = static_cast<std::uint8_t>(byte);
        if (font.HasEntry(character)) narrowest = std::min(narrowest, font.Lookup(character).Columns());
    }
    return narrowest + spacing >= 0;
}

}  // namespace
}  // namespace talmirex::playground

using namespace talmirex;
using namespace talmirex::playground;

TALMIREX_EXPORT const std::int32_t* LastGlyphFacts() { return &glyphFacts.hasEntry; }
TALMIREX_EXPORT const std::uint8_t* GlyphCodeBytes() { return codeBytes.data(); }
TALMIREX_EXPORT const std::uint8_t* GlyphPixels() { return picture.data(); }

// Describes the glyph the font draws for `byte` (LastGlyphFacts, its code in
// GlyphCodeBytes) and draws it in colour 1 on 0 into GlyphPixels, a picture
// of its columns by every row of the font's cells, as DrawTextWith draws it.
// Returns 0, or -1 for a font that does not exist.
TALMIREX_EXPORT int DescribeGlyph(int rows, int latin1, int byte, int spacing) {
    const GlyphTable* font = FontOf(rows, latin1);
    if (font == nullptr) return -1;
    const auto character = static_cast<std::uint8_t>(byte);
    const GlyphCode glyph = font->Lookup(character);
    const FontRows fontRows = RowsOf(*font);
    glyphFacts = GlyphFacts{};
    glyphFacts.hasEntry = font->HasEntry(character) ? 1 : 0;
    glyphFacts.columns = glyph.Columns();
    glyphFacts.topRow = glyph.TopRow();
    glyphFacts.bottomRow = glyph.BottomRow();
    glyphFacts.advance = GlyphAdvance(glyph, Wrap16(spacing));
    glyphFacts.codeLength = static_cast<std::int32_t>(glyph.Length());
    std::copy(glyph.Text().begin(), glyph.Text().end(), codeBytes.begin());
    glyphFacts.firstRow = fontRows.firstRow;
    glyphFacts.pictureRows = std::min(FontCellRows(*font), PictureRows);

    const int columns = std::min(glyph.Columns(), PictureColumns);
    std::fill(picture.begin(), picture.end(), std::uint8_t{0});
    IndexedSurface surface(picture.data(), columns, glyphFacts.pictureRows, columns);
    // Font row r lands on picture row r - firstRow.
    const char text = static_cast<char>(character);
    DrawTextWith(*font, TextString(std::string_view(&text, 1)), 0, Wrap16(1 - fontRows.firstRow), 1, 0, surface);
    return 0;
}

// Writes the font as BDF with `spacing` added to every advance, as
// talmirex-render --bdf ROWS [--latin1] --spacing SPACING does; BdfBytes
// then holds the file. Returns its length, -1 for a font that does not
// exist, -2 for a spacing that makes an advance negative.
TALMIREX_EXPORT int WriteFontBdf(int rows, int latin1, int spacing) {
    const GlyphTable* font = FontOf(rows, latin1);
    if (font == nullptr) return -1;
    const std::int16_t spacing16 = Wrap16(spacing);
    if (!AdvancesAreWhole(*font, spacing16)) return -2;
    bdf = fontfile::WriteBdf({font, rows, spacing16, RenderCommandOf(rows, latin1, spacing16)});
    return static_cast<int>(bdf.size());
}
TALMIREX_EXPORT const char* BdfBytes() { return bdf.data(); }
