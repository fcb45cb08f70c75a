#pragma once
// The fast tier (internal: not installed).
//
// A read-modify-write code on one glyph of memory of one byte per pixel,
// row by row from masks of each row's ink, derived from the glyph's code
// when the program is built (RowMasksFor).
//
// A step reads sixteen bytes into the lanes of one register (ByteLanes.h)
// as two halves of eight, rewrites the lanes its mask marks as ink, and
// writes both halves back: lanes that are not ink are written with the
// value they were read with. By its widest row a glyph takes one of three
// shapes:
//
//   Narrow  up to 8 columns: two rows a step, the upper in the low half.
//           An odd last row is a step whose high half is that row again,
//           with no ink: it is written first, then the low half over it.
//   Wide    up to 16 columns: one row a step, from the cell's first column.
//   Double  up to 32 columns: two steps a row, the first from column 0, the
//           second ending at the cell's last column without the ink the
//           first covers; the second is written first, so that where they
//           overlap the first's bytes stand.
//
// Its steps reach 8, 16 or its columns from the cell's first column; a glyph
// whose reach passes the clip's right edge is rewritten byte by byte from
// the same masks, so that nothing outside the clip is read or written.
//
// A mask is 16 bits, one for each lane (LanesOfMask); lane i of a step lies
// at byte i of the low half, or at byte i - 8 of the high one.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "fast/ByteLanes.h"
#include "fast/InkOffsets.h"
#include "talmirex/font/GlyphCode.h"
#include "talmirex/font/GlyphTable.h"

