#include "talmirex/fontfile/BdfExport.h"

#include <algorithm>
#include <array>
#include <optional>
#include <sstream>
#include <vector>

#include "talmirex/font/CodePage.h"
#include "talmirex/fontfile/DrawnCell.h"
#include "talmirex/glyphsource/GlyphSource.h"

namespace talmirex::fontfile {

const char* const FontCopyright =
    "TALMIREX - font by Ostrevan - Quillant. Copyright (c) 2026 the talmirex developers.";
const char* const FontNotice =
    "TALMIREX - font by Ostrevan - Quillant. Released under the MIT License (the LICENSE file of talmirex).";

namespace {

// With the resolution at 72 dpi a point is a pixel: POINT_SIZE is ten times
// PIXEL_SIZE, and SWIDTH is the advance in thousandths of the pixel size.
constexpr int Resolution = 72;

// PostScript names of the printable ASCII bytes, 20h to 7Eh.
constexpr std::array<const char*, 95> AsciiGlyphNames{
    "space", "exclam", "quotedbl", "numbersign", "dollar", "percent", "ampersand", "quotesingle",
    "parenleft", "parenright", "asterisk", "plus", "comma", "hyphen", "period", "slash",
    "zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
    "colon", "semicolon", "less", "equal", "greater", "question", "at",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "bracketleft", "backslash", "bracketright", "asciicircum", "underscore", "grave",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z",
    "braceleft", "bar", "braceright", "asciitilde"};

std::string Hex(unsigned value, int digits) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string text(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = Digits[value & 15];
    return text;
}

std::string GlyphNameOf(std::uint8_t character) {
    if (character >= 0x20 && character <= 0x7E) return AsciiGlyphNames[character - 0x20];
    const std::optional<char32_t> codePoint = CodePointOfByte(character);
    if (!codePoint) return "byte" + Hex(character, 2);
    return "uni" + Hex(static_cast<unsigned>(*codePoint), 4);
}

// The table holds one of Windows-1252's marks (or a byte in their range):
// written as Unicode, not as ISO 8859-1, whose 80h to 9Fh are controls.
bool NeedsUnicode(const GlyphTable& table) {
    for (int byte = 0x80; byte < 0xA0; ++byte) {
        if (table.HasEntry(static_cast<std::uint8_t>(byte))) return true;
    }
    return false;
}

// The glyph's ENCODING in the font's registry; -1 for none.
long EncodingOf(std::uint8_t character, bool unicode) {
    if (!unicode) return character;
    const std::optional<char32_t> codePoint = CodePointOfByte(character);
    return codePoint ? static_cast<long>(*codePoint) : -1L;
}

std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';  // BDF doubles a quote inside a string
        quoted += c;
    }
    return quoted + "\"";
}

struct OutGlyph {
    std::uint8_t character;
    std::string name;
    GlyphCell cell;
    int advance;
};

// The space draws as the default glyph does: nothing, over 6 columns.
bool SpaceIsDefaultLike(const GlyphTable& table) {
    return table.Lookup(' ').Columns() == DefaultGlyph.Columns() && !CellOf(table, ' ').AnyInk();
}

std::optional<std::uint8_t> FirstByteWithoutEntry(const GlyphTable& table) {
    for (int byte = 0; byte < 256; ++byte) {
        if (!table.HasEntry(static_cast<std::uint8_t>(byte))) return static_cast<std::uint8_t>(byte);
    }
    return std::nullopt;
}

// `name` says which glyph, as messages name it.
int AdvanceOf(const GlyphCode& glyph, std::int16_t spacing, const std::string& name) {
    const int advance = glyph.Columns() + spacing;
    if (advance < 0) {
        throw BdfExportError(name + " is " + std::to_string(glyph.Columns()) + " column(s) wide: with spacing " +
                             std::to_string(spacing) + " its advance would be " + std::to_string(advance) +
                             "; a font file's advances are 0 or more");
    }
    return advance;
}

// One BITMAP line: the row's pixels from column 0, 1 the most significant
// bit, padded to whole bytes.
std::string BitmapRow(const GlyphCell& cell, int row) {
    const int bytes = (cell.columns + 7) / 8;
    std::string line;
    for (int b = 0; b < bytes; ++b) {
        unsigned value = 0;
        for (int bit = 0; bit < 8; ++bit) {
            const int column = b * 8 + bit;
            if (column < cell.columns && cell.Ink(column, row)) value |= 0x80u >> bit;
        }
        line += Hex(value, 2);
    }
    return line;
}

}  // namespace

