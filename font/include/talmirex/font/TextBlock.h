#pragma once
// Text blocks: a text of any length laid out in lines within a width, each
// line aligned in it, and drawn line by line by DrawTextWith, onto every
// target and surface and with every colour code it takes.
//
//   LayOutTextBlock(font, text, block, onLine)      hands each line (TextLine) to onLine, first to last;
//                                                   gives the number of lines
//   LayOutTextBlockInto(font, text, block, lines)   the first lines into the caller's span; gives the
//                                                   number of lines the block has (may be more)
//   MeasureTextBlock(font, text, block)             the lines, the widest line's width, the height
//   TextBlockInkBox(font, text, block)              the smallest Rect holding every ink pixel
//   DrawTextBlock(font, text, block, code, target)  draws every line
//   DrawTextLine(font, text, line, code, spacing, target)  draws one laid-out line
//   ForEachLinePiece(font, text, line, spacing, piece)     a line as the texts DrawTextWith draws
//
// The rules of the layout (TextBlock holds the box, the alignment, the
// spacing, the line gap and the limit on lines):
//
//   - A line feed (0Ah) ends a line; a carriage return right before it
//     belongs to the break. Every break starts a line, so "a\n" is two lines,
//     the second empty, and the empty text is one empty line.
//   - A tab (09h) is a space: it breaks like one, is measured and drawn as
//     the space glyph. These two are the blanks.
//   - Between breaks the lines are filled greedily: a line takes words (runs
//     of bytes that are not blanks) as long as it still fits after each of
//     their glyphs. A word that does not fit starts the next line, and the
//     blanks before it are dropped. A line fits when its width is at most
//     the block's width; its width is its pen advance (W + 1 + spacing after
//     each glyph, as PenAdvance counts it) without its trailing blanks.
//   - Blanks at the end of any line are not counted and not drawn; blanks at
//     the start of the text or after a break are kept (an indent).
//   - A word too wide for a line of its own is broken after its last glyph
//     that fits, and its rest starts the next line; a line holds at least
//     one glyph of it, even one that does not fit.
//   - With spacings of -1 and above no glyph moves the pen back, so "fits
//     after each glyph" is "fits after its last"; with a spacing below -1
//     the first glyph that makes the line too wide ends it.
//   - Alignment: a line's first glyph goes to x (left), to
//     x + (width - line width) / 2 rounded down (centre) or to
//     x + width - line width (right); a line wider than the block starts
//     left of x when centred or right-aligned.
//   - Line k (from 0) has font row 1 on row y + k * pitch, the pitch being
//     the font's rows (every row its cells take, the default glyph's
//     included: 9, 13, 17 and 27 for Font8, Font12, Font16 and Font24; see
//     RowsOf in Measure.h) plus the line gap. With the default gap of 1
//     (DefaultLineGap) one blank row lies between the cells of two lines:
//     pitches of 10, 14, 18 and 28. A gap of 0 makes cells touch, a negative
//     one makes them overlap.
//   - At most maxLines lines: when the text needs more, the last line kept
//     ends in "..." (three full stops, the font's own glyph): glyphs are
//     dropped from its end, and then its trailing blanks, until its width
//     and the advance of "..." together fit. If even "..." alone is too wide
//     the line is "..." alone. A limit of 0 lays out no line.
//
// Positions are 16-bit as in the text procedures: each line's x and y, and
// the pen within it, wrap around and are never tested for overflow. Widths
// and heights are counted in 64 bits, so a text of any length measures
// exactly. Lines longer than 255 bytes are drawn in pieces of 255, each
// from where the pen stands after the piece before: the same pixels, in the
// same order, as one walk over the whole line. Nothing here allocates, and
// the text is read, never copied whole.

#include "talmirex/RequiresCxx20.h"

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>
#include <type_traits>

