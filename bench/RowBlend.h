#pragma once
// The row blend, a stronger reference than the floor: each glyph of a table
// pre-expanded into per-row byte masks of its cell (16 bytes a row, one more
// block of 16 for each further 16 columns), and each cell row drawn as one
// 16-byte load, the colour blended in under the mask, one store; byte by
// byte where the 16 bytes would pass the right edge of the 640-pixel screen.
// The masks come from the drawing core's walk (WalkGlyph), so the pixels are
// those of the text procedures (checked where the benchmark registers it).
//
// Written as a tuned renderer of this kind would be, so that the ratios
// against it mean something: SSE2 loads and stores (one movdqu each), and
// each glyph's rows as one straight run of blends with no loop to leave,
// picked once per glyph by its number of rows and blocks. A loop over the
// rows, its count different from glyph to glyph, costs a mispredicted exit
// on most glyphs, which at 8 and 12 rows weighs more than the blends.

#include <emmintrin.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "BenchTexts.h"
#include "talmirex/font/DrawCore.h"

namespace talmirex::bench {

namespace row_blend {

// The colour in every lane (a struct, so that function types that take it
// carry no vector attributes).
struct Ink {
    __m128i lanes;
};

// The rows of one glyph, `Rows` rows of `Blocks` blocks of 16 bytes from
// `at`, masks one after the other from `mask`.
template <int Rows, int Blocks>
void BlendRows(std::uint8_t* at, const std::uint8_t* mask, Ink ink) {
    for (int row = 0; row < Rows; ++row) {
        for (int block = 0; block < Blocks; ++block) {
            const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask + (row * Blocks + block) * 16));
            auto* const bytes = reinterpret_cast<__m128i*>(at + row * ScreenWidth + block * 16);
            const __m128i old = _mm_loadu_si128(bytes);
            _mm_storeu_si128(bytes, _mm_or_si128(_mm_andnot_si128(under, old), _mm_and_si128(under, ink.lanes)));
        }
    }
}

// Any other cell: the same blends in a loop.
inline void BlendRowsLooped(std::uint8_t* at, const std::uint8_t* mask, Ink ink, int rows, int blocks) {
    for (int row = 0; row < rows; ++row, at += ScreenWidth) {
        for (int block = 0; block < blocks; ++block, mask += 16) {
            const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask));
            auto* const bytes = reinterpret_cast<__m128i*>(at + block * 16);
            const __m128i old = _mm_loadu_si128(bytes);
            _mm_storeu_si128(bytes, _mm_or_si128(_mm_andnot_si128(under, old), _mm_and_si128(under, ink.lanes)));
        }
    }
}

using Blend = void (*)(std::uint8_t*, const std::uint8_t*, Ink);

// The straight runs for cells of up to MaxStraightRows rows of one or two
// blocks (every built-in font's).
inline constexpr int MaxStraightRows = 32;
template <int Blocks, std::size_t... Rows>
constexpr std::array<Blend, sizeof...(Rows)> StraightBlends(std::index_sequence<Rows...>) {
    return {&BlendRows<static_cast<int>(Rows), Blocks>...};
}
inline constexpr auto OneBlock = StraightBlends<1>(std::make_index_sequence<MaxStraightRows + 1>{});
inline constexpr auto TwoBlocks = StraightBlends<2>(std::make_index_sequence<MaxStraightRows + 1>{});

}  // namespace row_blend

class RowBlendFont {
public:
    explicit RowBlendFont(const GlyphTable& font) {
        std::array<std::size_t, 256> first{};
        for (int c = 0; c < 256; ++c) {
            const GlyphCode glyph = font.Lookup(static_cast<std::uint8_t>(c));
            Cell& cell = cells_[static_cast<std::size_t>(c)];
            cell.topOffset = glyph.TopRow() * ScreenWidth;
            cell.rows = glyph.Rows();
            cell.columns = glyph.Columns();
            cell.blocks = (cell.columns + 15) / 16;
            const std::size_t at = masks_.size();
            first[static_cast<std::size_t>(c)] = at;
            masks_.resize(at + static_cast<std::size_t>(cell.rows * cell.blocks) * 16);
            detail::WalkGlyph(glyph, [&](int column, int row) {
                masks_[at + static_cast<std::size_t>((row * cell.blocks + column / 16) * 16 + column % 16)] = 0xFF;
            });
        }
        // The masks lie where they will stay only once all are made.
        for (std::size_t c = 0; c < 256; ++c) {
            Cell& cell = cells_[c];
            cell.mask = masks_.data() + first[c];
            if (cell.rows <= row_blend::MaxStraightRows && (cell.blocks == 1 || cell.blocks == 2)) {
                cell.straight = (cell.blocks == 1 ? row_blend::OneBlock : row_blend::TwoBlocks)[static_cast<std::size_t>(cell.rows)];
            }
        }
    }
    RowBlendFont(const RowBlendFont&) = delete;
    RowBlendFont& operator=(const RowBlendFont&) = delete;

    // The text in plain `colour` onto a 640 x 480 framebuffer; every cell
    // must lie on the screen's rows, and its columns at 0 or right of it.
    void Draw(std::uint8_t* pixels, const TextString& text, int x, int y, int spacing, std::uint8_t colour) const {
        const row_blend::Ink ink{_mm_set1_epi8(static_cast<char>(colour))};
        std::uint8_t* const fontRow0 = pixels + static_cast<std::ptrdiff_t>(y - 1) * ScreenWidth;
        int pen = x;
        for (const std::uint8_t character : text) {
            const Cell& cell = cells_[character];
            std::uint8_t* const at = fontRow0 + cell.topOffset + pen;
            if (pen + cell.blocks * 16 > ScreenWidth) [[unlikely]] {
                NearTheRightEdge(cell, at, pen, colour);
            } else if (cell.straight != nullptr) [[likely]] {
                cell.straight(at, cell.mask, ink);
            } else {
                row_blend::BlendRowsLooped(at, cell.mask, ink, cell.rows, cell.blocks);
            }
            pen += cell.columns + spacing;
        }
    }

private:
    struct Cell {
        const std::uint8_t* mask = nullptr;
        row_blend::Blend straight = nullptr;  // its rows' straight run, where there is one
        int topOffset = 0;                    // its top row's distance from font row 0, in bytes
        int rows = 0;
        int columns = 0;
        int blocks = 0;
    };

    // Byte by byte: the bytes of the screen's row alone.
    static void NearTheRightEdge(const Cell& cell, std::uint8_t* at, int pen, std::uint8_t colour) {
        const std::uint8_t* mask = cell.mask;
        const int width = cell.blocks * 16;
        for (int row = 0; row < cell.rows; ++row, at += ScreenWidth, mask += width) {
            for (int i = 0; i < width && pen + i < ScreenWidth; ++i) {
                if (mask[i] != 0) at[i] = colour;
            }
        }
    }

    Cell cells_[256];
    std::vector<std::uint8_t> masks_;
};

}  // namespace talmirex::bench
