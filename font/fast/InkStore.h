#pragma once
// The fast tier (internal: not installed).
//
// Storing a text on memory of one byte per pixel and InkOffsetStride bytes
// per row from a table's derived form, where the core's clip says a glyph's
// cell lies wholly inside (DrawCore.h hands the fast tier such memory as a
// TextMemory):
//
//   StoreTextByProgram   a constant table's text functions (TextPrograms.h)
//   StoreTextByOffsets   a table with offsets alone (a table made at run
//                        time, an extended font): each glyph stored from
//                        its strokes (InkStore)
//   StoreTextInBandOf    the same in a plain colour, where the table's rows
//                        at the text's baseline lie within the clip's: a
//                        loop of its own that tests only the clip's left and
//                        right edges per glyph and stores a glyph of a form
//                        without runs of four by its shape (StrokeShapes.h)
//
// Glyphs across an edge of the clip go back to the core's own walk
// (TextMemory::across). What is worked out once per call here, by the rule
// itself: a gradient's colour of each row offset, and what a
// read-modify-write code makes of each byte value (ByteAfterRule); neither
// changes a pixel.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "fast/ByteLanes.h"
#include "fast/InkFormView.h"
#include "fast/InkOffsets.h"
#include "fast/StrokeShapes.h"
#include "fast/TextPrograms.h"
#include "talmirex/font/DrawCore.h"
#include "talmirex/font/GlyphTable.h"
#include "talmirex/font/TextString.h"

