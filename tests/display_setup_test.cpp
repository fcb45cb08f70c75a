// The display set-up and the grey ramp, in process, with the port writes
// recorded.

#include <gtest/gtest.h>

#include <vector>

#include "DisplaySetup.h"
#include "MainBody.h"
#include "hooks/PortRecorder.h"
#include "talmirex/platform/Graph.h"
#include "talmirex/platform/HeadlessDisplay.h"
#include "talmirex/platform/Vga.h"

namespace talmirex {
namespace {

using platform::PortWrite;

// Runs the display set-up on a headless display and checks the palette, the recorded port writes
// and the emulated VGA state. The grey ramp case needs its order: the graphics library starts,
// InitDisplay fills the palette, and only then does recording begin, so the log holds the ramp's
// writes alone. The recorder is handed a pointer to a local vector, so each recording ends with a
// null pointer before that vector goes out of scope.
TEST(DisplaySetup, InitDisplayFillsPaletteIndexFromTheDefaults) {
    graph::StartGraphicsLibrary(std::make_unique<platform::HeadlessDisplay>());
    // Cleared first so that values left by an earlier test cannot satisfy the comparison below.
    sample::PaletteIndex.fill(0);
    sample::InitDisplay();
    EXPECT_TRUE(graph::GraphicsOpen());
    EXPECT_EQ(sample::PaletteIndex, sample::DefaultPaletteRegisters);
    const std::array<std::uint8_t, 16> expected{0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    EXPECT_EQ(sample::DefaultPaletteRegisters, expected);
    graph::CloseGraph();
}

TEST(DisplaySetup, SetDacRegisterWritesIndexThenRedGreenBlueUnchanged) {
    std::vector<PortWrite> log;
    platform::RecordPortWrites(&log);
    // 70 and 255 lie above the 6-bit DAC maximum of 63, so the log shows that the values go out
    // neither masked nor scaled.
    sample::SetDacRegister(200, 70, 0, 255);
    platform::RecordPortWrites(nullptr);
    EXPECT_EQ(log, (std::vector<PortWrite>{{0x3C8, 200}, {0x3C9, 70}, {0x3C9, 0}, {0x3C9, 255}}));
}

TEST(GreyRamp, WritesFifteenRegistersInColourOrderWithGrey4i) {
    graph::StartGraphicsLibrary(std::make_unique<platform::HeadlessDisplay>());
    sample::InitDisplay();
    std::vector<PortWrite> log;
    platform::RecordPortWrites(&log);
    sample::ProgramGreyRamp();
    platform::RecordPortWrites(nullptr);

    const std::array<std::uint8_t, 15> registers{1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    std::vector<PortWrite> expected;
    for (std::size_t i = 0; i < registers.size(); ++i) {
        // Colour i + 1 gets four times its number: i = 5 is colour 6, register 20, grey 24; the
        // last, i = 14, puts 60 in register 63.
        const auto grey = static_cast<std::uint8_t>(4 * (i + 1));
        expected.insert(expected.end(), {{0x3C8, registers[i]}, {0x3C9, grey}, {0x3C9, grey}, {0x3C9, grey}});
    }
    EXPECT_EQ(log, expected);  // register 0 is never written

    const auto& vga = platform::TheVga();
    EXPECT_EQ(vga.dac.Register(0), (platform::DacColour{0, 0, 0}));
    EXPECT_EQ(vga.dac.Register(20), (platform::DacColour{24, 24, 24}));
    EXPECT_EQ(vga.dac.Register(56), (platform::DacColour{32, 32, 32}));
    EXPECT_EQ(vga.dac.Register(63), (platform::DacColour{60, 60, 60}));
    for (std::uint8_t colour = 1; colour < 16; ++colour) {
        const auto shown = platform::WidenIntensity(static_cast<std::uint8_t>(4 * colour));
        EXPECT_EQ(vga.ShownColour(colour), (platform::Rgb8{shown, shown, shown})) << int{colour};
    }
    EXPECT_EQ(vga.ShownColour(0), (platform::Rgb8{0, 0, 0}));
    graph::CloseGraph();
}

}  // namespace
}  // namespace talmirex