namespace talmirex::fast {

using namespace talmirex::detail;

enum class RowMaskShape : std::uint8_t { Narrow, Wide, Double };

constexpr RowMaskShape RowMaskShapeOf(int columns) {
    return columns <= 8 ? RowMaskShape::Narrow : columns <= 16 ? RowMaskShape::Wide : RowMaskShape::Double;
}

inline constexpr int MaxRowMaskColumns = 32;

// The most steps of a narrow glyph: its steps are a chain of this many
// entered at the glyph's own (RewriteGlyphLanes).
inline constexpr int MaxNarrowSteps = 16;

// Where a glyph's masks lie in its table's list, how far its steps reach
// from the cell's first column, and how many steps it takes; with its cell,
// so that one record is all the rewrite reads of a glyph.
struct RowMaskGlyph {
    std::uint16_t first = 0;
    std::uint8_t reach = 0;
    std::uint8_t steps = 0;
    // Where a narrow glyph enters the chain of its steps (RewriteGlyphLanes):
    // twice its steps, less one where its last step has one row.
    std::uint8_t entry = 0;
    // The cell: its columns, and its rows from the text's row 0.
    std::uint8_t columns = 0;
    std::uint8_t topRow = 0;
    std::uint8_t rows = 0;
};

constexpr int RowMaskReach(int columns) {
    const RowMaskShape shape = RowMaskShapeOf(columns);
    return shape == RowMaskShape::Narrow ? 8 : shape == RowMaskShape::Wide ? 16 : columns;
}

constexpr int RowMaskSteps(int columns, int rows) {
    const RowMaskShape shape = RowMaskShapeOf(columns);
    return shape == RowMaskShape::Narrow ? (rows + 1) / 2 : shape == RowMaskShape::Wide ? rows : 2 * rows;
}

// The bit of a mask that tells lane `lane` (LanesOfMask).
constexpr int MaskBitOfLane(int lane) { return lane % 2 == 0 ? lane / 2 : 8 + lane / 2; }

// The mask of the lanes set in `lanes` (bit i for lane i).
constexpr std::uint16_t MaskOfLanes(std::uint64_t lanes) {
    unsigned mask = 0;
    for (int lane = 0; lane < 16; ++lane) {
        if ((lanes >> lane) & 1u) mask |= 1u << MaskBitOfLane(lane);
    }
    return static_cast<std::uint16_t>(mask);
}

// The masks of a glyph's steps into `out` (when given); gives how many.
constexpr std::size_t RowMasksOfGlyph(const GlyphCode& glyph, std::uint16_t* out) {
    const std::array<std::uint64_t, MaxInkRows> ink = InkBitsOfRows(glyph);
    const int columns = glyph.Columns();
    const int rows = glyph.Rows();
    const auto row = [&ink](int r) { return ink[static_cast<std::size_t>(r)]; };
    std::size_t count = 0;
    const auto put = [&](std::uint64_t mask) {
        if (out != nullptr) out[count] = MaskOfLanes(mask);
        ++count;
    };
    switch (RowMaskShapeOf(columns)) {
        case RowMaskShape::Narrow:
            for (int r = 0; r < rows; r += 2) put(row(r) | (r + 1 < rows ? row(r + 1) << 8 : 0));
            break;
        case RowMaskShape::Wide:
            for (int r = 0; r < rows; ++r) put(row(r));
            break;
        case RowMaskShape::Double:
            for (int r = 0; r < rows; ++r) {
                put(row(r) & 0xFFFF);
                put((row(r) & ~std::uint64_t{0xFFFF}) >> (columns - 16));
            }
            break;
    }
    return count;
}

// Whether any pixel of the glyph is ink: a glyph with none (a space) takes no
// steps, since rewriting no lane changes no byte.
constexpr bool HasInk(const GlyphCode& glyph) {
    const std::array<std::uint64_t, MaxInkRows> ink = InkBitsOfRows(glyph);
    for (const std::uint64_t row : ink) {
        if (row != 0) return true;
    }
    return false;
}

// Whether every glyph of a table that fits the ink offsets has masks.
constexpr bool FitsRowMasks(const GlyphTable& table) {
    for (int character = 0; character < 256; ++character) {
        const GlyphCode glyph = table.Lookup(static_cast<std::uint8_t>(character));
        const int steps = RowMaskSteps(glyph.Columns(), glyph.Rows());
        if (glyph.Columns() > MaxRowMaskColumns || steps > 255) return false;
        if (RowMaskShapeOf(glyph.Columns()) == RowMaskShape::Narrow && steps > MaxNarrowSteps) return false;
    }
    return true;
}

// The characters whose masks are their own: those with an entry, and the
// first without one, whose masks every other without one shares.
constexpr bool OwnsRowMasks(const GlyphTable& table, int character) {
    if (table.HasEntry(static_cast<std::uint8_t>(character))) return true;
    for (int before = 0; before < character; ++before) {
        if (!table.HasEntry(static_cast<std::uint8_t>(before))) return false;
    }
    return true;
}

constexpr std::size_t RowMaskCount(const GlyphTable& table) {
    if (!FitsRowMasks(table)) throw "a glyph of this table is too wide or too tall for its read-modify-write masks";
    std::size_t count = 0;
    for (int character = 0; character < 256; ++character) {
        if (OwnsRowMasks(table, character)) count += RowMasksOfGlyph(table.Lookup(static_cast<std::uint8_t>(character)), nullptr);
    }
    return count;
}

template <std::size_t N>
struct RowMaskTable {
    std::array<RowMaskGlyph, 256> glyphs{};
    // Three more than the glyphs': a narrow glyph's first four masks are
    // read in one load (FirstFourOf), an odd last step reads its mask with
    // the next (InTwos).
    std::array<std::uint16_t, N + 3> masks{};
};

template <std::size_t N>
consteval RowMaskTable<N> DeriveRowMasks(const GlyphTable& table) {
    RowMaskTable<N> derived;
    std::size_t next = 0;
    std::uint16_t shared = 0;
    for (int character = 0; character < 256; ++character) {
        const GlyphCode glyph = table.Lookup(static_cast<std::uint8_t>(character));
        RowMaskGlyph& record = derived.glyphs[static_cast<std::size_t>(character)];
        record.columns = static_cast<std::uint8_t>(glyph.Columns());
        record.topRow = static_cast<std::uint8_t>(glyph.TopRow());
        record.rows = static_cast<std::uint8_t>(glyph.Rows());
        record.reach = static_cast<std::uint8_t>(RowMaskReach(glyph.Columns()));
        record.steps = static_cast<std::uint8_t>(RowMaskSteps(glyph.Columns(), glyph.Rows()));
        if (RowMaskShapeOf(glyph.Columns()) == RowMaskShape::Narrow) {
            record.entry = static_cast<std::uint8_t>(2 * record.steps - glyph.Rows() % 2);
        }
        if (OwnsRowMasks(table, character)) {
            record.first = static_cast<std::uint16_t>(next);
            if (!table.HasEntry(static_cast<std::uint8_t>(character))) shared = record.first;
            next += RowMasksOfGlyph(glyph, derived.masks.data() + next);
        } else {
            record.first = shared;
        }
        if (!HasInk(glyph)) record.steps = record.entry = 0;
    }
    if (next > 0xFFFF) throw "this table's read-modify-write masks are too many";
    return derived;
}

// The masks of a constant table, made when the program is built.
template <const GlyphTable& Table>
inline constexpr auto RowMasksFor = DeriveRowMasks<RowMaskCount(Table)>(Table);

// The lanes a mask leaves alone: 0xFF where it says no ink. The mask is
// the same 16 bits in every pair of lanes, lane i testing bit i / 2 of the
// low byte where i is even, of the high byte where i is odd (MaskOfLanes):
// a mask put in every 16-bit lane is a vector broadcast, a few instructions.
[[gnu::always_inline]] inline ByteLanes KeptOfSpread(WordLanes16 every) {
    constexpr ByteLanes bits{1, 1, 2, 2, 4, 4, 8, 8, 16, 16, 32, 32, 64, 64, 128, 128};
    return reinterpret_cast<ByteLanes>((reinterpret_cast<ByteLanes>(every) & bits) == ByteLanes{});
}

// The lanes of two masks side by side in the list, from one load of both.
struct TwoKept {
    ByteLanes first, second;
};
[[gnu::always_inline]] inline TwoKept KeptOfTwo(const std::uint16_t* masks) {
    std::uint32_t two;
    std::memcpy(&two, masks, sizeof two);
    const WordLanes32 loaded{two, 0, 0, 0};
    const auto words = reinterpret_cast<WordLanes16>(loaded);
    return {KeptOfSpread(__builtin_shufflevector(words, words, 0, 0, 0, 0, 0, 0, 0, 0)),
            KeptOfSpread(__builtin_shufflevector(words, words, 1, 1, 1, 1, 1, 1, 1, 1))};
}

// The lanes of the first four masks of a glyph, from one load of all four:
// the masks paired once, then each broadcast by one shuffle of the pairs.
struct FirstFourKept {
    WordLanes32 pairs;
    template <int K>
    [[gnu::always_inline]] ByteLanes Kept() const {
        static_assert(K >= 0 && K < 4);
        return KeptOfSpread(reinterpret_cast<WordLanes16>(__builtin_shufflevector(pairs, pairs, K, K, K, K)));
    }
};
[[gnu::always_inline]] inline FirstFourKept FirstFourOf(const std::uint16_t* masks) {
    std::uint64_t four;
    std::memcpy(&four, masks, sizeof four);
    const WordLanes64 loaded{four, 0};
    const auto words = reinterpret_cast<WordLanes16>(loaded);
    return {reinterpret_cast<WordLanes32>(__builtin_shufflevector(words, words, 0, 0, 1, 1, 2, 2, 3, 3))};
}

// The range of every code ends below 255, so that one past it is a byte.
template <ColourKind... Kinds>
constexpr bool RangesEndBelow255() {
    return ((PassingBytesOf<Kinds>().range < 255) && ...);
}
static_assert(RangesEndBelow255<ColourKind::Lower1, ColourKind::Raise1, ColourKind::Lower4, ColourKind::Raise4>());

// ByteAfterBytes in each lane not in `kept`; the lanes in it keep their
// values. Worked out from the lanes that stay (outside the code's range, or
// kept): the step is added in the others, and the mask taken only there.
[[gnu::always_inline]] inline ByteLanes RewriteInk(ByteLanes bytes, ByteLanes kept, const ReadModifyWriteLanes& code) {
    const ByteLanes fromLowest = bytes - code.lowest;
    // Outside the range where the larger of the value and one past the
    // range is the value: one unsigned maximum and one comparison.
    const ByteLanes pastRange = code.range + 1;
    const ByteLanes larger = fromLowest < pastRange ? pastRange : fromLowest;
    const ByteLanes outside = reinterpret_cast<ByteLanes>(larger == fromLowest);
    const ByteLanes stays = outside | kept;
    return (bytes + (code.step & ~stays)) & (code.mask | stays);
}

// Two runs of eight bytes in the low and high halves of the lanes, and
// back. With SSE2 each half is read by a load of its own into a register:
// built from two 64-bit words, the compiler may instead write both words to
// the stack and read them back as one, a read that waits for both writes to
// retire. Each half is written from the lanes as it stands.
[[gnu::always_inline]] inline ByteLanes LoadHalves(const std::uint8_t* low, const std::uint8_t* high) {
#if defined(__SSE2__)
    const __m128i lowHalf = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(low));
    const __m128i highHalf = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(high));
    return reinterpret_cast<ByteLanes>(_mm_unpacklo_epi64(lowHalf, highHalf));
