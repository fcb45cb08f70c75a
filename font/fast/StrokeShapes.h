#pragma once
// The fast tier (internal: not installed).
//
// A plain colour's strokes of one glyph of a table made while the program
// runs, stored by the glyph's shape: how many pairs and single pixels it
// has. Each shape up to MaxStraightPairs and MaxStraightSingles is one
// straight run of stores with no loop to leave, picked by one jump on the
// shape (its number, ShapeOf, is carried by the glyph's record:
// InkFormView.h). A loop over lists whose lengths change from glyph to glyph
// costs a mispredicted exit on most glyphs of a varied text, about as much
// as the stores of a glyph of 8 rows; the loops' lists padded to four
// (InkOffsets.h: PaddedStrokes) store a fifth of the strokes of 8 rows
// twice, and a straight run stores each stroke once. The offsets still come
// from the form, so the runs are the same for every table. A glyph of a
// larger shape takes the loops.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

namespace talmirex::fast {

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

// The most pairs and singles of a straight run: enough for nearly every
// glyph of 8 rows, and few enough that the runs of every shape take little
// room in the program.
inline constexpr std::size_t MaxStraightPairs = 8;
inline constexpr std::size_t MaxStraightSingles = 14;

// `Count` strokes of `Width` pixels from `strokes`, four offsets read before
// their four stores (a byte store may alias them), then the rest.
template <int Width, std::size_t Count>
[[gnu::always_inline]] inline void StoreRun(const std::uint16_t* strokes, std::uint8_t* cell, std::uint32_t four) {
    if constexpr (Count >= 4) {
        const std::uint16_t a = strokes[0], b = strokes[1], c = strokes[2], d = strokes[3];
        StoreStroke<Width>(cell + a, four);
        StoreStroke<Width>(cell + b, four);
        StoreStroke<Width>(cell + c, four);
        StoreStroke<Width>(cell + d, four);
        StoreRun<Width, Count - 4>(strokes + 4, cell, four);
    } else if constexpr (Count == 3) {
        const std::uint16_t a = strokes[0], b = strokes[1], c = strokes[2];
        StoreStroke<Width>(cell + a, four);
        StoreStroke<Width>(cell + b, four);
        StoreStroke<Width>(cell + c, four);
    } else if constexpr (Count == 2) {
        const std::uint16_t a = strokes[0], b = strokes[1];
        StoreStroke<Width>(cell + a, four);
        StoreStroke<Width>(cell + b, four);
    } else if constexpr (Count == 1) {
        StoreStroke<Width>(cell + strokes[0], four);
    } else {
        static_cast<void>(strokes);
        static_cast<void>(cell);
        static_cast<void>(four);
    }
}

// The straight run of one shape: its pairs, then its singles, which start
// where the pairs' list padded to four ends.
template <std::size_t Pairs, std::size_t Singles>
[[gnu::always_inline]] inline void StoreShape(const std::uint16_t* strokes, std::uint8_t* cell, std::uint32_t four) {
    StoreRun<2, Pairs>(strokes, cell, four);
    StoreRun<1, Singles>(strokes + (Pairs + 3) / 4 * 4, cell, four);
}

// The shape's number in the jump: pairs * (MaxStraightSingles + 1) +
// singles, or StraightShapes for a shape with no straight run.
inline constexpr std::size_t StraightShapes = (MaxStraightPairs + 1) * (MaxStraightSingles + 1);
constexpr std::size_t ShapeOf(std::size_t pairs, std::size_t singles) {
    if (pairs > MaxStraightPairs || singles > MaxStraightSingles) return StraightShapes;
    return pairs * (MaxStraightSingles + 1) + singles;
}

template <std::size_t Shape>
[[gnu::always_inline]] inline void StoreShapeNumbered(const std::uint16_t* strokes, std::uint8_t* cell, std::uint32_t four) {
    StoreShape<Shape / (MaxStraightSingles + 1), Shape % (MaxStraightSingles + 1)>(strokes, cell, four);
}

// A glyph's strokes from `strokes` in a plain colour (the byte four times
// over in `four`) by the straight run of its shape (ShapeOf, which its
// record carries); a larger shape by `byLoops`.
template <class ByLoops>
[[gnu::always_inline]] inline void StoreByShape(std::uint8_t shape, const std::uint16_t* strokes, std::uint8_t* cell,
                                                std::uint32_t four, ByLoops byLoops) {
#define TALMIREX_SHAPE_CASE(n)                                    \
    case (n):                                                     \
        if constexpr ((n) < StraightShapes) {                     \
            return StoreShapeNumbered<(n)>(strokes, cell, four); \
        } else {                                                  \
            break;                                                \
        }
#define TALMIREX_SHAPE_CASES8(n)                                                                         \
    TALMIREX_SHAPE_CASE(n) TALMIREX_SHAPE_CASE(n + 1) TALMIREX_SHAPE_CASE(n + 2) TALMIREX_SHAPE_CASE(n + 3) \
    TALMIREX_SHAPE_CASE(n + 4) TALMIREX_SHAPE_CASE(n + 5) TALMIREX_SHAPE_CASE(n + 6) TALMIREX_SHAPE_CASE(n + 7)
#define TALMIREX_SHAPE_CASES64(n) \
    TALMIREX_SHAPE_CASES8(n) TALMIREX_SHAPE_CASES8(n + 8) TALMIREX_SHAPE_CASES8(n + 16) TALMIREX_SHAPE_CASES8(n + 24) \
    TALMIREX_SHAPE_CASES8(n + 32) TALMIREX_SHAPE_CASES8(n + 40) TALMIREX_SHAPE_CASES8(n + 48) TALMIREX_SHAPE_CASES8(n + 56)
    static_assert(StraightShapes < 256, "one case below for each shape");
    switch (shape) {
        TALMIREX_SHAPE_CASES64(0) TALMIREX_SHAPE_CASES64(64) TALMIREX_SHAPE_CASES64(128) TALMIREX_SHAPE_CASES64(192)
    }
    byLoops();
#undef TALMIREX_SHAPE_CASES64
#undef TALMIREX_SHAPE_CASES8
#undef TALMIREX_SHAPE_CASE
}

}  // namespace talmirex::fast
