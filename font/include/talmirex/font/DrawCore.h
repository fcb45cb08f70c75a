#pragma once
// The drawing core: what drawing a text does, top to bottom, in one file.
//
//   [1] The walk   WalkGlyph: a glyph's ink cells, run by run, column by
//                  column, each column from the top row down
//   [2] The rule   PaintInkPixelAs: what a colour code does to one ink pixel;
//                  a walk takes the code's kind once per call (one walk for
//                  each kind) or, in a library built without the fast tier,
//                  at each pixel (one walk for every code, the least code)
//   [3] The clip   a glyph tested against a surface's clip once: wholly
//                  inside, walked with no test per pixel; across an edge,
//                  each ink pixel tested; a plain pixel target gets them all
//   [4] The text   DrawTextAs: glyph after glyph, the pen moved by the
//                  glyph's W + 1 columns and the spacing, in 16 bits
//   [5] The door   where the fast tier (font/fast/, TALMIREX_FAST_PATH) takes
//                  a text on memory of one byte per pixel, for a table that
//                  carries a derived form; not there without the fast tier
//                  (BuildConfig.h says which library the headers are of)
//   [6] The calls  DrawTextWith, DrawTextThrough
//
// Invariants: a GlyphCode here comes from a GlyphTable (checked: at least one
// run, top <= bottom, runs within the cell), so every cell the walk hands on
// has a column of 0..W and a row offset of 0..bottom - top. Positions and
// colours are 16-bit two's complement, computed in int and wrapped
// (Wrap16). The cell is computed from the pen before the wrap of its columns
// and rows, so a glyph whose pixels wrap is never inside a clip. Every ink
// pixel goes through the rule, in the walk's order, glyph after glyph; the
// fast tier stores the same pixels (tested against this walk) and what it
// works out ahead (a glyph's offsets, a gradient's colour per row, what a
// read-modify-write code makes of each byte) changes no pixel. Nothing here
// allocates; a surface is a small value, copied into the call, so its
// pointer, stride and clip stay in registers while pixels are written.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "talmirex/font/BuildConfig.h"
#include "talmirex/font/ColourCode.h"
#include "talmirex/font/GlyphCode.h"
#include "talmirex/font/GlyphTable.h"
#include "talmirex/font/Rect.h"
#include "talmirex/font/Surface.h"
#include "talmirex/font/TextString.h"
#include "talmirex/font/Wrap16.h"