std::string WriteBdf(const BdfFont& font) {
    if (font.pixelSize < 1) {
        throw BdfExportError("a pixel size of " + std::to_string(font.pixelSize) + ": a font's size is 1 pixel or more");
    }
    const GlyphTable& table = *font.table;
    // Rows are summed and subtracted in a type no table's rows can overflow
    // (a checked table's are 0 to 190, but the sums need not trust that).
    const long long baseline = table.BaselineRow();

    std::vector<OutGlyph> glyphs;
    for (int byte = 0; byte < 256; ++byte) {
        const auto character = static_cast<std::uint8_t>(byte);
        if (!table.HasEntry(character)) continue;
        const GlyphCode glyph = table.Lookup(character);
        const std::string name = GlyphNameOf(character);
        glyphs.push_back({character, name, CellOf(table, character),
                          AdvanceOf(glyph, font.spacing, "glyph " + glyphsource::GlyphName(character))});
    }
    std::optional<std::uint8_t> defaultChar;
    if (SpaceIsDefaultLike(table)) {
        defaultChar = ' ';
    } else if ((defaultChar = FirstByteWithoutEntry(table))) {
        // A byte without an entry draws the table's default glyph.
        glyphs.push_back({*defaultChar, "defaultglyph", CellOf(table, *defaultChar),
                          AdvanceOf(table.Lookup(*defaultChar), font.spacing, "the default glyph")});
        std::sort(glyphs.begin(), glyphs.end(),
                  [](const OutGlyph& a, const OutGlyph& b) { return a.character < b.character; });
    }

    // Rows as BDF counts them: font row r is pixel row baseline - r above the
    // baseline; a cell's BBX y offset is the pixel row of its bottom row.
    long long firstRow = baseline;
    long long lastRow = baseline;
    int widest = 1;
    long long advanceSum = 0;
    for (const OutGlyph& glyph : glyphs) {
        firstRow = std::min<long long>(firstRow, glyph.cell.topRow);
        lastRow = std::max<long long>(lastRow, glyph.cell.bottomRow);
        widest = std::max(widest, glyph.cell.columns);
        advanceSum += glyph.advance;
    }
    const long long ascent = baseline - firstRow + 1;
    const long long descent = lastRow - baseline;
    const long long averageWidth =
        glyphs.empty() ? 0 : (advanceSum * 10 + static_cast<long long>(glyphs.size()) / 2) / static_cast<long long>(glyphs.size());
    const long long pointSize = 10LL * font.pixelSize;  // decipoints at 72 dpi

    const bool unicode = NeedsUnicode(table);
    const std::string registry = unicode ? "ISO10646" : "ISO8859";
    const std::string fontName = "-Talmirex-Talmirex-Medium-R-Normal--" + std::to_string(font.pixelSize) + "-" +
                                 std::to_string(pointSize) + "-" + std::to_string(Resolution) + "-" +
                                 std::to_string(Resolution) + "-P-" + std::to_string(averageWidth) + "-" + registry +
                                 "-1";

    std::ostringstream out;
    out << "STARTFONT 2.1\n";
    if (!font.generatedBy.empty()) out << "COMMENT Generated by " << font.generatedBy << "\n";
    out << "COMMENT The " << font.pixelSize << "-row font of talmirex, spacing " << font.spacing << ".\n"
        << "FONT " << fontName << "\n"
        << "SIZE " << font.pixelSize << " " << Resolution << " " << Resolution << "\n"
        << "FONTBOUNDINGBOX " << widest << " " << (lastRow - firstRow + 1) << " 0 " << (baseline - lastRow) << "\n";

    std::vector<std::string> properties = {
        "FOUNDRY \"Talmirex\"",
        "FAMILY_NAME \"Talmirex\"",
        "WEIGHT_NAME \"Medium\"",
        "SLANT \"R\"",
        "SETWIDTH_NAME \"Normal\"",
        "ADD_STYLE_NAME \"\"",
        "PIXEL_SIZE " + std::to_string(font.pixelSize),
        "POINT_SIZE " + std::to_string(pointSize),
        "RESOLUTION_X " + std::to_string(Resolution),
        "RESOLUTION_Y " + std::to_string(Resolution),
        "SPACING \"P\"",
        "AVERAGE_WIDTH " + std::to_string(averageWidth),
        "CHARSET_REGISTRY " + Quoted(registry),
        "CHARSET_ENCODING \"1\"",
        "FONT_ASCENT " + std::to_string(ascent),
        "FONT_DESCENT " + std::to_string(descent),
        "COPYRIGHT " + Quoted(FontCopyright),
        "NOTICE " + Quoted(FontNotice),
    };
    if (defaultChar && EncodingOf(*defaultChar, unicode) >= 0) {
        properties.push_back("DEFAULT_CHAR " + std::to_string(EncodingOf(*defaultChar, unicode)));
    }
    out << "STARTPROPERTIES " << properties.size() << "\n";
    for (const std::string& property : properties) out << property << "\n";
    out << "ENDPROPERTIES\n"
        << "CHARS " << glyphs.size() << "\n";

    for (const OutGlyph& glyph : glyphs) {
        const GlyphCell& cell = glyph.cell;
        const long long scalableWidth =
            font.pixelSize > 0 ? (static_cast<long long>(glyph.advance) * 1000 + font.pixelSize / 2) / font.pixelSize : 0;
        out << "STARTCHAR " << glyph.name << "\n"
            << "ENCODING " << EncodingOf(glyph.character, unicode) << "\n"
            << "SWIDTH " << scalableWidth << " 0\n"
            << "DWIDTH " << glyph.advance << " 0\n"
            << "BBX " << cell.columns << " " << cell.Rows() << " 0 " << (baseline - cell.bottomRow) << "\n"
            << "BITMAP\n";
        for (int row = cell.topRow; row <= cell.bottomRow; ++row) out << BitmapRow(cell, row) << "\n";
        out << "ENDCHAR\n";
    }
    out << "ENDFONT\n";
    return out.str();
}

}  // namespace talmirex::fontfile
