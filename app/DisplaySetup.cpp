/*
 * Opens the VGA screen and records which DAC register shows each colour number, for callers that
 * then recolour it with SetDacRegister.
 */
#include "DisplaySetup.h"

#include "talmirex/platform/Console.h"
#include "talmirex/platform/Dac.h"
#include "talmirex/platform/Graph.h"
#include "talmirex/platform/IoPorts.h"

namespace talmirex::sample {

std::array<std::uint8_t, 16> PaletteIndex{};

void StartDisplaySetup() {}

void InitDisplay() {
    if (graph::RegisterBGIdriver(graph::EgaVgaDriver) < 0) console::EndProgram(0);
    std::int16_t driver = graph::VGA;
    std::int16_t mode = graph::VGAHi;
    graph::InitGraph(driver, mode, "");
    for (std::size_t i = 0; i < PaletteIndex.size(); ++i) PaletteIndex[i] = DefaultPaletteRegisters[i];
}

void SetDacRegister(std::uint8_t index, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    // The index must go first: the DAC takes the next three data writes as red, green and blue of
    // that register, in that order.
    platform::WritePort(platform::Dac::WriteIndexPort, index);
    platform::WritePort(platform::Dac::DataPort, red);
    platform::WritePort(platform::Dac::DataPort, green);
    platform::WritePort(platform::Dac::DataPort, blue);
}

}  // namespace talmirex::sample