namespace talmirex::fast {

using namespace talmirex::detail;

// One byte of memory as a pixel target, for the rule's reads and writes.
struct BytePixel {
    std::uint8_t* at;
    std::uint8_t mask;
    constexpr void PutPixel(std::int16_t, std::int16_t, std::int16_t colour) { *at = static_cast<std::uint8_t>(colour & mask); }
    constexpr std::uint16_t GetPixel(std::int16_t, std::int16_t) const { return *at; }
};

// What a read-modify-write code does to a byte of memory, for each value the
// byte may hold: the rule applied to that one pixel (a byte it leaves alone
// keeps its value). On memory the rule at an ink pixel is then one look-up.
using ByteAfterRule = std::array<std::uint8_t, 256>;

template <ColourKind Kind>
constexpr ByteAfterRule ByteAfterRuleOf(std::uint8_t mask) {
    ByteAfterRule after{};
    for (int value = 0; value < 256; ++value) {
        std::uint8_t byte = static_cast<std::uint8_t>(value);
        BytePixel pixel{&byte, mask};
        PaintInkPixelAs<Kind>(pixel, ReadModifyWriteCodeOf<Kind>, 0, 0, 0);
        after[static_cast<std::size_t>(value)] = byte;
    }
    return after;
}

// Made when the program is built for the masks of the screen (15) and of
// 8-bit memory (255); for another mask, made into `made`.
template <ColourKind Kind>
inline constexpr ByteAfterRule ByteAfterRuleOf15 = ByteAfterRuleOf<Kind>(15);
template <ColourKind Kind>
inline constexpr ByteAfterRule ByteAfterRuleOf255 = ByteAfterRuleOf<Kind>(255);

template <ColourKind Kind>
const std::uint8_t* ByteAfterRuleFor(std::uint8_t mask, ByteAfterRule& made) {
    if (mask == 15) return ByteAfterRuleOf15<Kind>.data();
    if (mask == 255) return ByteAfterRuleOf255<Kind>.data();
    made = ByteAfterRuleOf<Kind>(mask);
    return made.data();
}

// Hands `count` offsets with their colours to `put`, four at a time and then
// the one to three left; each four offsets, and then their colours
// (`colourOf`), are read before any of them is put: a byte store may alias
// anything, and would otherwise make each next one be read after it.
template <class ColourOf, class Put>
inline void ForEachOffset(const std::uint16_t* offset, int count, ColourOf colourOf, Put put) {
    for (const std::uint16_t* const blocksEnd = offset + (count & ~3); offset != blocksEnd; offset += 4) {
        const std::uint16_t a = offset[0], b = offset[1], c = offset[2], d = offset[3];
        const auto ca = colourOf(a), cb = colourOf(b), cc = colourOf(c), cd = colourOf(d);
        put(a, ca);
        put(b, cb);
        put(c, cc);
        put(d, cd);
    }
    switch (count & 3) {
        case 3: {
            const std::uint16_t a = offset[0], b = offset[1], c = offset[2];
            const auto ca = colourOf(a), cb = colourOf(b), cc = colourOf(c);
            put(a, ca);
            put(b, cb);
            put(c, cc);
            break;
        }
        case 2: {
            const std::uint16_t a = offset[0], b = offset[1];
            const auto ca = colourOf(a), cb = colourOf(b);
            put(a, ca);
            put(b, cb);
            break;
        }
        case 1: put(offset[0], colourOf(offset[0])); break;
        default: break;
    }
}

// Hands the strokes of a padded list (InkOffsets.h: PaddedStrokes) to
// `put`, four at a time, each four offsets and then their colours read
// before any is put; a stroke of the padding is the list's last again.
template <class ColourOf, class Put>
[[gnu::always_inline]] inline void ForEachStroke(const std::uint16_t* offset, std::size_t count, ColourOf colourOf, Put put) {
    for (const std::uint16_t* const end = offset + PaddedStrokes(count); offset != end; offset += 4) {
        const std::uint16_t a = offset[0], b = offset[1], c = offset[2], d = offset[3];
        const auto ca = colourOf(a), cb = colourOf(b), cc = colourOf(c), cd = colourOf(d);
        put(a, ca);
        put(b, cb);
        put(c, cc);
        put(d, cd);
    }
}

// A plain colour's strokes of one glyph (the byte four times over in
// `four`), from `strokes`: `quads` runs of four with one store of four bytes
// (none in a form without them), then `pairs` pairs with one store of two,
// then `singles` single pixels, each list padded (PaddedStrokes). A stroke
// counts its row from the band's top row, `above` bytes (its rows there
// times the stride) above `at`, the byte of the glyph's pen on a row of the
// memory; `at` lies in the glyph's cell, so every store does too.
[[gnu::always_inline]] inline void StorePlainStrokes(const std::uint16_t* strokes, std::size_t quads, std::size_t pairs,
                                                     std::size_t singles, std::uint8_t* at, std::ptrdiff_t above,
                                                     std::uint32_t four) {
    const auto sameColour = [](std::uint16_t) { return 0; };
    const auto byte = [at, above](std::uint16_t stroke) { return at + (std::ptrdiff_t{stroke} - above); };
    ForEachStroke(strokes, quads, sameColour, [byte, four](std::uint16_t stroke, int) { StoreStroke<4>(byte(stroke), four); });
    const std::uint16_t* const pairsAt = strokes + PaddedStrokes(quads);
    ForEachStroke(pairsAt, pairs, sameColour, [byte, four](std::uint16_t stroke, int) { StoreStroke<2>(byte(stroke), four); });
    ForEachStroke(pairsAt + PaddedStrokes(pairs), singles, sameColour,
                  [byte, four](std::uint16_t stroke, int) { StoreStroke<1>(byte(stroke), four); });
}

// The byte a code that reads nothing (plain or gradient) stores at an ink
// pixel of row offset d, on memory that keeps the bits of `mask`.
template <ColourKind Kind>
constexpr std::uint8_t StoredColour(ColourCode code, RowOffset d, std::uint8_t mask) {
    return static_cast<std::uint8_t>(ColourWithoutReading<Kind>(code, d) & mask);
}

// The fast path on memory, for the glyphs of a table with a derived form: a
// glyph's ink pixels are its offsets from the top-left byte of its cell, its
// strokes from the byte of its pen on the band's top row.
// Made once per call; the colour a code that reads nothing gives each row
// offset is worked out here, by the rule, once for the call.
template <ColourKind Kind, bool Fours>
class InkStore {
public:
    InkStore(const InkOffsetsView& form, ColourCode code, std::uint8_t mask) : form_(form), code_(code), mask_(mask) {
        if constexpr (Kind == ColourKind::Plain) {
            four_ = StoredColour<Kind>(code, 0, mask) * 0x01010101u;
        } else if constexpr (IsGradientKind<Kind>) {
            // Only the rows of the table's cells: no glyph drawn from the
            // form has more, so no other bucket is read.
            for (int row = 0; row < form.rows; ++row) {
                const std::uint8_t colour = StoredColour<Kind>(code, static_cast<RowOffset>(row), mask);
                const auto both = static_cast<std::uint16_t>(colour * 0x0101u);
                for (int i = 0; i < InkRowBuckets; ++i) colourPairOfBucket_[static_cast<std::size_t>(row * InkRowBuckets + i)] = both;
            }
        }
    }

