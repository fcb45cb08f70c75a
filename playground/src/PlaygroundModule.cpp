// The WebAssembly module behind the playground page: the font module's
// tables and drawing core, a 640 x 480 screen of colour numbers for the text
// the page draws, the sample screen, and the palettes that show them. The
// page's script turns typed text into the fonts' bytes through Utf8Buffer
// and FontBytesOfUtf8 (the library's UTF-8 mapping), copies the text's bytes
// into TextBuffer, calls DrawPlaygroundText (one line) or
// DrawPlaygroundBlock (a block of lines) and paints ScreenPixels through
// Palette; nothing here allocates memory. The glyph explorer and the BDF
// download are GlyphExplorer.cpp's.

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "FontChoice.h"
#include "Palettes.h"
#include "SampleScreen.h"
#include "ScreenBackground.h"
#include "ScreenMemory.h"
#include "talmirex/font/ColourCode.h"
#include "talmirex/font/DrawCore.h"
#include "talmirex/font/Fonts.h"
#include "talmirex/font/Measure.h"
#include "talmirex/font/Rect.h"
#include "talmirex/font/TextBlock.h"
#include "talmirex/font/TextString.h"
#include "talmirex/font/Utf8.h"
#include "talmirex/font/Wrap16.h"

#define TALMIREX_EXPORT extern "C" __attribute__((used, visibility("default")))

namespace talmirex::playground {
namespace {

// What the last DrawPlaygroundText call found, in the order the page reads it.
struct DrawFacts {
    std::int32_t drawnLength = 0;        // bytes drawn: the text cut to 255
    std::int32_t penAdvance = 0;         // how far the text moves the pen (may be negative)
    std::int32_t penAfter = 0;           // the pen after the last glyph, wrapped in 16 bits
    std::int32_t inkLeft = 0;            // the ink box in screen coordinates,
    std::int32_t inkTop = 0;             // half-open (right and bottom just
    std::int32_t inkRight = 0;           // past the ink), also off the screen;
    std::int32_t inkBottom = 0;          // all 0 where nothing is ink
    std::int32_t changedPixels = 0;      // screen pixels the code changed
    std::int32_t colourKind = 0;         // ColourKindOf(code)
    std::int32_t bytesWithoutEntry = 0;  // bytes drawn with the default glyph
    std::int32_t lineCount = 0;          // a block's lines (1 for one line)
    std::int32_t blockHeight = 0;        // a block's rows, first line's cells to the last's
};

// One line of the last block drawn, in the order the page reads it.
struct BlockLine {
    std::int32_t start = 0;   // its bytes in the text: start to end - 1
    std::int32_t end = 0;
    std::int32_t x = 0;       // the pen at its first glyph
    std::int32_t y = 0;       // the row of its font row 1
    std::int32_t width = 0;   // its pen advance, "..." included
    std::int32_t elided = 0;  // 1 where it ends in "..."
};
constexpr std::size_t BlockLineSize = 512;  // lines beyond these are drawn, not listed

constexpr std::size_t TextBufferSize = 4096;  // a block's text; a line's is cut to 255 by the font module
constexpr std::size_t Utf8BufferSize = 4 * TextBufferSize;  // UTF-8 takes up to 4 bytes a character

ScreenMemory textScreen;
ScreenMemory sampleScreen;
std::array<std::uint8_t, TextBufferSize> textBuffer{};
std::array<std::uint8_t, Utf8BufferSize> utf8Buffer{};
std::array<std::uint8_t, Utf8BufferSize> convertedBuffer{};
std::int32_t replacedCharacters = 0;
std::array<std::uint8_t, 16 * 3> paletteBytes{};
std::array<BlockLine, BlockLineSize> blockLines{};
DrawFacts facts;

// The ink box into the facts; all 0 where nothing is ink.
void RecordInkBox(const Rect& ink) {
    if (ink.Empty()) return;
    facts.inkLeft = ink.left;
    facts.inkTop = ink.top;
    facts.inkRight = ink.right;
    facts.inkBottom = ink.bottom;
}

void FillBackground(ScreenMemory& screen, render::Background background) {
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) screen.pixels[ScreenMemory::Index(x, y)] = render::BackgroundColour(background, x, y);
    }
}

// The pixels of the screen that no longer show the background.
int ChangedPixels(const ScreenMemory& screen, render::Background background) {
    int changed = 0;
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = 0; x < ScreenWidth; ++x) {
            if (screen.pixels[ScreenMemory::Index(x, y)] != render::BackgroundColour(background, x, y)) ++changed;
        }
    }
    return changed;
}

