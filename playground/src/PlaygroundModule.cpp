// The WebAssembly module behind the playground page: the font module's
// tables and drawing core, a 640 x 480 screen of colour numbers for the text
// the page draws, the sample screen, and the palettes that show them. The
// page's script turns typed text into the fonts' bytes through Utf8Buffer
// and FontBytesOfUtf8 (the library's UTF-8 mapping), copies the text's bytes
// into TextBuffer, calls DrawPlaygroundText and paints ScreenPixels through
// Palette; nothing here allocates memory.

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "Palettes.h"
#include "SampleScreen.h"
#include "ScreenBackground.h"
#include "ScreenMemory.h"
#include "talmirex/font/ColourCode.h"
#include "talmirex/font/DrawCore.h"
#include "talmirex/font/Fonts.h"
#include "talmirex/font/Measure.h"
#include "talmirex/font/Rect.h"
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
};

constexpr std::size_t TextBufferSize = 1024;  // more than a text holds: the cut is the font module's
constexpr std::size_t Utf8BufferSize = 4 * TextBufferSize;  // UTF-8 takes up to 4 bytes a character

ScreenMemory textScreen;
ScreenMemory sampleScreen;
std::array<std::uint8_t, TextBufferSize> textBuffer{};
std::array<std::uint8_t, Utf8BufferSize> utf8Buffer{};
std::array<std::uint8_t, Utf8BufferSize> convertedBuffer{};
std::int32_t replacedCharacters = 0;
std::array<std::uint8_t, 16 * 3> paletteBytes{};
DrawFacts facts;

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

// The font of `rows` rows, or its extended font; nullptr for no such font.
const GlyphTable* FontOf(int rows, int latin1) { return latin1 != 0 ? Latin1FontOfRows(rows) : FontOfRows(rows); }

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
    const TextString text(std::string_view(reinterpret_cast<const char*>(textBuffer.data()),
                                           static_cast<std::size_t>(std::clamp<int>(length, 0, TextBufferSize))));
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
    if (!ink.Empty()) {
        facts.inkLeft = ink.left;
        facts.inkTop = ink.top;
        facts.inkRight = ink.right;
        facts.inkBottom = ink.bottom;
    }
    facts.changedPixels = ChangedPixels(textScreen, fill);
    facts.colourKind = static_cast<std::int32_t>(ColourKindOf(code16));
    facts.bytesWithoutEntry =
        static_cast<std::int32_t>(std::count_if(text.begin(), text.end(), [font](std::uint8_t byte) { return !font->HasEntry(byte); }));
    return 0;
}

TALMIREX_EXPORT void DrawPlaygroundSampleScreen() { DrawSampleScreen(sampleScreen); }