#else
    return RunsInLanes<8>(LoadRun<8>(low), LoadRun<8>(high));
#endif
}

[[gnu::always_inline]] inline void StoreHalves(std::uint8_t* low, std::uint8_t* high, ByteLanes bytes) {
    StoreRun<8>(high, RunInLanes<8, 1>(bytes));
    StoreRun<8>(low, RunInLanes<8, 0>(bytes));
}

// One step on the halves at `low` and `high` (which may be the same bytes,
// where the high half has no ink): the high half is written first.
[[gnu::always_inline]] inline void RewriteHalves(std::uint8_t* low, std::uint8_t* high, ByteLanes kept,
                                                 const ReadModifyWriteLanes& code) {
    StoreHalves(low, high, RewriteInk(LoadHalves(low, high), kept, code));
}

// One step of sixteen bytes in a row.
[[gnu::always_inline]] inline void RewriteSixteen(std::uint8_t* at, ByteLanes kept, const ReadModifyWriteLanes& code) {
    StoreLanes(at, RewriteInk(LoadLanes(at), kept, code));
}

// A glyph's steps, two at a time from one load of their masks; an odd last
// one with the mask after it in the list, which is there to be read
// (RowMaskTable). `Step(k, kept)` does step k.
template <class Step>
[[gnu::always_inline]] inline void InTwos(const std::uint16_t* masks, int steps, const Step& step) {
    int k = 0;
    for (; k + 2 <= steps; k += 2) {
        const TwoKept kept = KeptOfTwo(masks + k);
        step(k, kept.first);
        step(k + 1, kept.second);
    }
    if (k < steps) step(k, KeptOfTwo(masks + k).first);
}

