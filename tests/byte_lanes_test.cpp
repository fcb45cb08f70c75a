// Read-modify-write codes on rows of memory at once: the form of each code
// makes what the rule makes of every byte at every mask, in each lane as in
// one byte; and the four fonts' rows, taken as groups of runs of bytes, cover
// each glyph's ink exactly once and stay inside its cell.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <set>

#include "fast/ByteLanes.h"
#include "fast/InkFormView.h"
#include "fast/InkOffsets.h"
#include "fast/InkRowLanes.h"
#include "fast/InkStore.h"
#include "talmirex/font/DrawCore.h"
#include "talmirex/font/Fonts.h"

namespace talmirex {
namespace {

using fast::ByteLanes;

template <ColourKind Kind>
void ExpectTheFormMakesWhatTheRuleMakes() {
    for (int mask = 0; mask < 256; ++mask) {
        const auto byteMask = static_cast<std::uint8_t>(mask);
        const fast::ByteAfterRule rule = fast::ByteAfterRuleOf<Kind>(byteMask);
        const fast::ReadModifyWriteBytes form = fast::ReadModifyWriteBytesOf<Kind>(byteMask);
        for (int value = 0; value < 256; ++value) {
            ASSERT_EQ(fast::ByteAfterBytes(form, static_cast<std::uint8_t>(value)), rule[static_cast<std::size_t>(value)])
                << "code " << ReadModifyWriteCodeOf<Kind> << ", mask " << mask << ", byte " << value;
        }
    }
}

TEST(ReadModifyWriteBytes, MakeWhatTheRuleMakesOfEveryByteAtEveryMask) {
    ExpectTheFormMakesWhatTheRuleMakes<ColourKind::Lower1>();
    ExpectTheFormMakesWhatTheRuleMakes<ColourKind::Raise1>();
    ExpectTheFormMakesWhatTheRuleMakes<ColourKind::Lower4>();
    ExpectTheFormMakesWhatTheRuleMakes<ColourKind::Raise4>();
}

// Every byte value, sixteen lanes at a time, with every other lane ink: an
// ink lane gets the byte the form makes, any other keeps its value.
template <ColourKind Kind>
void ExpectLanesRewriteOnlyInk(std::uint8_t mask) {
    const fast::ReadModifyWriteBytes form = fast::ReadModifyWriteBytesOf<Kind>(mask);
    const fast::ReadModifyWriteLanes lanes = fast::LanesOf(form);
    for (const std::uint32_t ink : {0x5555u, 0xAAAAu}) {
        const ByteLanes inkLanes = fast::InkLanes(ink, std::make_index_sequence<16>{});
        for (int first = 0; first < 256; first += 16) {
            ByteLanes bytes;
            for (int lane = 0; lane < 16; ++lane) bytes[lane] = static_cast<std::uint8_t>(first + lane);
            const ByteLanes after = fast::RewriteLanes(bytes, inkLanes, lanes);
            for (int lane = 0; lane < 16; ++lane) {
                const auto value = static_cast<std::uint8_t>(first + lane);
                const bool isInk = ((ink >> lane) & 1u) != 0;
                ASSERT_EQ(after[lane], isInk ? fast::ByteAfterBytes(form, value) : value)
                    << "code " << ReadModifyWriteCodeOf<Kind> << ", mask " << int{mask} << ", byte " << int{value};
            }
        }
    }
}

TEST(ReadModifyWriteLanes, RewriteTheInkLanesAsOneByteAndKeepTheOthers) {
    for (const std::uint8_t mask : {std::uint8_t{15}, std::uint8_t{63}, std::uint8_t{255}}) {
        ExpectLanesRewriteOnlyInk<ColourKind::Lower1>(mask);
        ExpectLanesRewriteOnlyInk<ColourKind::Raise1>(mask);
        ExpectLanesRewriteOnlyInk<ColourKind::Lower4>(mask);
        ExpectLanesRewriteOnlyInk<ColourKind::Raise4>(mask);
    }
}

// For every glyph of the four fonts: each ink pixel is rewritten by exactly
// one group (twice within one, where its two runs overlap, is one rewrite of
// the same values) or alone, nothing but ink lies in an ink lane, every run
// lies within the cell, and a group fits its register.
TEST(LaneGroups, CoverEachInkPixelOnceAndStayInsideTheCell) {
    for (const GlyphTable* font : {&Font8, &Font12, &Font16, &Font24}) {
        ASSERT_NE(font->Form().words, nullptr);
        const fast::InkOffsetsView form = fast::ViewOfForm(font->Form().words);
        ASSERT_TRUE(fast::FitsLaneGroups(*font));
        for (int c = 0; c < 256; ++c) {
            const auto character = static_cast<std::uint8_t>(c);
            const fast::InkSpan span = form.Span(character);
            std::set<int> ink;
            for (std::size_t i = 0; i < span.count; ++i) ink.insert(form.offsets[span.first + i]);

            const fast::GlyphLaneGroups glyph = fast::LaneGroupsOf(font->Lookup(character));
            std::map<int, int> rewrites;  // offset: how many groups or single pixels rewrite it
            for (std::size_t g = 0; g < glyph.groupCount; ++g) {
                const fast::LaneGroup& group = glyph.groups[g];
                const int width = group.width;
                ASSERT_TRUE(width == 2 || width == 4 || width == 8 || width == 16) << "width " << width;
                ASSERT_LE(group.runs * width, width == 16 ? 32 : 16);
                std::set<int> inGroup;
                for (int run = 0; run < group.runs; ++run) {
                    const int offset = group.offsets[static_cast<std::size_t>(run)];
                    const int row = offset / fast::InkOffsetStride;
                    const int column = offset % fast::InkOffsetStride;
                    ASSERT_LT(row, span.rows) << "character " << c;
                    ASSERT_LE(column + width, span.columns) << "character " << c << ", row " << row;
                    for (int lane = 0; lane < width; ++lane) {
                        if ((group.ink >> (run * width + lane)) & 1u) inGroup.insert(offset + lane);
                    }
                }
                for (const int offset : inGroup) ++rewrites[offset];
            }
            for (std::size_t p = 0; p < glyph.pixelCount; ++p) ++rewrites[glyph.pixels[p]];

            std::set<int> rewritten;
            for (const auto& [offset, times] : rewrites) {
                EXPECT_EQ(times, 1) << "character " << c << ", offset " << offset;
                rewritten.insert(offset);
            }
            EXPECT_EQ(rewritten, ink) << "character " << c;
        }
    }
}

}  // namespace
}  // namespace talmirex
