#include "Palettes.h"

#include "talmirex/base/DacIntensity.h"
#include "talmirex/platform/AttributePalette.h"

namespace talmirex::playground {

// The colours come from the same DAC and palette registers as the emulated
// screen: a DAC at power-on, with the grey ramp written through its ports'
// protocol into the registers that colours 1 to 15 show.
std::array<platform::Rgb8, 16> PaletteColours(PaletteChoice choice) {
    platform::Dac dac;
    if (choice == PaletteChoice::Grey) {
        for (std::uint8_t i = 1; i <= 15; ++i) {
            const std::uint8_t grey = GreyRampIntensity(i);
            dac.WriteIndex(platform::DefaultPaletteRegisters[i]);
            for (int gun = 0; gun < 3; ++gun) dac.WriteData(grey);
        }
    }
    const platform::AttributePalette attributes;
    std::array<platform::Rgb8, 16> colours{};
    for (std::uint8_t i = 0; i < 16; ++i) colours[i] = platform::Widen(dac.Register(attributes.DacRegisterOf(i)));
    return colours;
}

}  // namespace talmirex::playground