#include "talmirex/font/ColourCode.h"
#include "talmirex/font/DrawCore.h"
#include "talmirex/font/GlyphTable.h"
#include "talmirex/font/Measure.h"
#include "talmirex/font/Rect.h"
#include "talmirex/font/Surface.h"
#include "talmirex/font/TextString.h"
#include "talmirex/font/Wrap16.h"

namespace talmirex {

enum class TextAlign { Left, Centre, Right };

// Blank rows between the cells of one line and the next.
inline constexpr std::int16_t DefaultLineGap = 1;
// No limit on the number of lines.
inline constexpr std::size_t NoLineLimit = std::numeric_limits<std::size_t>::max();

// The box a text is laid out in and how: x and y as DrawTextWith takes them
// for the first line (its font row 1 on row y), the width in columns.
struct TextBlock {
    std::int16_t x = 0;
    std::int16_t y = 0;
    int width = 0;
    TextAlign align = TextAlign::Left;
    std::int16_t spacing = 1;  // columns added after every glyph, as in DrawTextWith
    std::int16_t lineGap = DefaultLineGap;
    std::size_t maxLines = NoLineLimit;
};

// One line of a block: bytes start to end - 1 of the text (no trailing
// blank, no break), then "..." where elided, drawn from (x, y).
struct TextLine {
    std::size_t start = 0;
    std::size_t end = 0;
    std::int16_t x = 0;      // the pen at its first glyph
    std::int16_t y = 0;      // the row of its font row 1
    std::int64_t width = 0;  // its pen advance, "..." included
    bool elided = false;     // ends in "..."
    friend constexpr bool operator==(const TextLine&, const TextLine&) = default;
};

struct TextBlockSize {
    std::size_t lines = 0;
    std::int64_t width = 0;   // the widest line's width (0 without lines)
    std::int64_t height = 0;  // from the top of the first line's cells to the bottom of the last's
    friend constexpr bool operator==(const TextBlockSize&, const TextBlockSize&) = default;
};

// Every row the font's cells take.
constexpr int FontCellRows(const GlyphTable& font) {
    const FontRows rows = RowsOf(font);
    return rows.lastRow - rows.firstRow + 1;
}

// From one line's row to the next's.
constexpr int LinePitch(const GlyphTable& font, std::int16_t lineGap) { return FontCellRows(font) + lineGap; }

namespace detail {

constexpr std::uint8_t ByteAt(std::string_view text, std::size_t at) { return static_cast<std::uint8_t>(text[at]); }

constexpr bool IsBlank(std::uint8_t byte) { return byte == ' ' || byte == '\t'; }

// The byte whose glyph a text byte is drawn and measured with: a tab is a space.
constexpr std::uint8_t GlyphByteOf(std::uint8_t byte) { return byte == '\t' ? static_cast<std::uint8_t>(' ') : byte; }

// The bytes of the line break at `at`: 1 for LF, 2 for CR LF, 0 for none.
constexpr std::size_t BreakLengthAt(std::string_view text, std::size_t at) {
    if (ByteAt(text, at) == '\n') return 1;
    if (ByteAt(text, at) == '\r' && at + 1 < text.size() && ByteAt(text, at + 1) == '\n') return 2;
    return 0;
}

constexpr std::int64_t AdvanceAt(const GlyphTable& font, std::string_view text, std::size_t at, std::int16_t spacing) {
    return GlyphAdvance(font, GlyphByteOf(ByteAt(text, at)), spacing);
}

// A position counted in 64 bits, back in 16 as the drawing wraps it.
constexpr std::int16_t Wrap16Of(std::int64_t value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(value)));
}

// One line found from its first byte, before elision and alignment.
struct FoundLine {
    std::size_t end = 0;     // after its last byte that is not a trailing blank
    std::int64_t width = 0;  // its pen advance up to `end`
    std::size_t next = 0;    // the first byte of the next line
    bool last = false;       // the text ends on this line
};

