#pragma once
// The fast tier (internal: not installed).
//
// A plain colour's strokes of one glyph of a table made while the program
// runs, stored by the glyph's shape: how many blocks of four pairs and of
// four single pixels its padded lists hold (InkOffsets.h: PaddedStrokes).
// Each shape up to MaxStraightPairBlocks and MaxStraightSingleBlocks is one
// straight run of stores with no loop to leave, picked by one jump on the
// shape; a loop over lists whose lengths change from glyph to glyph costs a
// mispredicted exit on most glyphs of a varied text, about as much as the
// stores of a glyph of 8 rows. The offsets still come from the form, so the
// runs are the same for every table; each glyph's record carries its shape
// (InkFormView.h).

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

inline constexpr std::size_t MaxStraightPairBlocks = 3;
inline constexpr std::size_t MaxStraightSingleBlocks = 4;

// `Blocks` blocks of four strokes of `Width` pixels from `strokes`, each
// block's four offsets read before any of its stores (a byte store may alias
// them).
template <int Width, std::size_t... Block>
[[gnu::always_inline]] inline void StoreBlocks(const std::uint16_t* strokes, std::uint8_t* cell, std::uint32_t four,
                                               std::index_sequence<Block...>) {
    [[maybe_unused]] const auto block = [strokes, cell, four](std::size_t at) {
        const std::uint16_t a = strokes[at], b = strokes[at + 1], c = strokes[at + 2], d = strokes[at + 3];
        StoreStroke<Width>(cell + a, four);
        StoreStroke<Width>(cell + b, four);
        StoreStroke<Width>(cell + c, four);
        StoreStroke<Width>(cell + d, four);
    };
    (block(Block * 4), ...);
}

// The straight run of one shape: its pair blocks, then its single blocks.
template <std::size_t PairBlocks, std::size_t SingleBlocks>
[[gnu::always_inline]] inline void StoreShape(const std::uint16_t* strokes, std::uint8_t* cell, std::uint32_t four) {
    StoreBlocks<2>(strokes, cell, four, std::make_index_sequence<PairBlocks>{});
    StoreBlocks<1>(strokes + 4 * PairBlocks, cell, four, std::make_index_sequence<SingleBlocks>{});
}

// The shape's number in the jump: pair blocks * (MaxStraightSingleBlocks +
// 1) + single blocks, or StraightShapes for a shape with no straight run.
inline constexpr std::size_t StraightShapes = (MaxStraightPairBlocks + 1) * (MaxStraightSingleBlocks + 1);
constexpr std::size_t ShapeOf(std::size_t pairs, std::size_t singles) {
    const std::size_t pairBlocks = (pairs + 3) / 4;
    const std::size_t singleBlocks = (singles + 3) / 4;
    if (pairBlocks > MaxStraightPairBlocks || singleBlocks > MaxStraightSingleBlocks) return StraightShapes;
    return pairBlocks * (MaxStraightSingleBlocks + 1) + singleBlocks;
}

// A glyph's strokes from `strokes` in a plain colour (the byte four times
// over in `four`) by the straight run of its shape (ShapeOf, which its
// record carries); a larger shape by `byLoops`.
template <class ByLoops>
[[gnu::always_inline]] inline void StoreByShape(std::size_t shape, const std::uint16_t* strokes, std::uint8_t* cell,
                                                std::uint32_t four, ByLoops byLoops) {
    static_assert(MaxStraightSingleBlocks == 4 && MaxStraightPairBlocks == 3, "one case below for each shape");
#define TALMIREX_SHAPE_CASE(p, s) \
    case (p) * (MaxStraightSingleBlocks + 1) + (s): return StoreShape<p, s>(strokes, cell, four);
#define TALMIREX_SHAPE_CASES(p)                                                                         \
    TALMIREX_SHAPE_CASE(p, 0) TALMIREX_SHAPE_CASE(p, 1) TALMIREX_SHAPE_CASE(p, 2) TALMIREX_SHAPE_CASE(p, 3) \
    TALMIREX_SHAPE_CASE(p, 4)
    switch (shape) {
        TALMIREX_SHAPE_CASES(0)
        TALMIREX_SHAPE_CASES(1)
        TALMIREX_SHAPE_CASES(2)
        TALMIREX_SHAPE_CASES(3)
        default: return byLoops();
    }
#undef TALMIREX_SHAPE_CASES
#undef TALMIREX_SHAPE_CASE
}

}  // namespace talmirex::fast