    InkSpan Span(std::uint8_t character) const { return form_.Span(character); }

    // One glyph, its cell's top-left pixel at `cell`. What the stores need is
    // read into locals first: a byte store may alias anything, members
    // included, and would make every one of them be read again.
    void Glyph(const InkSpan span, std::uint8_t* cell) const {
        const std::uint16_t* const offsets = form_.offsets + span.first;
        if constexpr (Kind == ColourKind::Plain || IsGradientKind<Kind>) {
            Strokes(offsets + span.count, span.quads, span.pairs, span.singles, cell, span.topRow - form_.bandTop);
        } else if constexpr (IsReadModifyWriteKind<Kind>) {
            const std::uint8_t mask = mask_;
            const ColourCode code = code_;
            // The rule reads and writes each pixel itself (no colour ahead).
            ForEachOffset(
                offsets, span.count, [](std::uint16_t) { return 0; },
                [cell, mask, code](std::uint16_t at, int) {
                    BytePixel pixel{cell + at, mask};
                    PaintInkPixelAs<Kind>(pixel, code, 0, 0, 0);
                });
        }
    }

    // A plain or gradient colour's strokes of one glyph, its cell's top-left
    // pixel at `cell`, its top row `bandRow` rows below the band's: `quads`
    // runs of four (in a form that has them) from `strokes`, then `pairs`
    // pairs, then `singles` single pixels, each list padded (PaddedStrokes).
    [[gnu::always_inline]] void Strokes(const std::uint16_t* strokes, std::size_t quads, std::size_t pairs,
                                        std::size_t singles, std::uint8_t* cell, int bandRow) const {
        const std::ptrdiff_t above = std::ptrdiff_t{bandRow} * InkOffsetStride;
        if constexpr (Kind == ColourKind::Plain) {
            StorePlainStrokes(strokes, Fours ? quads : 0, pairs, singles, cell, above, four_);
        } else if constexpr (IsGradientKind<Kind>) {
            // By strokes too: the pixels of a run of four or a pair lie in
            // one row, so they take one colour, stored at once. A stroke's
            // bucket counts the band's rows; the glyph's own start
            // `bucketsAbove` later.
            const std::uint16_t* const colourPairOfBucket = colourPairOfBucket_.data();
            const unsigned bucketsAbove = static_cast<unsigned>(bandRow * InkRowBuckets);
            const auto colourPairOf = [colourPairOfBucket, bucketsAbove](std::uint16_t stroke) {
                return colourPairOfBucket[InkRowBucket(stroke) - bucketsAbove];
            };
            const auto byte = [cell, above](std::uint16_t stroke) { return cell + (std::ptrdiff_t{stroke} - above); };
            if (Fours) ForEachStroke(strokes, quads, colourPairOf, [byte](std::uint16_t stroke, std::uint16_t both) {
                StoreStroke<4>(byte(stroke), both * 0x00010001u);
            });
            // No runs of four in a form without them.
            const std::uint16_t* const pairsAt = Fours ? strokes + PaddedStrokes(quads) : strokes;
            ForEachStroke(pairsAt, pairs, colourPairOf,
                          [byte](std::uint16_t stroke, std::uint16_t both) { StoreStroke<2>(byte(stroke), both); });
            ForEachStroke(pairsAt + PaddedStrokes(pairs), singles, colourPairOf,
                          [byte](std::uint16_t stroke, std::uint16_t both) { StoreStroke<1>(byte(stroke), both); });
        }
    }

private:
    InkOffsetsView form_;
    ColourCode code_;
    std::uint8_t mask_;
    std::uint32_t four_ = 0;  // a plain colour's byte, four times over
    // A gradient's colour of each bucket (InkRowBucket), twice: for a pair of
    // pixels, and in its low byte for one. Set for the form's rows alone.
    std::array<std::uint16_t, IsGradientKind<Kind> ? MaxInkRows * InkRowBuckets : 1> colourPairOfBucket_;
};

// A text in a plain colour or a read-modify-write code by a constant
// table's text functions (TextPrograms.h): the function walks the text and
// stores each glyph wholly inside the memory's clip; every other glyph it
// hands back to the core's walk, in turn. What a read-modify-write code
// makes of each byte value (ByteAfterRule) and its form in vector lanes
// (ByteLanes.h) are worked out here by the rule, for the call. (A gradient's
// text function takes the code as it is: GradientOfCode.)
template <ColourKind Kind>
inline void StoreTextByProgram(const TextPrograms& programs, const TextString& text, std::int16_t x, std::int16_t y,
                               ColourCode code, std::int16_t spacing, const TextMemory& target) {
    const std::uint8_t mask = target.mask;
    if constexpr (Kind == ColourKind::Plain) {
        const std::uint8_t colour = StoredColour<Kind>(code, 0, mask);
        programs.plain(text, x, y, spacing, target, OneColour{colour * 0x01010101u});
    } else if constexpr (IsReadModifyWriteKind<Kind>) {
        ByteAfterRule made;
        programs.readModifyWrite(text, x, y, spacing, target,
                                 ByteAfter{ByteAfterRuleFor<Kind>(mask, made), LanesOf(ReadModifyWriteBytesOf<Kind>(mask))});
    }
    // A gradient's text function is called as it is (FastText.cpp).
}

// The glyph step for a table drawn from its offsets alone: the clip tested
// once for the glyph's cell as its record gives it, then its stores, or the
// core's walk for a glyph across an edge.
template <ColourKind Kind, bool Fours>
class OffsetsPainter {
public:
    OffsetsPainter(const InkOffsetsView& form, ColourCode code, const TextMemory& memory)
        : store_(form, code, memory.mask), memory_(memory) {}