// The line that starts at `start`, by the rules above. Each byte is looked
// at a bounded number of times over a whole layout: a word's glyphs are
// taken only while the line fits, so a long word is never measured whole
// again for each line it is broken over.
inline FoundLine FindLine(const GlyphTable& font, std::string_view text, std::size_t start, int width,
                          std::int16_t spacing) {
    FoundLine line{start, 0, start, false};
    bool holdsWord = false;
    bool full = false;  // a word was broken: nothing more goes on the line
    std::size_t at = start;
    std::int64_t pen = 0;
    for (;;) {
        while (at < text.size() && IsBlank(ByteAt(text, at))) pen += AdvanceAt(font, text, at++, spacing);
        if (at == text.size()) {
            line.next = at;
            line.last = true;
            return line;
        }
        if (const std::size_t breakLength = BreakLengthAt(text, at)) {
            line.next = at + breakLength;
            return line;
        }
        if (full) {  // the rest of the broken word, or the word after it, starts the next line
            line.next = at;
            return line;
        }
        const std::size_t word = at;
        bool fits = true;
        while (at < text.size() && !IsBlank(ByteAt(text, at)) && BreakLengthAt(text, at) == 0) {
            const std::int64_t after = pen + AdvanceAt(font, text, at, spacing);
            if (after > width) {
                fits = false;
                break;
            }
            pen = after;
            ++at;
        }
        if (fits) {
            line.end = at;
            line.width = pen;
            holdsWord = true;
            continue;
        }
        if (holdsWord) {  // a soft break: the blanks before the word are dropped
            line.next = word;
            return line;
        }
        // The line's first word is too wide for it: broken, with at least
        // one of its glyphs on this line.
        if (at == word) pen += AdvanceAt(font, text, at++, spacing);
        line.end = at;
        line.width = pen;
        full = true;
    }
}

inline std::int64_t EllipsisAdvance(const GlyphTable& font, std::int16_t spacing) {
    return 3 * static_cast<std::int64_t>(GlyphAdvance(font, '.', spacing));
}

// Makes the line end in "...": drops glyphs from its end, and then its
// trailing blanks, until it and the "..." fit.
inline void Elide(const GlyphTable& font, std::string_view text, int width, std::int16_t spacing, TextLine& line) {
    const std::int64_t ellipsis = EllipsisAdvance(font, spacing);
    while (line.end > line.start && line.width + ellipsis > width) {
        line.width -= AdvanceAt(font, text, --line.end, spacing);
        while (line.end > line.start && IsBlank(ByteAt(text, line.end - 1))) {
            line.width -= AdvanceAt(font, text, --line.end, spacing);
        }
    }
    line.width += ellipsis;
    line.elided = true;
}

// Rounded down also where the difference is negative (a line wider than the block).
constexpr std::int64_t FloorHalf(std::int64_t value) { return value >= 0 ? value / 2 : -((-value + 1) / 2); }

constexpr std::int16_t AlignedX(const TextBlock& block, std::int64_t lineWidth) {
    switch (block.align) {
        case TextAlign::Centre: return Wrap16Of(block.x + FloorHalf(block.width - lineWidth));
        case TextAlign::Right: return Wrap16Of(block.x + block.width - lineWidth);
        case TextAlign::Left: break;
    }
    return block.x;
}

}  // namespace detail

// Lays the text out and hands each line to `onLine` (called with a
// const TextLine&), first to last; gives the number of lines.
template <class OnLine>
    requires std::invocable<OnLine&, const TextLine&>
inline std::size_t LayOutTextBlock(const GlyphTable& font, std::string_view text, const TextBlock& block,
                                   OnLine&& onLine) {
    const int pitch = LinePitch(font, block.lineGap);
    std::size_t count = 0;
    std::size_t start = 0;
    std::int16_t y = block.y;
    while (count < block.maxLines) {
        const detail::FoundLine found = detail::FindLine(font, text, start, block.width, block.spacing);
        TextLine line{start, found.end, block.x, y, found.width, false};
        ++count;
        if (!found.last && count == block.maxLines) detail::Elide(font, text, block.width, block.spacing, line);
        line.x = detail::AlignedX(block, line.width);
        const TextLine& laidOut = line;
        onLine(laidOut);
        if (found.last) break;
        start = found.next;
        y = Wrap16(y + pitch);
    }
    return count;
}

