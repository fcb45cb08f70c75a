// Text blocks: the C block as a TextBlock, then the layout, measuring and
// drawing calls of TextBlock.h.

#include <cstddef>
#include <string_view>

#include "CArguments.h"
#include "CFont.h"
#include "CSurface.h"
#include "talmirex/font/TextBlock.h"

namespace {

using namespace talmirex::c;

// Turns the C text block into the core's TextBlock and hands it, with the font's table and the
// text, to the layout, measuring, ink box or drawing code. Those four calls begin with
// BlockCallOf, which checks font, text and block in that order, and look at their own pointers
// only afterwards. The alignment test needs the constants to run without a gap from left to right,
// since it compares only the two ends.
constexpr bool IsAlign(int align) { return align >= TALMIREX_ALIGN_LEFT && align <= TALMIREX_ALIGN_RIGHT; }

int BlockOf(const talmirex_text_block* block, talmirex::TextBlock& made) {
    if (block == nullptr) return TALMIREX_ERROR_NULL_POINTER;
    // All checks come before the first assignment, so a refused block leaves `made` unchanged.
    // Width and line limit are not tested here and go on as given.
    if (!AllFit16({block->x, block->y, block->spacing, block->line_gap}) || !IsAlign(block->align)) {
        return TALMIREX_ERROR_OUT_OF_RANGE;
    }
    made.x = As16(block->x);
    made.y = As16(block->y);
    made.width = block->width;
    // The number is carried over as it is, so the C constants and TextAlign must use the same
    // values; the range test above has to come first.
    made.align = static_cast<talmirex::TextAlign>(block->align);
    made.spacing = As16(block->spacing);
    made.lineGap = As16(block->line_gap);
    made.maxLines = block->max_lines;
    return TALMIREX_OK;
}

// What every text-block call starts with: the font, the text (of any
// length) and the block.
struct BlockCall {
    // The table pointer and the text view own nothing: the font and the caller's bytes must
    // outlive the call.
    const talmirex::GlyphTable* table = nullptr;
    std::string_view text;
    talmirex::TextBlock block;
};

int BlockCallOf(const talmirex_font* font, const char* text, std::size_t length, const talmirex_text_block* block,
                BlockCall& call) {
    if (const int status = TableOf(font, call.table)) return status;
    if (const int status = BytesOf(text, length, call.text)) return status;
    return BlockOf(block, call.block);
}

constexpr talmirex_text_line CLineOf(const talmirex::TextLine& line) {
    // C gets the flag as a plain 1 or 0.
    return {line.start, line.end, line.x, line.y, line.width, line.elided ? 1 : 0};
}

}  // namespace

int talmirex_text_block_init(talmirex_text_block* block, int x, int y, int width) {
    if (block == nullptr) return TALMIREX_ERROR_NULL_POINTER;
    // Spacing and line gap come from the core's own defaults, so the two interfaces cannot drift
    // apart.
    const talmirex::TextBlock defaults;
    *block = {x, y, width, TALMIREX_ALIGN_LEFT, defaults.spacing, defaults.lineGap, TALMIREX_NO_LINE_LIMIT};
    // The block is already filled when this reports a bad position; BlockOf would refuse it again
    // with the same status.
    return AllFit16({x, y}) ? TALMIREX_OK : TALMIREX_ERROR_OUT_OF_RANGE;
}

int talmirex_lay_out_text_block(const talmirex_font* font, const char* text, size_t length,
                                const talmirex_text_block* block, talmirex_text_line* lines, size_t capacity,
                                size_t* line_count) {
    BlockCall call;
    if (const int status = BlockCallOf(font, text, length, block, call)) return status;
    // A null `lines` is allowed with capacity 0, which lets a caller ask only for the number of
    // lines.
    if (line_count == nullptr || (lines == nullptr && capacity != 0)) return TALMIREX_ERROR_NULL_POINTER;
    std::size_t index = 0;
    const std::size_t count = talmirex::LayOutTextBlock(*call.table, call.text, call.block, [&](const talmirex::TextLine& line) {
        // Lines beyond the capacity are dropped, but the layout runs on to its end so that the
        // count is complete.
        if (index < capacity) lines[index] = CLineOf(line);
        ++index;
    });
    *line_count = count;
    // With capacity 2 and a text of 5 lines, the first 2 are stored, *line_count is 5 and the
    // status says the buffer is too small. The caller can then repeat the call with room for 5.
    return count > capacity ? TALMIREX_ERROR_BUFFER_TOO_SMALL : TALMIREX_OK;
}

int talmirex_measure_text_block(const talmirex_font* font, const char* text, size_t length,
                                const talmirex_text_block* block, talmirex_text_block_size* size) {
    BlockCall call;
    if (const int status = BlockCallOf(font, text, length, block, call)) return status;
    if (size == nullptr) return TALMIREX_ERROR_NULL_POINTER;
    const talmirex::TextBlockSize measured = talmirex::MeasureTextBlock(*call.table, call.text, call.block);
    *size = {measured.lines, measured.width, measured.height};
    return TALMIREX_OK;
}

int talmirex_text_block_ink_box(const talmirex_font* font, const char* text, size_t length,
                                const talmirex_text_block* block, talmirex_rect* box) {
    BlockCall call;
    if (const int status = BlockCallOf(font, text, length, block, call)) return status;
    if (box == nullptr) return TALMIREX_ERROR_NULL_POINTER;
    *box = CRectOf(talmirex::TextBlockInkBox(*call.table, call.text, call.block));
    return TALMIREX_OK;
}

int talmirex_draw_text_block(const talmirex_font* font, talmirex_surface* surface, const char* text, size_t length,
                             const talmirex_text_block* block, int colour_code) {
    BlockCall call;
    if (const int status = BlockCallOf(font, text, length, block, call)) return status;
    if (surface == nullptr) return TALMIREX_ERROR_NULL_POINTER;
    if (!Fits16(colour_code)) return TALMIREX_ERROR_OUT_OF_RANGE;
    // The callback is generic because the type of the surface depends on the kind in the
    // description.
    return WithSurface(*surface, [&](auto& target) {
        talmirex::DrawTextBlock(*call.table, call.text, call.block, As16(colour_code), target);
    });
}