    int Glyph(const GlyphTable&, std::uint8_t character, std::int16_t pen, std::int16_t baseY) const {
        const InkSpan span = store_.Span(character);
        const int top = baseY + span.topRow;
        const Rect& clip = memory_.clip;
        if (pen >= clip.left && pen + span.columns <= clip.right && top >= clip.top && top + span.rows <= clip.bottom) {
            store_.Glyph(span, memory_.firstRow + top * InkOffsetStride + pen);
        } else {
            memory_.across(memory_.painter, character, pen, baseY);
        }
        return span.columns;
    }

private:
    InkStore<Kind, Fours> store_;
    TextMemory memory_;
};

// `at` as one value: the compiler no longer sees what it was made of, so a
// loop keeps it in one register of its own, where it would otherwise keep
// the parts (or share the register with another value, and read it back for
// every glyph).
template <class T>
inline T* AsOnePointer(T* at) {
#if defined(__GNUC__)
    asm("" : "+r"(at));
#endif
    return at;
}

// A text from a table's offsets in a plain colour, where every
// cell of the table lies within the clip's rows at the text's baseline (the
// table's band of rows, tested once for the text): for each glyph its stroke
// record in one read, the clip's left and right edges tested, then its
// strokes, or the core's walk for a glyph across either edge; gives true.
// What the loop needs is copied into locals first, so that no byte store
// makes it be read again; a glyph's cell is found from the band's top row
// and the row in the band its record gives. A function of its own, which
// the way in (FastText.cpp) reaches by a jump.
//
// The pen of a form without runs of four is wrapped to 16 bits only where a
// glyph is not inside the clip's edges. The clip lies within a row of the
// memory, so a pen inside it has its 16-bit value already, and one past the
// 16-bit range tests outside before it is wrapped there. With runs of four
// the loop keeps more, and the pen wrapped at each step leaves it shorter.
template <bool Fours>
[[gnu::noinline]] inline bool StoreTextInBand(const std::uint16_t* words, const TextString& text, std::int16_t x,
                                              std::int16_t baseY, std::int16_t spacing, ColourCode code,
                                              const TextMemory& memory) {
    using Pen = std::conditional_t<Fours, int, std::ptrdiff_t>;
    const InkOffsetsView view = ViewOfForm(words);
    // The band's top row in the memory: within the clip's rows, as the
    // caller has tested.
    std::uint8_t* const bandTopRow = AsOnePointer(memory.firstRow + (std::ptrdiff_t{baseY} + view.bandTop) * InkOffsetStride);
    const auto across = memory.across;
    void* const painter = memory.painter;
    const auto four = static_cast<std::uint32_t>(StoredColour<ColourKind::Plain>(code, 0, memory.mask) * 0x01010101u);
    // The form with its records by a pointer of their own (AsOnePointer).
    InkOffsetsView records = view;
    records.spans = AsOnePointer(view.spans);
    const Pen step = spacing;
    const Pen left = memory.clip.left;
    const Pen right = memory.clip.right;
    const auto advance = [step](Pen pen, Pen columns) -> Pen {
        if constexpr (Fours) {
            return Wrap16(static_cast<std::int32_t>(pen + columns + step));
        } else {
            return pen + columns + step;
        }
    };
    Pen pen = x;
    const std::uint8_t* next = text.begin();
    const std::uint8_t* const end = text.end();
    if (next == end) return true;
    // Without runs of four, each glyph's record is read one glyph ahead, so
    // that its strokes' offsets, and the stores that wait for them, need not
    // wait for it: the few stores of a glyph of such a form hide little of
    // that wait. With runs of four, a glyph's stores hide it, and reading
    // ahead costs more than it saves.
    std::uint64_t ahead = Fours ? 0 : records.PackedStrokes(*next);
    for (; next != end; ++next) {
        const std::uint8_t character = *next;
        std::uint64_t glyphRecord = 0;
        if constexpr (Fours) {
            glyphRecord = records.PackedStrokes(character);
        } else {
            glyphRecord = ahead;
            ahead = records.PackedStrokes(next + 1 != end ? next[1] : character);
        }
        const Pen columns = ColumnsOfRecord(glyphRecord);
        if (pen < left || pen + columns > right) [[unlikely]] {
            pen = Wrap16(static_cast<std::int32_t>(pen));
            if (pen < left || pen + columns > right) {
                across(painter, character, static_cast<std::int16_t>(pen), baseY);
                pen = advance(pen, columns);
                continue;
            }
        }
        // The strokes count rows from the band's top row.
        std::uint8_t* const penOnBandTop = bandTopRow + pen;
        const std::uint16_t* const strokes = records.StrokesAt(glyphRecord);
        const auto byLoops = [&] {
            const InkStrokeRecord glyph = UnpackStrokeRecord(glyphRecord);
            StorePlainStrokes(strokes, Fours ? records.Quads(character) : 0, glyph.pairs, glyph.singles, penOnBandTop, 0, four);
        };
        if constexpr (!Fours) {
            // By the glyph's shape: one jump, then straight stores.
            StoreByShape(ShapeOfRecord(glyphRecord), strokes, penOnBandTop, four, byLoops);
        } else {
            byLoops();
        }
        pen = advance(pen, columns);
    }
    return true;
}

// Whether every cell of the form's table, drawn with its font row 0 on
// screen row `baseY`, lies within the clip's rows.
inline bool BandWithinClipRows(const InkOffsetsView& form, std::int16_t baseY, const Rect& clip) {
    return baseY + form.bandTop >= clip.top && baseY + form.bandBottom <= clip.bottom;
}

// The loop above for the kind of strokes of the form in `words`; gives true.
inline bool StoreTextInBandOf(const std::uint16_t* words, const TextString& text, std::int16_t x, std::int16_t baseY,
                              std::int16_t spacing, ColourCode code, const TextMemory& memory) {
    if (ViewOfForm(words).fours) return StoreTextInBand<true>(words, text, x, baseY, spacing, code, memory);
    return StoreTextInBand<false>(words, text, x, baseY, spacing, code, memory);
}

// A text from a table's offsets by the core's text walk (DrawTextAs) with
// the glyph step above, the clip tested whole for each glyph: a gradient, a
// read-modify-write code, or a plain colour whose text the way in
// (FastText.cpp) did not give to the loop above (a gradient has no loop of
// its own: one for each of its eight kinds would weigh more in the program
// than it saves). A form whose strokes take runs of four gets the steps that
// store them.
template <ColourKind Kind>
inline void StoreTextByOffsets(const GlyphTable& font, const InkOffsetsView& form, const TextString& text,
                               std::int16_t x, std::int16_t y, ColourCode code, std::int16_t spacing,
                               const TextMemory& memory) {
    if (form.fours) {
        DrawTextAs(font, text, x, y, spacing, OffsetsPainter<Kind, true>(form, code, memory));
    } else {
        DrawTextAs(font, text, x, y, spacing, OffsetsPainter<Kind, false>(form, code, memory));
    }
}

}  // namespace talmirex::fast