// The first lines.size() lines into `lines`; gives the number of lines the
// block has, which may be more than it holds.
inline std::size_t LayOutTextBlockInto(const GlyphTable& font, std::string_view text, const TextBlock& block,
                                       std::span<TextLine> lines) {
    std::size_t index = 0;
    return LayOutTextBlock(font, text, block, [&](const TextLine& line) {
        if (index < lines.size()) lines[index] = line;
        ++index;
    });
}

inline TextBlockSize MeasureTextBlock(const GlyphTable& font, std::string_view text, const TextBlock& block) {
    TextBlockSize size;
    size.lines = LayOutTextBlock(font, text, block, [&](const TextLine& line) {
        size.width = size.lines == 0 ? line.width : std::max(size.width, line.width);
        ++size.lines;
    });
    if (size.lines != 0) {
        size.height = static_cast<std::int64_t>(size.lines - 1) * LinePitch(font, block.lineGap) + FontCellRows(font);
    }
    return size;
}

// Hands `piece` (called with a const TextString& and the pen it starts at)
// the texts that draw the line: its bytes in pieces of at most 255, tabs as
// spaces, each from the pen after the one before, then "..." where elided.
template <class Piece>
    requires std::invocable<Piece&, const TextString&, std::int16_t>
inline void ForEachLinePiece(const GlyphTable& font, std::string_view text, const TextLine& line, std::int16_t spacing,
                             Piece&& piece) {
    std::int16_t pen = line.x;
    for (std::size_t at = line.start; at < line.end;) {
        std::array<char, TextString::MaxLength> bytes{};
        const std::size_t length = std::min(line.end - at, TextString::MaxLength);
        for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>(detail::GlyphByteOf(detail::ByteAt(text, at + i)));
        const TextString part(std::string_view(bytes.data(), length));
        piece(part, pen);
        pen = PenAfter(font, part, pen, spacing);
        at += length;
    }
    if (line.elided) {
        const TextString ellipsis("...");
        piece(ellipsis, pen);
    }
}

// The ink of every line, as InkBox gives it for each from the line's x and y.
inline Rect TextBlockInkBox(const GlyphTable& font, std::string_view text, const TextBlock& block) {
    Rect box;
    LayOutTextBlock(font, text, block, [&](const TextLine& line) {
        ForEachLinePiece(font, text, line, block.spacing, [&](const TextString& part, std::int16_t pen) {
            box = Union(box, InkBox(font, part, pen, line.y, block.spacing));
        });
    });
    return box;
}

// Draws one line of a layout of `text`, as DrawTextWith draws a text.
template <class Target>
    requires ClippedSurface<std::remove_cvref_t<Target>> || PixelTarget<std::remove_reference_t<Target>>
inline void DrawTextLine(const GlyphTable& font, std::string_view text, const TextLine& line, ColourCode code,
                         std::int16_t spacing, Target&& target) {
    ForEachLinePiece(font, text, line, spacing, [&](const TextString& part, std::int16_t pen) {
        DrawTextWith(font, part, pen, line.y, code, spacing, target);
    });
}

// Lays the text out and draws every line onto `target`, a library surface
// or any pixel target, as DrawTextWith takes them.
template <class Target>
    requires ClippedSurface<std::remove_cvref_t<Target>> || PixelTarget<std::remove_reference_t<Target>>
inline void DrawTextBlock(const GlyphTable& font, std::string_view text, const TextBlock& block, ColourCode code,
                          Target&& target) {
    LayOutTextBlock(font, text, block,
                    [&](const TextLine& line) { DrawTextLine(font, text, line, code, block.spacing, target); });
}

}  // namespace talmirex
