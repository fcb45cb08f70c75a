#pragma once
// The one drawing core behind the four text procedures and every surface:
// DrawTextWith(font, text, x, y, code, spacing, target).
//
// One walk per call (DrawTextAs) hands each byte and the pen to a painter,
// which looks the glyph up, draws it and gives back its W + 1 columns; the
// pen moves by those and the spacing (GlyphAdvance, Measure.h). The pixel
// step is chosen once per call from the kind of colour code (ColourKindOf)
// and evaluates the rule (PaintInkPixelAs, ColourCode.h) at every ink pixel.
// Each glyph goes one of two ways:
//
//   - the per-call walk (WalkGlyph): every ink pixel in the order of a walk
//     that visits the cells one by one, through the target's own calls. A
//     plain pixel target (PutPixel, GetPixel) gets every ink pixel, off its
//     area too, and drops what falls outside: a recording target sees
//     exactly the calls of the cell-by-cell walk. On a ClippedSurface (the
//     library's surfaces, Surface.h) a glyph whose cell crosses an edge of
//     the clip goes this way with each ink pixel tested, and one outside is
//     neither written nor read; a cell wholly outside costs nothing more.
//   - the fast path, for a glyph whose cell lies wholly inside a surface's
//     clip: no test per pixel. On memory of one byte per pixel (ByteSurface:
//     the indexed surfaces, and the emulated screen's framebuffer through
//     DrawTextThrough) with the stride of the fonts' derived forms
//     (InkOffsets.h), nothing is decoded: a constant table's text function
//     (TextPrograms.h) walks the text and stores each such glyph by its own
//     straight-line stores, handing the others back to the per-call walk
//     (StoreTextByProgram); a table with derived offsets alone (a table made
//     at run time with storage for them) has the glyph's ink stored from its
//     list (InkStore). Elsewhere, and for tables without a form, the walk
//     runs without tests (DrawGlyphInside).
//
// The cell is computed from the pen before the 16-bit wrap of its columns and
// rows, so a glyph whose pixels wrap is never inside. On memory the pixels
// left are exactly those of the per-call walk: each glyph's ink pixels get
// the colours of the same rule, glyph after glyph. What is our addition
// there (a glyph's offsets and stores derived when the program is built,
// or its offsets when the table is made, a gradient's colour worked out once
// per row offset for the call, what a read-modify-write code makes of each
// byte value, also once for the call, and for such a code rows of a glyph
// rewritten as runs of bytes, non-ink bytes of its cell written back as
// they were, and its glyphs taken in an order of their own) changes no
// pixel.
//
// The painter works on a copy of the surface (a small value), so its
// pointer, stride and clip stay in registers while pixels are written.
// Nothing here allocates.

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <type_traits>
#include <utility>

#include "talmirex/font/ColourCode.h"
#include "talmirex/font/GlyphTable.h"
#include "talmirex/font/GlyphWalk.h"
#include "talmirex/font/InkOffsets.h"
#include "talmirex/font/Measure.h"
#include "talmirex/font/Rect.h"
#include "talmirex/font/Surface.h"
#include "talmirex/font/TextPrograms.h"
#include "talmirex/font/TextString.h"
#include "talmirex/font/Wrap16.h"