// A glyph's ink rewritten by the lanes, on the glyph whose top-left pixel
// is at `cell`, of `rows` rows.
[[gnu::always_inline]] inline void RewriteGlyphLanes(const RowMaskGlyph& glyph, const std::uint16_t* masks, std::uint8_t* cell,
                                                     const ReadModifyWriteLanes& code) {
    const std::uint16_t* const mask = masks + glyph.first;
    const int steps = glyph.steps;
    if (glyph.reach <= 8) [[likely]] {
        // From the last step up, entered at the glyph's own: one jump on
        // the count rather than a loop whose end differs glyph by glyph.
        // A glyph of an odd count of rows enters at its last step's own
        // block, whose high half is its low half again (with no ink: it is
        // written first, then the low half over it), and goes on into the
        // chain from the step before; every other step is of two rows. The
        // first four steps' masks come from one load.
        const FirstFourKept firstFour = FirstFourOf(mask);
        const auto at = [&]<int K, bool OneRow>(std::integral_constant<int, K>, std::bool_constant<OneRow>) {
            std::uint8_t* const low = cell + std::ptrdiff_t{2 * K} * InkOffsetStride;
            std::uint8_t* const high = OneRow ? low : low + InkOffsetStride;
            if constexpr (K < 4) {
                RewriteHalves(low, high, firstFour.Kept<K>(), code);
            } else {
                RewriteHalves(low, high, KeptOfTwo(mask + K).first, code);
            }
        };
#define TALMIREX_TWO_ROWS(n)                                               \
    case 2 * (n):                                                          \
        at(std::integral_constant<int, (n) - 1>{}, std::false_type{}); \
        [[fallthrough]];
#define TALMIREX_TWO_ROWS_FROM(n)                                          \
    case 2 * (n):                                                          \
    from##n:                                                               \
        at(std::integral_constant<int, (n) - 1>{}, std::false_type{}); \
        [[fallthrough]];
#define TALMIREX_ONE_ROW_LAST(n, before)                                  \
    case 2 * (n) - 1:                                                     \
        at(std::integral_constant<int, (n) - 1>{}, std::true_type{}); \
        goto from##before;
        static_assert(MaxNarrowSteps == 16);
        switch (glyph.entry) {
            TALMIREX_TWO_ROWS(16)
            TALMIREX_TWO_ROWS_FROM(15)
            TALMIREX_TWO_ROWS_FROM(14)
            TALMIREX_TWO_ROWS_FROM(13)
            TALMIREX_TWO_ROWS_FROM(12)
            TALMIREX_TWO_ROWS_FROM(11)
            TALMIREX_TWO_ROWS_FROM(10)
            TALMIREX_TWO_ROWS_FROM(9)
            TALMIREX_TWO_ROWS_FROM(8)
            TALMIREX_TWO_ROWS_FROM(7)
            TALMIREX_TWO_ROWS_FROM(6)
            TALMIREX_TWO_ROWS_FROM(5)
            TALMIREX_TWO_ROWS_FROM(4)
            TALMIREX_TWO_ROWS_FROM(3)
            TALMIREX_TWO_ROWS_FROM(2)
            case 2:
            from1:
                at(std::integral_constant<int, 0>{}, std::false_type{});
                break;
            TALMIREX_ONE_ROW_LAST(16, 15)
            TALMIREX_ONE_ROW_LAST(15, 14)
            TALMIREX_ONE_ROW_LAST(14, 13)
            TALMIREX_ONE_ROW_LAST(13, 12)
            TALMIREX_ONE_ROW_LAST(12, 11)
            TALMIREX_ONE_ROW_LAST(11, 10)
            TALMIREX_ONE_ROW_LAST(10, 9)
            TALMIREX_ONE_ROW_LAST(9, 8)
            TALMIREX_ONE_ROW_LAST(8, 7)
            TALMIREX_ONE_ROW_LAST(7, 6)
            TALMIREX_ONE_ROW_LAST(6, 5)
            TALMIREX_ONE_ROW_LAST(5, 4)
            TALMIREX_ONE_ROW_LAST(4, 3)
            TALMIREX_ONE_ROW_LAST(3, 2)
            TALMIREX_ONE_ROW_LAST(2, 1)
            case 1:
                at(std::integral_constant<int, 0>{}, std::true_type{});
                break;
            default:  // 0: a glyph without ink
                break;
        }
#undef TALMIREX_ONE_ROW_LAST
#undef TALMIREX_TWO_ROWS_FROM
#undef TALMIREX_TWO_ROWS
    } else if (glyph.reach == 16) {
        InTwos(mask, steps, [&](int k, ByteLanes kept) { RewriteSixteen(cell + std::ptrdiff_t{k} * InkOffsetStride, kept, code); });
    } else {
        const std::ptrdiff_t second = glyph.reach - 16;
        for (int k = 0; k < steps; k += 2) {
            std::uint8_t* const row = cell + std::ptrdiff_t{k / 2} * InkOffsetStride;
            // Both read before either is written: a read of bytes that a
            // write just before only partly covers waits for that write.
            const TwoKept kept = KeptOfTwo(mask + k);
            const ByteLanes first = RewriteInk(LoadLanes(row), kept.first, code);
            StoreLanes(row + second, RewriteInk(LoadLanes(row + second), kept.second, code));
            StoreLanes(row, first);
        }
    }
}

