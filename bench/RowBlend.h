#pragma once
// The row blend, a stronger reference than the floor: each glyph of a table
// pre-expanded into per-row byte masks of its cell (16 bytes a row, one more
// block of 16 for each further 16 columns), and each cell row drawn as one
// 16-byte load, the colour blended in under the mask, one store; byte by
// byte where the 16 bytes would pass the right edge of the 640-pixel screen.
// The masks come from the drawing core's walk (WalkGlyph), so the pixels are
// those of the text procedures (checked where the benchmark registers it).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "BenchTexts.h"
#include "talmirex/font/DrawCore.h"

namespace talmirex::bench {

class RowBlendFont {
public:
    explicit RowBlendFont(const GlyphTable& font) {
        for (int c = 0; c < 256; ++c) {
            const GlyphCode glyph = font.Lookup(static_cast<std::uint8_t>(c));
            Cell& cell = cells_[static_cast<std::size_t>(c)];
            cell.topRow = glyph.TopRow();
            cell.rows = glyph.Rows();
            cell.columns = glyph.Columns();
            cell.blocks = (cell.columns + 15) / 16;
            cell.first = masks_.size();
            masks_.resize(cell.first + static_cast<std::size_t>(cell.rows * cell.blocks) * 16);
            detail::WalkGlyph(glyph, [&](int column, int row) {
                masks_[cell.first + static_cast<std::size_t>((row * cell.blocks + column / 16) * 16 + column % 16)] = 0xFF;
            });
        }
    }

    // The text in plain `colour` onto a 640 x 480 framebuffer; every cell
    // must lie on the screen's rows, and its columns at 0 or right of it.
    void Draw(std::uint8_t* pixels, const TextString& text, int x, int y, int spacing, std::uint8_t colour) const {
        using Lanes = std::uint8_t __attribute__((vector_size(16)));
        const Lanes ink = Lanes{} + colour;
        int pen = x;
        for (const std::uint8_t character : text) {
            const Cell& cell = cells_[character];
            const std::uint8_t* mask = masks_.data() + cell.first;
            std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y - 1 + cell.topRow) * ScreenWidth + pen;
            for (int r = 0; r < cell.rows; ++r, row += ScreenWidth) {
                for (int block = 0; block < cell.blocks; ++block, mask += 16) {
                    std::uint8_t* const at = row + block * 16;
                    const int left = pen + block * 16;
                    if (left + 16 <= ScreenWidth) [[likely]] {
                        Lanes under, bytes;
                        std::memcpy(&under, mask, sizeof under);
                        std::memcpy(&bytes, at, sizeof bytes);
                        bytes = (bytes & ~under) | (ink & under);
                        std::memcpy(at, &bytes, sizeof bytes);
                    } else {
                        for (int i = 0; i < 16 && left + i < ScreenWidth; ++i) {
                            if (mask[i] != 0) at[i] = colour;
                        }
                    }
                }
            }
            pen += cell.columns + spacing;
        }
    }

private:
    struct Cell {
        int topRow = 0;
        int rows = 0;
        int columns = 0;
        int blocks = 0;
        std::size_t first = 0;
    };
    Cell cells_[256];
    std::vector<std::uint8_t> masks_;
};

}  // namespace talmirex::bench