namespace talmirex {

namespace detail {

// The glyph's cell on the screen, from its pen and the screen row of font
// row 0, computed in int before any wrap.
constexpr Rect CellBox(const GlyphCode& glyph, std::int16_t pen, std::int16_t baseY) {
    return {pen, baseY + glyph.TopRow(), pen + glyph.Columns(), baseY + glyph.BottomRow() + 1};
}

// A surface seen through its unchecked calls: for pixels known to be inside its clip.
template <ClippedSurface Surface>
struct InsideClip {
    Surface& surface;
    void PutPixel(std::int16_t x, std::int16_t y, std::int16_t colour) { surface.PutInside(x, y, colour); }
    std::uint16_t GetPixel(std::int16_t x, std::int16_t y) { return static_cast<std::uint16_t>(surface.GetInside(x, y)); }
};

// Memory of one byte per pixel that the fast path may write directly: the
// first byte of each row, the stride, and the mask a stored colour keeps.
template <class S>
concept ByteSurface = ClippedSurface<S> && requires(const S& surface, int y) {
    { surface.RowBytes(y) } -> std::same_as<std::uint8_t*>;
    { surface.Stride() } -> std::convertible_to<std::ptrdiff_t>;
    { surface.ColourMask() } -> std::convertible_to<std::uint8_t>;
};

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

// One stroke of `Width` pixels side by side at `at` (1, 2 or 4), one store,
// from the low bytes of `four`.
template <int Width>
[[gnu::always_inline]] inline void StoreStroke(std::uint8_t* at, std::uint32_t four) {
    if constexpr (Width == 4) {
        std::memcpy(at, &four, sizeof four);
    } else if constexpr (Width == 2) {
        const auto two = static_cast<std::uint16_t>(four);
        std::memcpy(at, &two, sizeof two);
    } else {
        *at = static_cast<std::uint8_t>(four);
    }
}

// The byte a code that reads nothing (plain or gradient) stores at an ink
// pixel of row offset d, on memory that keeps the bits of `mask`.
template <ColourKind Kind>
constexpr std::uint8_t StoredColour(ColourCode code, RowOffset d, std::uint8_t mask) {
    return static_cast<std::uint8_t>(ColourWithoutReading<Kind>(code, d) & mask);
}

// The fast path on memory, for the glyphs of a table with a derived form: a
// glyph's ink pixels are its offsets from the top-left byte of its cell.
// Made once per call; the colour a code that reads nothing gives each row
// offset is worked out here, by the rule, once for the call.
template <ColourKind Kind, bool Fours>
class InkStore {
public:
    InkStore(const InkOffsetsView& form, ColourCode code, std::uint8_t mask) : form_(form), code_(code), mask_(mask) {
        if constexpr (Kind == ColourKind::Plain) {
            colour_ = StoredColour<Kind>(code, 0, mask);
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
        if constexpr (Kind == ColourKind::Plain) {
            // By strokes: runs of four pixels side by side with one store of
            // four bytes (in a form that has them), pairs with one store of
            // two, then the single pixels.
            const std::uint8_t colour = colour_;
            const auto colourOf = [colour](std::uint16_t) { return colour; };
            const std::uint16_t* const quads = offsets + span.count;
            if (Fours && span.quads != 0) {
                const auto four = static_cast<std::uint32_t>(colour * 0x01010101u);
                ForEachOffset(quads, span.quads, colourOf,
                              [cell, four](std::uint16_t at, std::uint8_t) { StoreStroke<4>(cell + at, four); });
            }
            const std::uint16_t* const pairs = Fours ? quads + span.quads : quads;  // no runs of four in a form without them
            ForEachOffset(pairs, span.pairs, colourOf, [cell](std::uint16_t at, std::uint8_t c) { StoreStroke<2>(cell + at, c * 0x0101u); });
            ForEachOffset(pairs + span.pairs, span.singles, colourOf, [cell](std::uint16_t at, std::uint8_t c) { cell[at] = c; });
        } else if constexpr (IsGradientKind<Kind>) {
            // By strokes too: the pixels of a run of four or a pair lie in
            // one row, so they take one colour, stored at once.
            const std::uint16_t* const colourPairOfBucket = colourPairOfBucket_.data();
            const std::uint16_t* const quads = offsets + span.count;
            if (Fours) ForEachOffset(
                quads, span.quads, [colourPairOfBucket](std::uint16_t at) { return colourPairOfBucket[InkRowBucket(at)]; },
                [cell](std::uint16_t at, std::uint16_t both) { StoreStroke<4>(cell + at, both * 0x00010001u); });
            const std::uint16_t* const pairs = Fours ? quads + span.quads : quads;  // no runs of four in a form without them
            ForEachOffset(
                pairs, span.pairs, [colourPairOfBucket](std::uint16_t at) { return colourPairOfBucket[InkRowBucket(at)]; },
                [cell](std::uint16_t at, std::uint16_t both) { StoreStroke<2>(cell + at, both); });
            ForEachOffset(
                pairs + span.pairs, span.singles,
                [colourPairOfBucket](std::uint16_t at) { return static_cast<std::uint8_t>(colourPairOfBucket[InkRowBucket(at)]); },
                [cell](std::uint16_t at, std::uint8_t c) { cell[at] = c; });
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

private:
    InkOffsetsView form_;
    ColourCode code_;
    std::uint8_t mask_;
    std::uint8_t colour_ = 0;
    // A gradient's colour of each bucket (InkRowBucket), twice: for a pair of
    // pixels, and in its low byte for one. Set for the form's rows alone.
    std::array<std::uint16_t, IsGradientKind<Kind> ? MaxInkRows * InkRowBuckets : 1> colourPairOfBucket_;
};

// The derived form the fast path can use on this surface: the font's, where
// the surface is memory of the form's stride; else none.
template <ClippedSurface Surface>
const InkOffsetsView* FastFormFor(const GlyphTable& font, const Surface& surface) {
    if constexpr (ByteSurface<Surface>) {
        if (surface.Stride() == InkOffsetStride) return InkOffsetsOf(font);
    }
    static_cast<void>(font);
    static_cast<void>(surface);
    return nullptr;
}

// The fast path without a derived form: one glyph whose whole cell lies
// inside the surface's clip, with its column 0 on screen column `pen` and its
// top row on screen row `topY`. Every ink pixel goes to the surface's
// PutInside / GetInside with no test of its position, in the order of the
// cell-by-cell walk.
template <ColourKind Kind, ClippedSurface Surface>
inline void DrawGlyphInside(const GlyphCode& glyph, std::int16_t pen, std::int16_t topY, ColourCode code,
                            Surface& surface) {
    InsideClip<Surface> inside{surface};
    WalkGlyph(glyph, [&](int column, int rowOffset) {
        PaintInkPixelAs<Kind>(inside, code, Wrap16(pen + column), Wrap16(topY + rowOffset),
                              static_cast<RowOffset>(rowOffset));
    });
}

// A glyph whose cell crosses an edge of the clip: each ink pixel is tested,
// and one outside is neither written nor read.
template <ColourKind Kind, ClippedSurface Surface>
inline void DrawGlyphAcrossClip(const GlyphCode& glyph, std::int16_t pen, std::int16_t topY, ColourCode code,
                                const Rect& clip, Surface& surface) {
    InsideClip<Surface> inside{surface};
    WalkGlyph(glyph, [&](int column, int rowOffset) {
        const std::int16_t x = Wrap16(pen + column);
        const std::int16_t y = Wrap16(topY + rowOffset);
        if (clip.Contains(x, y)) PaintInkPixelAs<Kind>(inside, code, x, y, static_cast<RowOffset>(rowOffset));
    });
}

// Every ink pixel to a plain pixel target.
template <ColourKind Kind, PixelTarget Target>
class TargetPainter {
public:
    TargetPainter(Target& target, ColourCode code) : target_(target), code_(code) {}

    // Draws the glyph of `character` and gives its cell's columns.
    int Glyph(const GlyphTable& font, std::uint8_t character, std::int16_t pen, std::int16_t baseY) {
        const GlyphCode glyph = font.Lookup(character);
        const std::int16_t topY = Wrap16(baseY + glyph.TopRow());
        WalkGlyph(glyph, [&](int column, int rowOffset) {
            PaintInkPixelAs<Kind>(target_, code_, Wrap16(pen + column), Wrap16(topY + rowOffset),
                                  static_cast<RowOffset>(rowOffset));
        });
        return glyph.Columns();
    }

private:
    Target& target_;
    ColourCode code_;
};

// Glyphs onto a clipped surface: the clip is tested once per glyph. A glyph
// wholly inside takes the fast path; one across an edge goes to `Across`, by
// default the surface's own tested walk (a painter with the same Glyph call
// otherwise: the per-call walk of a target whose pixels the surface is).
template <ColourKind Kind, ClippedSurface Surface, class Across = void, bool Fours = false>
class ClippedPainter {
public:
    ClippedPainter(const Surface& surface, ColourCode code, const InkOffsetsView* form, Across* across = nullptr)
        : surface_(surface), clip_(surface.Clip()), code_(code), across_(across) {
        if constexpr (ByteSurface<Surface>) {
            // The form is only handed in for memory of its stride.
            if (form != nullptr && surface.Stride() == InkOffsetStride) {
                store_.emplace(*form, code, surface.ColourMask());
                firstRow_ = surface.RowBytes(0);
            }
        } else {
            static_cast<void>(form);
        }
    }

    // Draws the glyph of `character` and gives its cell's columns.
    int Glyph(const GlyphTable& font, std::uint8_t character, std::int16_t pen, std::int16_t baseY) {
        if constexpr (ByteSurface<Surface>) {
            // The cell as the derived form gives it; the same test as below.
            if (store_) {
                const InkSpan span = store_->Span(character);
                const int top = baseY + span.topRow;
                if (pen >= clip_.left && pen + span.columns <= clip_.right && top >= clip_.top &&
                    top + span.rows <= clip_.bottom) {
                    store_->Glyph(span, firstRow_ + top * InkOffsetStride + pen);
                    return span.columns;
                }
            }
        }
        const GlyphCode glyph = font.Lookup(character);
        if constexpr (Kind == ColourKind::None) return glyph.Columns();  // the rule sets no pixel: nothing to walk
        const Rect cell = CellBox(glyph, pen, baseY);
        const std::int16_t topY = Wrap16(baseY + glyph.TopRow());
        if (clip_.Contains(cell)) {
            DrawGlyphInside<Kind>(glyph, pen, topY, code_, surface_);
        } else if constexpr (std::is_void_v<Across>) {
            if (!Intersect(clip_, cell).Empty()) DrawGlyphAcrossClip<Kind>(glyph, pen, topY, code_, clip_, surface_);
        } else {
            across_->Glyph(font, character, pen, baseY);
        }
        return glyph.Columns();
    }

private:
    Surface surface_;
    Rect clip_;
    ColourCode code_;
    Across* across_;
    std::conditional_t<ByteSurface<Surface>, std::optional<InkStore<Kind, Fours>>, std::nullopt_t> store_{std::nullopt};
    std::uint8_t* firstRow_ = nullptr;
};

// The fast path by a constant table's text functions (TextPrograms.h): the
// function walks the text and stores each glyph wholly inside `memory`'s
// clip; every other glyph it hands back to `across`, a painter of the
// caller's, in turn. A gradient's colour of each row offset, and what a
// read-modify-write code makes of each byte value (ByteAfterRule) and its
// form in vector lanes (ByteLanes.h), are worked out here by the rule, for
// the call.
template <class Across>
struct AcrossGlyphs {
    const GlyphTable& font;
    Across& painter;
    static void Glyph(void* self, std::uint8_t character, std::int16_t pen, std::int16_t baseY) {
        AcrossGlyphs& across = *static_cast<AcrossGlyphs*>(self);
        across.painter.Glyph(across.font, character, pen, baseY);
    }
};

template <ColourKind Kind, ByteSurface Memory, class Across>
inline void StoreTextByProgram(const TextPrograms& programs, const GlyphTable& font, const TextString& text,
                               std::int16_t x, std::int16_t y, ColourCode code, std::int16_t spacing,
                               const Memory& memory, Across& across) {
    AcrossGlyphs<Across> glyphsAcross{font, across};
    const TextMemory target{memory.RowBytes(0), memory.Clip(), &AcrossGlyphs<Across>::Glyph, &glyphsAcross};
    const std::uint8_t mask = memory.ColourMask();
    if constexpr (Kind == ColourKind::Plain) {
        const std::uint8_t colour = StoredColour<Kind>(code, 0, mask);
        programs.plain(text, x, y, spacing, target, OneColour{colour * 0x01010101u});
    } else if constexpr (IsGradientKind<Kind>) {
        // Only the rows of the table's cells: no glyph of it has more.
        std::array<std::uint32_t, MaxInkRows> fourOfRow;
        const int rows = InkOffsetsOf(font)->rows;
        for (int row = 0; row < rows; ++row) {
            const std::uint8_t colour = StoredColour<Kind>(code, static_cast<RowOffset>(row), mask);
            fourOfRow[static_cast<std::size_t>(row)] = colour * 0x01010101u;
        }
        programs.gradient(text, x, y, spacing, target, ColourOfRow{fourOfRow.data()});
    } else if constexpr (IsReadModifyWriteKind<Kind>) {
        ByteAfterRule made;
        programs.readModifyWrite(text, x, y, spacing, target,
                                 ByteAfter{ByteAfterRuleFor<Kind>(mask, made), LanesOf(ReadModifyWriteBytesOf<Kind>(mask))});
    }
    // Other kinds have no text functions (TextProgramsFor).
}

// The text functions the fast path can use for this font, code and memory:
// a constant table's, for a code that sets pixels, on memory of the form's
// stride; else none.
template <ColourKind Kind, ClippedSurface Memory>
const TextPrograms* TextProgramsFor(const GlyphTable& font, const Memory& memory) {
    if constexpr (ByteSurface<Memory> && Kind != ColourKind::None) {
        if (memory.Stride() == InkOffsetStride) return TextProgramsOf(font);
    }
    static_cast<void>(font);
    static_cast<void>(memory);
    return nullptr;
}

// The screen row of font row 0 for a text drawn at row y (font row 1 on y).
constexpr std::int16_t BaseRowOf(std::int16_t y) { return Wrap16(y - 1); }

// The walk of one call: each glyph to the painter, the pen moved after it by
// the glyph's W + 1 columns and the spacing (GlyphAdvance). Flattened, so
// that the glyph walk and the pixel calls inline into the loop over the
// characters, also where the target comes from another library (under
// link-time optimisation). The painter is a copy of its own, so that what it
// holds can stay in registers while pixels are stored.
template <class Painter>
[[gnu::flatten]] inline void DrawTextAs(const GlyphTable& font, const TextString& text, std::int16_t x, std::int16_t y,
                                        std::int16_t spacing, Painter painter) {
    const std::int16_t baseY = BaseRowOf(y);
    std::int16_t pen = x;
    for (const std::uint8_t character : text) {
        const int columns = painter.Glyph(font, character, pen, baseY);
        pen = Wrap16(pen + columns + spacing);
    }
}

// The walk with a ClippedPainter over `surface` and the table's form for it,
// if any; glyphs across an edge go to `across` (ClippedPainter). A form whose
// strokes take runs of four gets the painter that stores them. The painter
// is made in place: it is not copied.
template <ColourKind Kind, ClippedSurface Surface, class Across = void>
inline void DrawTextClipped(const GlyphTable& font, const TextString& text, std::int16_t x, std::int16_t y,
                            ColourCode code, std::int16_t spacing, const Surface& surface, Across* across = nullptr) {
    const InkOffsetsView* const form = FastFormFor(font, surface);
    if (form != nullptr && form->fours) {
        DrawTextAs(font, text, x, y, spacing, ClippedPainter<Kind, Surface, Across, true>(surface, code, form, across));
    } else {
        DrawTextAs(font, text, x, y, spacing, ClippedPainter<Kind, Surface, Across>(surface, code, form, across));
    }
}

}  // namespace detail

// Draws `text` with the glyphs of `font`, column 0 of the first at x and
// font row 1 on row y, every ink pixel coloured by `code`, the pen moving
// W + 1 + `spacing` after each glyph. `target` is a library surface (drawn
// within its clip) or any object with PutPixel(x, y, colour) and
// GetPixel(x, y) (handed every ink pixel).
template <class Target>
    requires ClippedSurface<std::remove_cvref_t<Target>> || PixelTarget<std::remove_reference_t<Target>>
inline void DrawTextWith(const GlyphTable& font, const TextString& text, std::int16_t x, std::int16_t y,
                         ColourCode code, std::int16_t spacing, Target&& target) {
    using Surface = std::remove_cvref_t<Target>;
    WithColourKind(code, [&](auto kind) {
        if constexpr (ClippedSurface<Surface>) {
            constexpr ColourKind Kind = decltype(kind)::value;
            if constexpr (detail::ByteSurface<Surface>) {
                if (const detail::TextPrograms* programs = detail::TextProgramsFor<Kind>(font, target)) {
                    // Glyphs handed back are those across an edge of the clip.
                    detail::ClippedPainter<Kind, Surface> across(target, code, nullptr);
                    detail::StoreTextByProgram<Kind>(*programs, font, text, x, y, code, spacing, target, across);
                    return;
                }
            }
            detail::DrawTextClipped<Kind>(font, text, x, y, code, spacing, target);
        } else {
            detail::TargetPainter<decltype(kind)::value, std::remove_reference_t<Target>> painter(target, code);
            detail::DrawTextAs(font, text, x, y, spacing, painter);
        }
    });
}

// Draws as DrawTextWith onto `target`, with glyphs whose cell lies wholly
// inside `memory`'s clip written straight to `memory`, which must hold the
// target's own pixels: the emulated screen's text procedures draw so, with
// the framebuffer as memory. A glyph across an edge of `memory`'s clip goes
// to `target` by the per-call walk, every ink pixel of it, off the screen
// too.
template <PixelTarget Target, ClippedSurface Memory>
inline void DrawTextThrough(const GlyphTable& font, const TextString& text, std::int16_t x, std::int16_t y,
                            ColourCode code, std::int16_t spacing, Target& target, const Memory& memory) {
    WithColourKind(code, [&](auto kind) {
        using PerCall = detail::TargetPainter<decltype(kind)::value, Target>;
        PerCall perCall(target, code);
        if (const detail::TextPrograms* programs = detail::TextProgramsFor<decltype(kind)::value>(font, memory)) {
            detail::StoreTextByProgram<decltype(kind)::value>(*programs, font, text, x, y, code, spacing, memory, perCall);
            return;
        }
        detail::DrawTextClipped<decltype(kind)::value>(font, text, x, y, code, spacing, memory, &perCall);
    });
}

}  // namespace talmirex
