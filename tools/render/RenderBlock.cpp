// talmirex-render --width: the text laid out as a block of lines by the
// font library (TextBlock.h) and drawn by it onto the canvas. Without --at
// the canvas is the block: its width, wider where a line or its ink reaches
// past it, by the rows from the first line's cells to the last line's.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "RenderCanvas.h"
#include "talmirex/font/Measure.h"
#include "talmirex/font/TextBlock.h"
#include "talmirex/base/ScreenGeometry.h"

namespace talmirex::render {

namespace {

using graph::ScreenHeight;
using graph::ScreenWidth;

TextAlign AlignOf(BlockAlign align) {
    switch (align) {
        case BlockAlign::Centre: return TextAlign::Centre;
        case BlockAlign::Right: return TextAlign::Right;
        case BlockAlign::Left: break;
    }
    return TextAlign::Left;
}

TextBlock BlockAt(const RenderOptions& options, std::int16_t x, std::int16_t y) {
    TextBlock block;
    block.x = x;
    block.y = y;
    block.width = *options.block.width;
    block.align = AlignOf(options.block.align);
    block.spacing = options.spacing;
    block.lineGap = options.block.lineGap.value_or(DefaultLineGap);
    block.maxLines = options.block.maxLines.value_or(NoLineLimit);
    return block;
}

// The cells of the glyphs that meet the canvas, for --grid, in the order
// drawn; pens are counted from each piece's start (BlockCanvas has made sure
// that nothing wraps on a canvas of the block's own).
std::vector<Cell> CellsOf(const GlyphTable& font, const std::string& text, const TextBlock& block, const Canvas& canvas) {
    const Rect area{canvas.OriginX(), canvas.OriginY(), canvas.OriginX() + canvas.Width(), canvas.OriginY() + canvas.Height()};
    std::vector<Cell> cells;
    LayOutTextBlock(font, text, block, [&](const TextLine& line) {
        ForEachLinePiece(font, text, line, block.spacing, [&](const TextString& piece, std::int16_t start) {
            long long pen = start;
            for (const std::uint8_t character : piece) {
                const GlyphCode glyph = font.Lookup(character);
                const Cell cell{static_cast<int>(pen), line.y - 1 + glyph.TopRow(), static_cast<int>(pen) + glyph.Width(),
                                line.y - 1 + glyph.BottomRow()};
                if (!Intersect(area, {cell.left, cell.top, cell.right + 1, cell.bottom + 1}).Empty()) cells.push_back(cell);
                pen += GlyphAdvance(glyph, block.spacing);
            }
        });
    });
    return cells;
}

// The canvas of a block laid out from (0, 1): the block's own columns, every
// column a pen passes and the ink's; the rows of every line's cells. Throws
// where it would not fit 16-bit positions or the tool's largest image.
Rect BlockCanvas(const GlyphTable& font, const std::string& text, const TextBlock& block) {
    const TextBlockSize size = MeasureTextBlock(font, text, block);
    const long long pitch = LinePitch(font, block.lineGap);
    const long long rows = FontCellRows(font);
    const long long reach = static_cast<long long>(size.lines > 0 ? size.lines - 1 : 0) * (pitch < 0 ? -pitch : pitch) + rows;
    if (size.lines > 0 && reach > std::numeric_limits<std::int16_t>::max()) {
        throw UsageError("the block would be " + std::to_string(reach) +
                         " rows high, past 32767; use --max-lines or a wider --width");
    }
    long long left = 0;
    long long right = block.width;
    long long top = 0;
    long long bottom = 0;
    bool anyLine = false;
    const FontRows fontRows = RowsOf(font);
    LayOutTextBlock(font, text, block, [&](const TextLine& line) {
        const long long lineTop = line.y - 1 + fontRows.firstRow;
        const long long lineBottom = line.y + fontRows.lastRow;  // one past the bottom row
        top = anyLine ? std::min(top, lineTop) : lineTop;
        bottom = anyLine ? std::max(bottom, lineBottom) : lineBottom;
        anyLine = true;
        ForEachLinePiece(font, text, line, block.spacing, [&](const TextString& piece, std::int16_t start) {
            long long pen = start;
            for (const std::uint8_t character : piece) {
                const int columns = font.Lookup(character).Columns();
                left = std::min(left, pen);
                right = std::max(right, pen + columns);
                pen += GlyphAdvance(font, character, block.spacing);
                left = std::min(left, pen);
                right = std::max(right, pen);
            }
            if (left < std::numeric_limits<std::int16_t>::min() || right > std::numeric_limits<std::int16_t>::max()) {
                throw UsageError("a line of the block reaches past 32767 columns; use --at");
            }
        });
    });
    if (!anyLine) bottom = top + 1;
    const Rect ink = TextBlockInkBox(font, text, block);
    if (!ink.Empty()) {
        left = std::min<long long>(left, ink.left);
        right = std::max<long long>(right, ink.right);
    }
    if (right - left > std::numeric_limits<std::int16_t>::max()) {
        throw UsageError("the block is too wide for one image (past 32767 columns); use --at");
    }
    CheckCanvasSize(right - left, bottom - top);
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom)};
}

}  // namespace

platform::IndexedImage RenderTextBlock(const RenderOptions& options, const GlyphTable& font) {
    if (options.at) {
        const TextBlock block = BlockAt(options, options.at->x, options.at->y);
        Canvas canvas(ScreenWidth, ScreenHeight);
        canvas.Fill(options.background);
        DrawTextBlock(font, options.text, block, options.colour, canvas);
        return CanvasImage(canvas, options.grid ? CellsOf(font, options.text, block, canvas) : std::vector<Cell>{}, options);
    }
    const TextBlock block = BlockAt(options, 0, 1);
    const Rect area = BlockCanvas(font, options.text, block);
    Canvas canvas(area.Width(), area.Height(), area.left, area.top);
    canvas.Fill(options.background);
    DrawTextBlock(font, options.text, block, options.colour, canvas);
    return CanvasImage(canvas, options.grid ? CellsOf(font, options.text, block, canvas) : std::vector<Cell>{}, options);
}

}  // namespace talmirex::render
