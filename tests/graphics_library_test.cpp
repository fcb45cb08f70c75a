// The graphics library and the VGA colour hardware behind it, in process.

#include <gtest/gtest.h>

#include <vector>

#include "hooks/GraphFaults.h"
#include "support/OpenScreen.h"

#include "talmirex/platform/Dac.h"
#include "talmirex/platform/Graph.h"
#include "talmirex/platform/HeadlessDisplay.h"
#include "talmirex/platform/IoPorts.h"
#include "talmirex/platform/Vga.h"

namespace talmirex {
namespace {

using platform::DacColour;
using platform::TheVga;

using GraphicsLibrary = testing::OpenScreen;

// The kept colour is the low four bits of the number, taken in two's complement: 19 is 16 + 3 and
// keeps 3, 256 keeps 0, and -9 ends in the bits 0111 and keeps 7.
TEST_F(GraphicsLibrary, PixelsKeepColourAnd15) {
    struct Case {
        int colour, kept;
    };
    for (const Case c : {Case{0, 0}, Case{12, 12}, Case{15, 15}, Case{16, 0}, Case{19, 3}, Case{-1, 15},
                         Case{-9, 7}, Case{256, 0}, Case{32767, 15}, Case{-32768, 0}}) {
        graph::PutPixel(10, 10, static_cast<std::int16_t>(c.colour));
        EXPECT_EQ(graph::GetPixel(10, 10), c.kept) << c.colour;
    }
}

// The first scan shows that the screen starts blank, so any ink the second scan finds must come
// from the writes in between.
TEST_F(GraphicsLibrary, PixelsOffTheScreenAreDroppedAndReadNothing) {
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) ASSERT_EQ(graph::GetPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)), 0);
    }
    // The points lie one step past each edge, then at the extremes of a 16-bit coordinate, where
    // computing an offset could overflow.
    const std::vector<std::pair<int, int>> outside{{640, 0}, {0, -1}, {-1, 0}, {0, 480}, {-32768, 32767}, {32767, -32768}};
    for (const auto& [x, y] : outside) {
        graph::PutPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 15);
        EXPECT_EQ(graph::GetPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)), 0);
    }
    // Reading back the outside point alone would miss a pixel that wrapped: with 640 pixels to a
    // row, (640, 0) could land on (0, 1). Hence the whole screen is read again.
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) ASSERT_EQ(graph::GetPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)), 0);
    }
    // The last and first pixels still take colour, so the bounds check does not cut off the edges
    // themselves.
    graph::PutPixel(639, 479, 7);
    graph::PutPixel(0, 0, 5);
    EXPECT_EQ(graph::GetPixel(639, 479), 7);
    EXPECT_EQ(graph::GetPixel(0, 0), 5);
}