std::string_view TextOfBuffer(int length) {
    return std::string_view(reinterpret_cast<const char*>(textBuffer.data()),
                            static_cast<std::size_t>(std::clamp<int>(length, 0, TextBufferSize)));
}

int BytesWithoutEntry(const GlyphTable& font, std::string_view text) {
    return static_cast<int>(
        std::count_if(text.begin(), text.end(), [&font](char byte) { return !font.HasEntry(static_cast<std::uint8_t>(byte)); }));
}

// A count or width in 64 bits as the page reads it, held at 32 bits.
std::int32_t Held32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

TextAlign AlignOf(int align) {
    if (align == 1) return TextAlign::Centre;
    if (align == 2) return TextAlign::Right;
    return TextAlign::Left;
}

}  // namespace
}  // namespace talmirex::playground

using namespace talmirex;
using namespace talmirex::playground;

TALMIREX_EXPORT std::uint8_t* TextBuffer() { return textBuffer.data(); }
TALMIREX_EXPORT int TextBufferCapacity() { return static_cast<int>(TextBufferSize); }
TALMIREX_EXPORT int MaxTextLength() { return static_cast<int>(TextString::MaxLength); }
TALMIREX_EXPORT std::uint8_t* ScreenPixels() { return textScreen.pixels.data(); }
TALMIREX_EXPORT std::uint8_t* SamplePixels() { return sampleScreen.pixels.data(); }
TALMIREX_EXPORT const std::int32_t* LastDrawFacts() { return &facts.drawnLength; }
TALMIREX_EXPORT std::uint8_t* Utf8Buffer() { return utf8Buffer.data(); }
TALMIREX_EXPORT int Utf8BufferCapacity() { return static_cast<int>(Utf8BufferSize); }
TALMIREX_EXPORT const std::uint8_t* ConvertedBytes() { return convertedBuffer.data(); }

// Turns the first `length` bytes of Utf8Buffer, UTF-8 text, into the fonts'
// bytes in ConvertedBytes; returns how many. ReplacedCharacters then says
// how many characters became the replacement byte.
TALMIREX_EXPORT int FontBytesOfUtf8(int length) {
    const std::string_view utf8(reinterpret_cast<const char*>(utf8Buffer.data()),
                                static_cast<std::size_t>(std::clamp<int>(length, 0, Utf8BufferSize)));
    const FontBytesFromUtf8Result result = FontBytesFromUtf8(utf8, convertedBuffer);
    replacedCharacters = static_cast<std::int32_t>(result.replaced);
    return static_cast<int>(result.written);
}
TALMIREX_EXPORT int ReplacedCharacters() { return replacedCharacters; }
TALMIREX_EXPORT int ReplacementByteOfText() { return ReplacementByte; }

// The Unicode code point a byte stands for, or -1 for none (CodePage.h).
TALMIREX_EXPORT int CodePointOfFontByte(int byte) {
    const std::optional<char32_t> codePoint = CodePointOfByte(static_cast<std::uint8_t>(byte));
    return codePoint ? static_cast<int>(*codePoint) : -1;
}

// The 16 colours of palette 0 (grey) or 1 (vga), red, green, blue each.
TALMIREX_EXPORT const std::uint8_t* Palette(int choice) {
    const auto colours = PaletteColours(choice == 1 ? PaletteChoice::Vga : PaletteChoice::Grey);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        paletteBytes[3 * i] = colours[i].red;
        paletteBytes[3 * i + 1] = colours[i].green;
        paletteBytes[3 * i + 2] = colours[i].blue;
    }
    return paletteBytes.data();
}

// 1 when the font with `rows` rows (its extended font where `latin1` is 1)
// has a glyph of its own for `byte`, 0 when the byte takes the default
// glyph, -1 for a font that does not exist.
TALMIREX_EXPORT int FontHasEntry(int rows, int latin1, int byte) {
    const GlyphTable* font = FontOf(rows, latin1);
    if (font == nullptr) return -1;
    return font->HasEntry(static_cast<std::uint8_t>(byte)) ? 1 : 0;
}

// The kind of colour code (ColourKind: 0 plain, 1..4 the read-modify-write
// codes 256..259, 5..12 the gradients 1000..8000, 13 no rule).
TALMIREX_EXPORT int ColourKindOfCode(int code) { return static_cast<int>(ColourKindOf(Wrap16(code))); }

