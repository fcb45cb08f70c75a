#pragma once
// The fast tier (internal: not installed).
//
// A read-modify-write code on one glyph of memory of one byte per pixel,
// from the strokes of its derived form (InkOffsets.h): the runs of four
// pixels, the pairs and the single pixels, which between them cover each ink
// pixel of the glyph once. Runs of four are taken four at a time and pairs
// eight at a time: their bytes read side by side into the lanes of one
// register (ByteLanes.h), every lane rewritten by the code, and written back;
// single pixels four at a time, each looked up in what the code makes of each
// byte value. The same few instructions serve every glyph of every table,
// with no code made for any one glyph.
//
// A list is padded to a multiple of four with its last stroke again
// (PaddedStrokes). Every stroke of a four is read before any is written, so
// a stroke read twice is written twice with the same byte: rewritten once.

#include <cstddef>
#include <cstdint>

#include "fast/ByteLanes.h"
#include "fast/InkFormView.h"
#include "fast/InkOffsets.h"

namespace talmirex::fast {

// ByteAfterBytes in every lane (RewriteLanes with every lane ink): lanes
// past the strokes read are zero and never written.
[[gnu::always_inline]] inline ByteLanes RewriteEveryLane(ByteLanes bytes, const ReadModifyWriteLanes& code) {
    const ByteLanes changes = reinterpret_cast<ByteLanes>((bytes - code.lowest) <= code.range);
    const ByteLanes changed = (bytes + code.step) & code.mask;
    return bytes ^ ((bytes ^ changed) & changes);
}

// The strokes of `Width` pixels of one list, `count` of them (padded) from
// `offset`, on the glyph whose top-left pixel is at `cell`.
template <int Width>
[[gnu::always_inline]] inline void RewriteStrokes(std::uint8_t* cell, const std::uint16_t* offset, std::size_t count,
                                                  const ReadModifyWriteLanes& code) {
    for (const std::uint16_t* const end = offset + PaddedStrokes(count); offset != end; offset += 4) {
        std::uint8_t* const a = cell + offset[0];
        std::uint8_t* const b = cell + offset[1];
        std::uint8_t* const c = cell + offset[2];
        std::uint8_t* const d = cell + offset[3];
        const ByteLanes bytes =
            RewriteEveryLane(RunsInLanes<Width>(LoadRun<Width>(a), LoadRun<Width>(b), LoadRun<Width>(c), LoadRun<Width>(d)), code);
        StoreRun<Width>(a, RunInLanes<Width, 0>(bytes));
        StoreRun<Width>(b, RunInLanes<Width, 1>(bytes));
        StoreRun<Width>(c, RunInLanes<Width, 2>(bytes));
        StoreRun<Width>(d, RunInLanes<Width, 3>(bytes));
    }
}

// The single pixels of a list, `count` of them (padded): each byte looked up
// in what the code makes of each value (ByteAfterRule, InkStore.h).
[[gnu::always_inline]] inline void RewritePixels(std::uint8_t* cell, const std::uint16_t* offset, std::size_t count,
                                                 const std::uint8_t* after) {
    for (const std::uint16_t* const end = offset + PaddedStrokes(count); offset != end; offset += 4) {
        std::uint8_t* const a = cell + offset[0];
        std::uint8_t* const b = cell + offset[1];
        std::uint8_t* const c = cell + offset[2];
        std::uint8_t* const d = cell + offset[3];
        const std::uint8_t ra = after[*a], rb = after[*b], rc = after[*c], rd = after[*d];
        *a = ra;
        *b = rb;
        *c = rc;
        *d = rd;
    }
}

// The pairs of a list, `count` of them (padded): eight at a time, sixteen
// bytes in the lanes, while eight are left, then the four left over.
[[gnu::always_inline]] inline void RewritePairs(std::uint8_t* cell, const std::uint16_t* offset, std::size_t count,
                                                const ReadModifyWriteLanes& code) {
    const std::uint16_t* const end = offset + PaddedStrokes(count);
    for (; end - offset >= 8; offset += 8) {
        std::uint8_t* const at[8] = {cell + offset[0], cell + offset[1], cell + offset[2], cell + offset[3],
                                     cell + offset[4], cell + offset[5], cell + offset[6], cell + offset[7]};
        const ByteLanes bytes = RewriteEveryLane(
            RunsInLanes<2>(LoadRun<2>(at[0]), LoadRun<2>(at[1]), LoadRun<2>(at[2]), LoadRun<2>(at[3]), LoadRun<2>(at[4]),
                           LoadRun<2>(at[5]), LoadRun<2>(at[6]), LoadRun<2>(at[7])),
            code);
        StoreRun<2>(at[0], RunInLanes<2, 0>(bytes));
        StoreRun<2>(at[1], RunInLanes<2, 1>(bytes));
        StoreRun<2>(at[2], RunInLanes<2, 2>(bytes));
        StoreRun<2>(at[3], RunInLanes<2, 3>(bytes));
        StoreRun<2>(at[4], RunInLanes<2, 4>(bytes));
        StoreRun<2>(at[5], RunInLanes<2, 5>(bytes));
        StoreRun<2>(at[6], RunInLanes<2, 6>(bytes));
        StoreRun<2>(at[7], RunInLanes<2, 7>(bytes));
    }
    RewriteStrokes<2>(cell, offset, static_cast<std::size_t>(end - offset), code);
}

// Where a glyph's strokes lie in its form's list, as the rewrite reads them:
// the first of its runs of four, then how many offsets each list takes,
// padded, and its top row. Made from its record (InkSpan) for a table whose
// lists each take fewer than 256 offsets.
struct StrokeLists {
    std::uint16_t first = 0;
    std::uint8_t quads = 0;
    std::uint8_t pairs = 0;
    std::uint8_t singles = 0;
    std::uint8_t topRow = 0;
};

constexpr bool FitsStrokeLists(const InkSpan& span) {
    return span.first + span.count <= 0xFFFF && PaddedStrokes(span.quads) <= 0xFF && PaddedStrokes(span.pairs) <= 0xFF &&
           PaddedStrokes(span.singles) <= 0xFF;
}

constexpr StrokeLists StrokeListsOf(const InkSpan& span) {
    return {static_cast<std::uint16_t>(span.first + span.count), static_cast<std::uint8_t>(PaddedStrokes(span.quads)),
            static_cast<std::uint8_t>(PaddedStrokes(span.pairs)), static_cast<std::uint8_t>(PaddedStrokes(span.singles)),
            span.topRow};
}

// A glyph's ink rewritten by a read-modify-write code: its strokes, from
// the form's list of offsets, on the glyph whose top-left pixel is at
// `cell`; runs of four only in a form that has them.
template <bool Fours>
[[gnu::always_inline]] inline void RewriteGlyphStrokes(const StrokeLists& lists, const std::uint16_t* offsets, std::uint8_t* cell,
                                                       const ReadModifyWriteLanes& code, const std::uint8_t* after) {
    const std::uint16_t* const quads = offsets + lists.first;
    const std::uint16_t* const pairs = Fours ? quads + lists.quads : quads;
    const std::uint16_t* const singles = pairs + lists.pairs;
    if constexpr (Fours) RewriteStrokes<4>(cell, quads, lists.quads, code);
    RewritePairs(cell, pairs, lists.pairs, code);
    RewritePixels(cell, singles, lists.singles, after);
}

}  // namespace talmirex::fast