namespace talmirex {

// [1] The walk ----------------------------------------------------------------

namespace detail {

// Calls ink(column, rowOffset) for each ink cell of a glyph, in the order of
// a walk that visits the cells one by one: each run character, from the
// fifth, is a run of its code minus 60h cells (none for 60h and below), ink
// where the state is "1", the state flipping after every run. A blank run
// moves the cursor in one step. Cells the runs leave over stay blank.
//
// Drawing, measuring, the fast tier's derived forms (made from this walk
// when the program is built) and the tests' reference all walk glyphs
// through here, so the ink a text leaves and the box it is measured in come
// from one decoding.
template <class Ink>
constexpr void WalkGlyph(const GlyphCode& glyph, Ink&& ink) {
    const int rows = glyph.Rows();
    const std::size_t runs = glyph.RunCount();
    int column = 0;
    int rowOffset = 0;  // the cursor's row minus the top row
    bool isInk = glyph.StartsWithInk();
    for (std::size_t run = 0; run < runs; ++run, isInk = !isInk) {
        const int length = glyph.Run(run);
        if (length <= 0) continue;
        if (!isInk) {
            rowOffset += length;
            column += rowOffset / rows;
            rowOffset %= rows;
            continue;
        }
        for (int left = length; left > 0; --left) {
            ink(column, rowOffset);
            if (++rowOffset == rows) {
                rowOffset = 0;
                ++column;
            }
        }
    }
}

}  // namespace detail

// [2] The rule ----------------------------------------------------------------
//
//   0 .. 255          plain colour: PutPixel(code), the screen is not read
//   256 .. 259        read-modify-write: read p; if its test passes, read the
//                     pixel again and put that second value -1, +1, -4, +4
//                       256: p != 0   257: p < 4   258: p >= 4   259: p < 27
//                     (p is compared unsigned)
//   1000*m + s        vertical gradient, m = 1..8, start colour s = 0..255,
//                     d the row offset from the glyph's own top row:
//                       1: s + d      2: s - d      3: s + 2d     4: s - 2d
//                       5: s + 3d/2   6: s - 3d/2   7: s + d/2    8: s - d/2
//                     (d >= 0, so the halving is the floor)
//   anything else     no pixel
//
// Applied afresh at every ink pixel. Colours are 16-bit two's complement and
// go to PutPixel unchanged, also below 0 and above 15: the screen keeps
// colour AND 15.

// The colour of gradient steepness m (1..8) from start colour s at row offset d.
constexpr std::int16_t GradientStep(int steepness, int start, RowOffset d) {
    switch (steepness) {
        case 1: return Wrap16(start + d);
        case 2: return Wrap16(start - d);
        case 3: return Wrap16(start + 2 * d);
        case 4: return Wrap16(start - 2 * d);
        case 5: return Wrap16(start + (3 * d) / 2);
        case 6: return Wrap16(start - (3 * d) / 2);
        case 7: return Wrap16(start + d / 2);
        default: return Wrap16(start - d / 2);
    }
}

// Whether a read-modify-write code changes a pixel whose colour is p.
constexpr bool ReadModifyWritePasses(ColourCode code, std::uint16_t p) {
    switch (code) {
        case 256: return p != 0;
        case 257: return p < 4;
        case 258: return p >= 4;
        default: return p < 27;
    }
}

constexpr int ReadModifyWriteStep(ColourCode code) {
    switch (code) {
        case 256: return -1;
        case 257: return 1;
        case 258: return -4;
        default: return 4;
    }
}

// The colour that a plain or gradient code (the kinds that read nothing)
// gives the ink pixel at row offset d.
template <ColourKind Kind>
constexpr std::int16_t ColourWithoutReading(ColourCode code, RowOffset d) {
    static_assert(Kind == ColourKind::Plain || IsGradientKind<Kind>);
    if constexpr (Kind == ColourKind::Plain) {
        return code;
    } else {
        constexpr int steepness = static_cast<int>(Kind) - static_cast<int>(ColourKind::Rising1) + 1;
        return GradientStep(steepness, code - 1000 * steepness, d);
    }
}

// The pixel step, the one place the rule is applied: what one ink pixel at
// (x, y), row offset d, does to the target under a code of the given kind,
// evaluated afresh for this pixel.
template <ColourKind Kind, PixelTarget Target>
constexpr void PaintInkPixelAs(Target& target, ColourCode code, std::int16_t x, std::int16_t y, RowOffset d) {
    if constexpr (IsReadModifyWriteKind<Kind>) {
        constexpr ColourCode rmwCode = ReadModifyWriteCodeOf<Kind>;
        const auto before = static_cast<std::uint16_t>(target.GetPixel(x, y));
        if (!ReadModifyWritePasses(rmwCode, before)) return;
        const auto now = static_cast<std::uint16_t>(target.GetPixel(x, y));
        target.PutPixel(x, y, Wrap16(now + ReadModifyWriteStep(rmwCode)));
    } else if constexpr (Kind != ColourKind::None) {
        target.PutPixel(x, y, ColourWithoutReading<Kind>(code, d));
    }
    // ColourKind::None: the rule sets no pixel.
}

// The pixel step for any code: its kind found at this pixel.
template <PixelTarget Target>
inline void PaintInkPixel(Target& target, ColourCode code, std::int16_t x, std::int16_t y, RowOffset d) {
    WithColourKind(code, [&](auto kind) { PaintInkPixelAs<decltype(kind)::value>(target, code, x, y, d); });
}

namespace detail {

// The kind of a walk that finds its code's kind at each pixel (PaintInkPixel)
// rather than once per call.
inline constexpr ColourKind KindOfEachPixel = static_cast<ColourKind>(0xFF);

// The pixel step of a walk of kind Kind.
template <ColourKind Kind, PixelTarget Target>
constexpr void PaintInkPixelFor(Target& target, ColourCode code, std::int16_t x, std::int16_t y, RowOffset d) {
    if constexpr (Kind == KindOfEachPixel) {
        PaintInkPixel(target, code, x, y, d);
    } else {
        PaintInkPixelAs<Kind>(target, code, x, y, d);
    }
}

// Calls f with the kind of the walks a text is drawn by: with the fast tier,
// the code's kind as a constant (a walk for each kind, each pixel step as
// short as its kind allows); without it, KindOfEachPixel (one walk for every
// code, the smallest program).
template <class F>
inline void WithWalkKind(ColourCode code, F&& f) {
#if TALMIREX_FAST_PATH
    WithColourKind(code, f);
#else
    static_cast<void>(code);
    f(std::integral_constant<ColourKind, KindOfEachPixel>{});
#endif
}

}  // namespace detail

// [3] The clip ----------------------------------------------------------------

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

// One glyph whose whole cell lies inside the surface's clip, with its column
// 0 on screen column `pen` and its top row on screen row `topY`: every ink
// pixel goes to the surface's PutInside / GetInside with no test of its
// position.
template <ColourKind Kind, ClippedSurface Surface>
inline void DrawGlyphInside(const GlyphCode& glyph, std::int16_t pen, std::int16_t topY, ColourCode code,
                            Surface& surface) {
    InsideClip<Surface> inside{surface};
    WalkGlyph(glyph, [&](int column, int rowOffset) {
        PaintInkPixelFor<Kind>(inside, code, Wrap16(pen + column), Wrap16(topY + rowOffset),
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
        if (clip.Contains(x, y)) PaintInkPixelFor<Kind>(inside, code, x, y, static_cast<RowOffset>(rowOffset));
    });
}

// Every ink pixel to a plain pixel target, off its area too: the target
// drops what falls outside, and sees exactly the calls of the walk.
template <ColourKind Kind, PixelTarget Target>
class TargetPainter {
public:
    TargetPainter(Target& target, ColourCode code) : target_(target), code_(code) {}

    // Draws the glyph of `character` and gives its cell's columns.
    int Glyph(const GlyphTable& font, std::uint8_t character, std::int16_t pen, std::int16_t baseY) {
        const GlyphCode glyph = font.Lookup(character);
        const std::int16_t topY = Wrap16(baseY + glyph.TopRow());
        WalkGlyph(glyph, [&](int column, int rowOffset) {
            PaintInkPixelFor<Kind>(target_, code_, Wrap16(pen + column), Wrap16(topY + rowOffset),
                                   static_cast<RowOffset>(rowOffset));
        });
        return glyph.Columns();
    }

private:
    Target& target_;
    ColourCode code_;
};

// Glyphs onto a clipped surface: the clip is tested once per glyph. A glyph
// wholly inside is walked without tests; one across an edge goes to
// `Across`, by default the surface's own tested walk (a painter with the
// same Glyph call otherwise: the per-call walk of a target whose pixels the
// surface is); a cell wholly outside costs nothing more.
template <ColourKind Kind, ClippedSurface Surface, class Across = void>
class ClippedPainter {
public:
    ClippedPainter(const Surface& surface, ColourCode code, Across* across = nullptr)
        : surface_(surface), clip_(surface.Clip()), code_(code), across_(across) {}

    // Draws the glyph of `character` and gives its cell's columns.
    int Glyph(const GlyphTable& font, std::uint8_t character, std::int16_t pen, std::int16_t baseY) {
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
};

// [4] The text ----------------------------------------------------------------

// The screen row of font row 0 for a text drawn at row y (font row 1 on y).
constexpr std::int16_t BaseRowOf(std::int16_t y) { return Wrap16(y - 1); }

// The walk of one call: each glyph to the painter, the pen moved after it by
// the glyph's W + 1 columns and the spacing (GlyphAdvance, Measure.h).
// Flattened, so that the glyph walk and the pixel calls inline into the loop
// over the characters, also where the target comes from another library
// (under link-time optimisation). The painter is a copy of its own, so that
// what it holds can stay in registers while pixels are stored.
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

// [5] The door to the fast tier -----------------------------------------------

#if TALMIREX_FAST_PATH

// Memory of one byte per pixel that the fast tier may write directly: the
// first byte of each row, the stride, and the mask a stored colour keeps.
template <class S>
concept ByteSurface = ClippedSurface<S> && requires(const S& surface, int y) {
    { surface.RowBytes(y) } -> std::same_as<std::uint8_t*>;
    { surface.Stride() } -> std::convertible_to<std::ptrdiff_t>;
    { surface.ColourMask() } -> std::convertible_to<std::uint8_t>;
};

// Such memory as the fast tier takes it: row 0, the stride, the clip and
// the mask; a glyph that the fast tier does not store (one across an edge
// of the clip) it hands back to across(painter, character, pen, baseY), the
// walk above, in the text's order.
struct TextMemory {
    std::uint8_t* firstRow;
    std::ptrdiff_t stride;
    Rect clip;
    std::uint8_t mask;
    void (*across)(void* painter, std::uint8_t character, std::int16_t pen, std::int16_t baseY);
    void* painter;
};

// A glyph that the fast tier hands back, drawn by the walk above: onto the
// surface through its tested walk (ClippedPainter), or with every ink pixel
// to a pixel target (TargetPainter). The colour kind is found for each such
// glyph, not once for the text: they are the few across an edge of the clip,
// and the texts the fast tier stores whole pay for no choice of a painter.
template <template <ColourKind, class> class PainterOf, class Target>
struct AcrossGlyphs {
    const GlyphTable& font;
    Target& target;
    ColourCode code;
    static void Glyph(void* self, std::uint8_t character, std::int16_t pen, std::int16_t baseY) {
        const AcrossGlyphs& across = *static_cast<const AcrossGlyphs*>(self);
        WithWalkKind(across.code, [&](auto kind) {
            PainterOf<decltype(kind)::value, std::remove_const_t<Target>>(across.target, across.code)
                .Glyph(across.font, character, pen, baseY);
        });
    }
};

template <ColourKind Kind, class Surface>
using ClippedPainterOf = ClippedPainter<Kind, Surface>;

template <ByteSurface Memory, class Across>
TextMemory TextMemoryOf(const Memory& memory, Across& across) {
    return {memory.RowBytes(0), static_cast<std::ptrdiff_t>(memory.Stride()), memory.Clip(),
            static_cast<std::uint8_t>(memory.ColourMask()), &Across::Glyph, &across};
}

// Draws the text from the derived form the table carries, onto `memory`,
// and gives true; or gives false, drawing nothing, where the table carries
// none or the memory is not of the form's stride (font/fast/FastText.cpp).
bool DrawTextFromForm(const GlyphTable& font, const TextString& text, std::int16_t x, std::int16_t y, ColourCode code,
                      std::int16_t spacing, const TextMemory& memory);
#endif

}  // namespace detail

// [6] The calls ---------------------------------------------------------------

namespace detail {

// The text by the walk alone, onto a surface within its clip or to a pixel
// target: DrawTextWith's way where the fast tier does not draw. Out of line,
// so that a call the fast tier draws does not first set up this one.
template <class Target>
[[gnu::noinline]] void DrawTextByWalk(const GlyphTable& font, const TextString& text, std::int16_t x, std::int16_t y,
                                      ColourCode code, std::int16_t spacing, Target& target) {
    using Surface = std::remove_cv_t<Target>;
    WithWalkKind(code, [&](auto kind) {
        constexpr ColourKind Kind = decltype(kind)::value;
        if constexpr (ClippedSurface<Surface>) {
            DrawTextAs(font, text, x, y, spacing, ClippedPainter<Kind, Surface>(target, code));
        } else {
            TargetPainter<Kind, Target> painter(target, code);
            DrawTextAs(font, text, x, y, spacing, painter);
        }
    });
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
#if TALMIREX_FAST_PATH
    using Surface = std::remove_cvref_t<Target>;
    if constexpr (detail::ByteSurface<Surface>) {
        if (font.Form().words != nullptr) {
            // Glyphs handed back are those across an edge of the clip. The
            // surface is read where it is, not copied: a copy just after the
            // caller made it would read its fields before they are stored.
            const Surface& surface = target;
            detail::AcrossGlyphs<detail::ClippedPainterOf, const Surface> across{font, surface, code};
            if (detail::DrawTextFromForm(font, text, x, y, code, spacing, detail::TextMemoryOf(surface, across))) return;
        }
    }
#endif
    detail::DrawTextByWalk(font, text, x, y, code, spacing, target);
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
#if TALMIREX_FAST_PATH
    if constexpr (detail::ByteSurface<Memory>) {
        if (font.Form().words != nullptr) {
            detail::AcrossGlyphs<detail::TargetPainter, Target> across{font, target, code};
            if (detail::DrawTextFromForm(font, text, x, y, code, spacing, detail::TextMemoryOf(memory, across))) return;
        }
    }
#endif
    detail::WithWalkKind(code, [&](auto kind) {
        constexpr ColourKind Kind = decltype(kind)::value;
        using PerCall = detail::TargetPainter<Kind, Target>;
        PerCall perCall(target, code);
        detail::DrawTextAs(font, text, x, y, spacing, detail::ClippedPainter<Kind, Memory, PerCall>(memory, code, &perCall));
    });
}

}  // namespace talmirex