// Fills the screen with the background (0 black, 1 pattern) and draws the
// first `length` bytes of TextBuffer with the font of `rows` rows (its
// extended font where `latin1` is 1) at (x, y), as the text procedures do.
// Returns 0, or -1 for a font that does not exist (the screen is left alone
// then).
TALMIREX_EXPORT int DrawPlaygroundText(int rows, int latin1, int length, int x, int y, int code, int spacing,
                                       int background) {
    const GlyphTable* font = FontOf(rows, latin1);
    if (font == nullptr) return -1;
    const TextString text(TextOfBuffer(length));
    const std::int16_t x16 = Wrap16(x);
    const std::int16_t y16 = Wrap16(y);
    const ColourCode code16 = Wrap16(code);
    const std::int16_t spacing16 = Wrap16(spacing);

    const render::Background fill = background == 1 ? render::Background::Pattern : render::Background::Black;
    FillBackground(textScreen, fill);
    DrawTextWith(*font, text, x16, y16, code16, spacing16, textScreen.Surface());

    const Rect ink = InkBox(*font, text, x16, y16, spacing16);
    facts = DrawFacts{};
    facts.drawnLength = static_cast<std::int32_t>(text.Length());
    facts.penAdvance = PenAdvance(*font, text, spacing16);
    facts.penAfter = PenAfter(*font, text, x16, spacing16);
    RecordInkBox(ink);
    facts.changedPixels = ChangedPixels(textScreen, fill);
    facts.colourKind = static_cast<std::int32_t>(ColourKindOf(code16));
    facts.bytesWithoutEntry = BytesWithoutEntry(*font, std::string_view(reinterpret_cast<const char*>(text.begin()), text.Length()));
    facts.lineCount = 1;
    facts.blockHeight = FontCellRows(*font);
    return 0;
}

TALMIREX_EXPORT const std::int32_t* BlockLines() { return &blockLines[0].start; }
TALMIREX_EXPORT int BlockLineCapacity() { return static_cast<int>(BlockLineSize); }

// As DrawPlaygroundText, but the whole text of TextBuffer laid out as a block
// of lines (TextBlock.h) `width` columns wide from (x, y): `align` 0 left,
// 1 centre, 2 right; `lineGap` rows between lines; at most `maxLines` lines
// (below 0: no limit). LastDrawFacts' pen advance is then the widest line's
// width, its ink box the block's; BlockLines holds the first lines.
TALMIREX_EXPORT int DrawPlaygroundBlock(int rows, int latin1, int length, int x, int y, int code, int spacing,
                                        int background, int width, int align, int lineGap, int maxLines) {
    const GlyphTable* font = FontOf(rows, latin1);
    if (font == nullptr) return -1;
    const std::string_view text = TextOfBuffer(length);
    TextBlock block;
    block.x = Wrap16(x);
    block.y = Wrap16(y);
    block.width = std::max(width, 0);
    block.align = AlignOf(align);
    block.spacing = Wrap16(spacing);
    block.lineGap = Wrap16(lineGap);
    block.maxLines = maxLines < 0 ? NoLineLimit : static_cast<std::size_t>(maxLines);
    const ColourCode code16 = Wrap16(code);

    const render::Background fill = background == 1 ? render::Background::Pattern : render::Background::Black;
    FillBackground(textScreen, fill);
    DrawTextBlock(*font, text, block, code16, textScreen.Surface());

    std::size_t listed = 0;
    LayOutTextBlock(*font, text, block, [&](const TextLine& line) {
        if (listed == BlockLineSize) return;
        blockLines[listed++] = BlockLine{Held32(static_cast<std::int64_t>(line.start)), Held32(static_cast<std::int64_t>(line.end)),
                                         line.x, line.y, Held32(line.width), line.elided ? 1 : 0};
    });
    const TextBlockSize size = MeasureTextBlock(*font, text, block);
    const Rect ink = TextBlockInkBox(*font, text, block);
    facts = DrawFacts{};
    facts.drawnLength = Held32(static_cast<std::int64_t>(text.size()));
    facts.penAdvance = Held32(size.width);
    facts.penAfter = block.x;
    RecordInkBox(ink);
    facts.changedPixels = ChangedPixels(textScreen, fill);
    facts.colourKind = static_cast<std::int32_t>(ColourKindOf(code16));
    facts.bytesWithoutEntry = BytesWithoutEntry(*font, text);
    facts.lineCount = Held32(static_cast<std::int64_t>(size.lines));
    facts.blockHeight = Held32(size.height);
    return 0;
}

TALMIREX_EXPORT void DrawPlaygroundSampleScreen() { DrawSampleScreen(sampleScreen); }