// The same step byte by byte, each ink byte looked up in what the code
// makes of each value (ByteAfterRule, InkStore.h).
inline void RewriteHalvesByByte(std::uint8_t* low, std::uint8_t* high, std::uint16_t mask, const std::uint8_t* after) {
    for (int lane = 0; lane < 16; ++lane) {
        if (((unsigned{mask} >> MaskBitOfLane(lane)) & 1u) == 0) continue;
        std::uint8_t* const at = lane < 8 ? low + lane : high + (lane - 8);
        *at = after[*at];
    }
}

// The same glyph byte by byte (RewriteHalvesByByte), for a glyph whose
// steps would pass the clip's right edge.
inline void RewriteGlyphBytes(const RowMaskGlyph& glyph, const std::uint16_t* masks, std::uint8_t* cell, int rows,
                              const std::uint8_t* after) {
    const std::uint16_t* const mask = masks + glyph.first;
    const int steps = glyph.steps;
    if (glyph.reach <= 8) {
        for (int k = 0; k < steps; ++k) {
            std::uint8_t* const low = cell + std::ptrdiff_t{2 * k} * InkOffsetStride;
            RewriteHalvesByByte(low, 2 * k + 1 < rows ? low + InkOffsetStride : low, mask[k], after);
        }
    } else if (glyph.reach == 16) {
        for (int k = 0; k < steps; ++k) {
            std::uint8_t* const low = cell + std::ptrdiff_t{k} * InkOffsetStride;
            RewriteHalvesByByte(low, low + 8, mask[k], after);
        }
    } else {
        const std::ptrdiff_t second = glyph.reach - 16;
        for (int k = 0; k < steps; k += 2) {
            std::uint8_t* const row = cell + std::ptrdiff_t{k / 2} * InkOffsetStride;
            RewriteHalvesByByte(row + second, row + second + 8, mask[k + 1], after);
            RewriteHalvesByByte(row, row + 8, mask[k], after);
        }
    }
}

// A table's masks as the rewrite reads them: the same for every table.
struct RowMasksView {
    const RowMaskGlyph* glyphs;
    const std::uint16_t* masks;
};

template <const GlyphTable& Table>
inline constexpr RowMasksView RowMasksViewOf{RowMasksFor<Table>.glyphs.data(), RowMasksFor<Table>.masks.data()};

}  // namespace talmirex::fast
