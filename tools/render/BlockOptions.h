#pragma once
// The options of talmirex-render that lay a text out as a block of lines:
// --width, --align, --line-gap, --max-lines, and --text-file, which reads
// the text from a file. Each value is read here; which options go together
// is checked with the rest of the command line (RenderOptions.cpp).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace talmirex::render {

enum class BlockAlign { Left, Centre, Right };

struct BlockOptions {
    std::optional<int> width;              // --width: a block of lines this many columns wide
    BlockAlign align = BlockAlign::Left;   // --align
    std::optional<std::int16_t> lineGap;   // --line-gap; none: the library's default
    std::optional<std::size_t> maxLines;   // --max-lines; none: no limit
    friend bool operator==(const BlockOptions&, const BlockOptions&) = default;
};

inline constexpr int MaxBlockWidth = 32767;
inline constexpr long MaxBlockLines = 1'000'000;
// A text read for a block; a file holding more is refused, not cut.
inline constexpr std::size_t MaxBlockTextLength = 16 * 1024 * 1024;

// Each throws UsageError naming the option and the value it cannot take.
int ParseBlockWidth(std::string_view text);
BlockAlign ParseBlockAlign(std::string_view text);
std::int16_t ParseLineGap(std::string_view text);
std::size_t ParseMaxLines(std::string_view text);

}  // namespace talmirex::render