TEST_F(GraphicsLibrary, OpeningTheScreenResetsPaletteDacAndPixels) {
    graph::PutPixel(3, 3, 9);
    // Port 3C8h selects DAC register 1, and three writes to 3C9h set its red, green and blue, so
    // the register no longer holds its power-on colour.
    platform::WritePort(0x3C8, 1);
    for (int i = 0; i < 3; ++i) platform::WritePort(0x3C9, 33);
    graph::CloseGraph();
    std::int16_t driver = graph::VGA;
    std::int16_t mode = graph::VGAHi;
    graph::InitGraph(driver, mode, "");
    EXPECT_EQ(graph::GetPixel(3, 3), 0);
    EXPECT_EQ(TheVga().dac.Register(1), platform::EgaColour(1));
    // Colour 6 goes to register 20 and colours 8 to 15 go to 56 to 63; the others keep their own
    // number.
    const std::array<std::uint8_t, 16> expected{0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    for (std::uint8_t i = 0; i < 16; ++i) EXPECT_EQ(TheVga().palette.DacRegisterOf(i), expected[i]);
}

TEST_F(GraphicsLibrary, RegistrationIsRefusedWhileTheScreenIsOpen) { EXPECT_LT(graph::RegisterBGIdriver(graph::EgaVgaDriver), 0); }

TEST(GraphicsLibraryStart, AnImageThatIsNotTheDriverIsRefused) {
    graph::StartGraphicsLibrary(std::make_unique<platform::HeadlessDisplay>());
    const unsigned char notADriver[64] = {};
    EXPECT_LT(graph::RegisterBGIdriver(notADriver), 0);
    EXPECT_LT(graph::RegisterBGIdriver(nullptr), 0);
    graph::CloseGraph();  // without an open screen: nothing happens
    EXPECT_FALSE(graph::GraphicsOpen());
}

TEST(GraphicsLibraryStart, InitGraphFailsOnlyWithoutItsWorkingMemory) {
    graph::StartGraphicsLibrary(std::make_unique<platform::HeadlessDisplay>());
    // The driver is registered before the screen opens, since registration is refused while it is
    // open.
    ASSERT_GE(graph::RegisterBGIdriver(graph::EgaVgaDriver), 0);
    // One byte too few here, then exactly enough below: the pair pins the limit at 4096 bytes.
    graph::faults::LimitWorkingMemory(4095);
    std::int16_t driver = graph::VGA;
    std::int16_t mode = graph::VGAHi;
    graph::InitGraph(driver, mode, "");
    EXPECT_FALSE(graph::GraphicsOpen());
    EXPECT_EQ(graph::GraphResult(), graph::grNoLoadMem);
    graph::faults::LimitWorkingMemory(4096);
    // A failed InitGraph in the BGI leaves an error code in the driver variable, so the driver is
    // set again before the second try.
    driver = graph::VGA;
    graph::InitGraph(driver, mode, "");
    EXPECT_TRUE(graph::GraphicsOpen());
    graph::CloseGraph();
}

// Bits 0 to 2 of the number add 42 to blue, green and red, and bits 3 to 5 add 21 to the same
// three. So 20, with bits 2 and 4 set, has red 42 and green 21: brown.
TEST(Dac, PowersOnWithTheSixtyFourEgaColours) {
    platform::Dac dac;
    EXPECT_EQ(dac.Register(0), (DacColour{0, 0, 0}));
    EXPECT_EQ(dac.Register(1), (DacColour{0, 0, 42}));
    EXPECT_EQ(dac.Register(7), (DacColour{42, 42, 42}));
    EXPECT_EQ(dac.Register(20), (DacColour{42, 21, 0}));
    EXPECT_EQ(dac.Register(56), (DacColour{21, 21, 21}));
    EXPECT_EQ(dac.Register(60), (DacColour{63, 21, 21}));
    EXPECT_EQ(dac.Register(63), (DacColour{63, 63, 63}));
}

TEST(Dac, PortsWriteRedGreenBlueAndStepTheIndex) {
    platform::Dac dac;
    dac.WriteIndex(255);
    // The first three values fill register 255, the next three register 0, where C4h keeps only 4.
    // The seventh leaves a sequence unfinished when the next index is written.
    for (const int value : {1, 2, 3, 0xC4, 5, 6, 7}) dac.WriteData(static_cast<std::uint8_t>(value));
    EXPECT_EQ(dac.Register(255), (DacColour{1, 2, 3}));
    EXPECT_EQ(dac.Register(0), (DacColour{4, 5, 6}));  // the index wrapped; only the low 6 bits are kept
    // A new index restarts the sequence at red.
    dac.WriteIndex(9);
    // Only red is written before the index moves on, yet register 9 must show it: a component is
    // stored without waiting for the other two.
    dac.WriteData(11);
    dac.WriteIndex(10);
    for (const int value : {21, 22, 23}) dac.WriteData(static_cast<std::uint8_t>(value));
    EXPECT_EQ(dac.Register(9).red, 11);
    EXPECT_EQ(dac.Register(10), (DacColour{21, 22, 23}));
}

// The expected values are the six bits moved up by two, with the top two repeated below: 48 gives
// 192 + 3 = 195, and 63 reaches the full 255.
TEST(Dac, SixBitIntensitiesWidenToEightBits) {
    EXPECT_EQ(platform::WidenIntensity(0), 0);
    EXPECT_EQ(platform::WidenIntensity(63), 255);
    EXPECT_EQ(platform::WidenIntensity(48), 195);
    EXPECT_EQ(platform::WidenIntensity(32), 130);
}

TEST(Vga, AColourNumberShowsThroughPaletteThenDac) {
    platform::Vga vga;
    vga.SetGraphicsMode();
    EXPECT_EQ(vga.ShownColour(6), (platform::Rgb8{170, 85, 0}));  // DAC register 20, brown
    // The palette sends colour 12 to register 60, so rewriting that register changes the colour
    // shown while the palette stays as it was.
    vga.dac.WriteIndex(60);
    for (int i = 0; i < 3; ++i) vga.dac.WriteData(48);
    EXPECT_EQ(vga.ShownColour(12), (platform::Rgb8{195, 195, 195}));
    EXPECT_EQ(vga.ShownColour(4), platform::Widen(platform::EgaColour(4)));  // register 4 itself untouched
}

}  // namespace
}  // namespace talmirex
