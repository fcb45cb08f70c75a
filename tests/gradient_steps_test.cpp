// A gradient as a constant table's text function is handed it: the code's
// start colour added to its steepness' steps gives the colour the rule
// stores at every row offset, for every gradient code, on memory that keeps
// 8 bits, 4 bits and scattered bits.

#include <gtest/gtest.h>

#include <cstdint>

#include "fast/InkStore.h"
#include "fast/TextPrograms.h"
#include "talmirex/font/ColourCode.h"

namespace talmirex {
namespace {

// What the rule stores for a gradient code at row offset `row`.
std::uint8_t StoredByTheRule(ColourCode code, int row, std::uint8_t mask) {
    std::uint8_t stored = 0;
    WithColourKind(code, [&](auto kind) {
        constexpr ColourKind Kind = decltype(kind)::value;
        if constexpr (IsGradientKind<Kind>) stored = fast::StoredColour<Kind>(code, static_cast<RowOffset>(row), mask);
    });
    return stored;
}

TEST(GradientCodes, GiveEachRowOffsetTheColourTheRuleStores) {
    for (const std::uint8_t mask : {std::uint8_t{255}, std::uint8_t{15}, std::uint8_t{0x5a}}) {
        for (int steepness = 1; steepness <= 8; ++steepness) {
            for (int start = 0; start <= 255; ++start) {
                const auto code = static_cast<ColourCode>(1000 * steepness + start);
                ASSERT_TRUE(fast::IsGradientCode(code)) << "code " << code;
                const fast::ColourOfRow<fast::MaxInkRows> colours(fast::GradientOfCodeFor(code, mask));
                for (int row = 0; row < fast::MaxInkRows; ++row) {
                    ASSERT_EQ(colours.fourOfRow[static_cast<std::size_t>(row)], StoredByTheRule(code, row, mask) * 0x01010101u)
                        << "code " << code << ", mask " << int{mask} << ", row offset " << row;
                }
            }
        }
    }
}

}  // namespace
}  // namespace talmirex
