#pragma once
// The one drawing core behind the four text procedures and every surface:
// DrawTextWith(font, text, x, y, code, spacing, target).
//
// One walk per call (DrawTextAs) looks each byte up, hands the glyph and the
// pen to a painter and moves the pen by GlyphAdvance (Measure.h). The pixel
// step is chosen once per call from the kind of colour code (ColourKindOf)
// and evaluates the rule afresh at every ink pixel. Two painters:
//
//   - any pixel target (PutPixel, GetPixel): every ink pixel reaches it, off
//     its area too, and the target drops what falls outside; it sees exactly
//     the calls, in exactly the order, of a walk that visits the cells one by
//     one. The emulated screen and test recorders draw this way.
//   - a ClippedSurface (Surface.h; the library's surfaces): the glyph's cell
//     is tested against the clip once. A cell wholly inside takes the fast
//     path, DrawGlyphInside, which writes and reads with no test per pixel; a
//     cell across an edge tests each ink pixel and skips those outside, the
//     read of a read-modify-write code included; a cell wholly outside costs
//     nothing more. The cell is computed from the pen before the 16-bit wrap
//     of its columns and rows, so a glyph whose pixels wrap is never inside.
//
// The painter works on a copy of the surface (a small value), so its
// pointer, stride and clip stay in registers while pixels are written.
// Nothing here allocates.

#include <concepts>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "talmirex/font/ColourCode.h"
#include "talmirex/font/GlyphTable.h"
#include "talmirex/font/GlyphWalk.h"
#include "talmirex/font/Measure.h"
#include "talmirex/font/Rect.h"
#include "talmirex/font/Surface.h"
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

// The fast path: one glyph whose whole cell lies inside the surface's clip,
// with its column 0 on screen column `pen` and its top row on screen row
// `topY`. Every ink pixel goes to the surface's PutInside / GetInside with no
// test of its position, in the order of the cell-by-cell walk (the order only
// matters where cells overlap, which the text walk handles glyph by glyph).
//
// `font` and `character` name the glyph for forms derived from the table;
// `glyph` is font.Lookup(character).
template <ColourKind Kind, ClippedSurface Surface>
inline void DrawGlyphInside(const GlyphTable& font, std::uint8_t character, const GlyphCode& glyph, std::int16_t pen,
                            std::int16_t topY, ColourCode code, Surface& surface) {
    static_cast<void>(font);
    static_cast<void>(character);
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

    void Glyph(const GlyphTable& /*font*/, std::uint8_t /*character*/, const GlyphCode& glyph, std::int16_t pen,
               std::int16_t baseY) {
        const std::int16_t topY = Wrap16(baseY + glyph.TopRow());
        WalkGlyph(glyph, [&](int column, int rowOffset) {
            PaintInkPixelAs<Kind>(target_, code_, Wrap16(pen + column), Wrap16(topY + rowOffset),
                                  static_cast<RowOffset>(rowOffset));
        });
    }

private:
    Target& target_;
    ColourCode code_;
};

// Glyphs onto a clipped surface: the clip is tested once per glyph.
template <ColourKind Kind, ClippedSurface Surface>
class ClippedPainter {
public:
    ClippedPainter(const Surface& surface, ColourCode code) : surface_(surface), clip_(surface.Clip()), code_(code) {}

    void Glyph(const GlyphTable& font, std::uint8_t character, const GlyphCode& glyph, std::int16_t pen,
               std::int16_t baseY) {
        const Rect cell = CellBox(glyph, pen, baseY);
        const std::int16_t topY = Wrap16(baseY + glyph.TopRow());
        if (clip_.Contains(cell)) {
            DrawGlyphInside<Kind>(font, character, glyph, pen, topY, code_, surface_);
        } else if (!Intersect(clip_, cell).Empty()) {
            DrawGlyphAcrossClip<Kind>(glyph, pen, topY, code_, clip_, surface_);
        }
    }

private:
    Surface surface_;
    Rect clip_;
    ColourCode code_;
};

// The walk of one call: each glyph to the painter, the pen moved after it.
// Flattened, so that the glyph walk and the pixel calls inline into the loop
// over the characters, also where the target comes from another library
// (under link-time optimisation).
template <class Painter>
[[gnu::flatten]] inline void DrawTextAs(const GlyphTable& font, const TextString& text, std::int16_t x, std::int16_t y,
                                        std::int16_t spacing, Painter& painter) {
    const std::int16_t baseY = Wrap16(y - 1);
    std::int16_t pen = x;
    for (const std::uint8_t character : text) {
        const GlyphCode glyph = font.Lookup(character);
        painter.Glyph(font, character, glyph, pen, baseY);
        pen = Wrap16(pen + GlyphAdvance(glyph, spacing));
    }
}

}  // namespace detail

// Calls f with the code's kind as a compile-time constant.
template <class F>
inline void WithColourKind(ColourCode code, F&& f) {
    switch (ColourKindOf(code)) {
        case ColourKind::Plain: return f(std::integral_constant<ColourKind, ColourKind::Plain>{});
        case ColourKind::Lower1: return f(std::integral_constant<ColourKind, ColourKind::Lower1>{});
        case ColourKind::Raise1: return f(std::integral_constant<ColourKind, ColourKind::Raise1>{});
        case ColourKind::Lower4: return f(std::integral_constant<ColourKind, ColourKind::Lower4>{});
        case ColourKind::Raise4: return f(std::integral_constant<ColourKind, ColourKind::Raise4>{});
        case ColourKind::Rising1: return f(std::integral_constant<ColourKind, ColourKind::Rising1>{});
        case ColourKind::Falling1: return f(std::integral_constant<ColourKind, ColourKind::Falling1>{});
        case ColourKind::Rising2: return f(std::integral_constant<ColourKind, ColourKind::Rising2>{});
        case ColourKind::Falling2: return f(std::integral_constant<ColourKind, ColourKind::Falling2>{});
        case ColourKind::Rising3Per2: return f(std::integral_constant<ColourKind, ColourKind::Rising3Per2>{});
        case ColourKind::Falling3Per2: return f(std::integral_constant<ColourKind, ColourKind::Falling3Per2>{});
        case ColourKind::Rising1Per2: return f(std::integral_constant<ColourKind, ColourKind::Rising1Per2>{});
        case ColourKind::Falling1Per2: return f(std::integral_constant<ColourKind, ColourKind::Falling1Per2>{});
        case ColourKind::None: return f(std::integral_constant<ColourKind, ColourKind::None>{});
    }
}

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
            detail::ClippedPainter<decltype(kind)::value, Surface> painter(target, code);
            detail::DrawTextAs(font, text, x, y, spacing, painter);
        } else {
            detail::TargetPainter<decltype(kind)::value, std::remove_reference_t<Target>> painter(target, code);
            detail::DrawTextAs(font, text, x, y, spacing, painter);
        }
    });
}

}  // namespace talmirex
