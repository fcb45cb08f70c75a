/*
 * Turns the option texts of a block layout into numbers and an alignment. ParseDecimal gets the
 * allowed range, so a value is known to fit before it is narrowed to int, int16_t or size_t.
 */
#include "BlockOptions.h"

#include <string>

#include "RenderOptions.h"
#include "talmirex/common/DecimalNumber.h"

namespace talmirex::render {

int ParseBlockWidth(std::string_view text) {
    if (const auto value = common::ParseDecimal(text, 1, MaxBlockWidth)) return static_cast<int>(*value);
    throw UsageError("--width must be a whole number from 1 to " + std::to_string(MaxBlockWidth) + ", not \"" +
                     std::string(text) + "\"");
}

BlockAlign ParseBlockAlign(std::string_view text) {
    // The match is exact: "Centre" and "center" are both refused.
    if (text == "left") return BlockAlign::Left;
    if (text == "centre") return BlockAlign::Centre;
    if (text == "right") return BlockAlign::Right;
    throw UsageError("unknown alignment \"" + std::string(text) + "\" for --align: choose left, centre or right");
}

std::int16_t ParseLineGap(std::string_view text) {
    // The bounds are those of int16_t, and a negative gap is accepted.
    if (const auto value = common::ParseDecimal(text, -32768, 32767)) return static_cast<std::int16_t>(*value);
    throw UsageError("--line-gap must be a whole number from -32768 to 32767, not \"" + std::string(text) + "\"");
}

std::size_t ParseMaxLines(std::string_view text) {
    // Zero is refused; leaving the option out is how a text goes without a limit.
    if (const auto value = common::ParseDecimal(text, 1, MaxBlockLines)) return static_cast<std::size_t>(*value);
    throw UsageError("--max-lines must be a whole number from 1 to " + std::to_string(MaxBlockLines) + ", not \"" +
                     std::string(text) + "\"");
}

}  // namespace talmirex::render
