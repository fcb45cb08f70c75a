#pragma once
// The VGA adapter as the program sees it: framebuffer, attribute palette and
// DAC. A colour number is shown as palette register -> DAC register -> its
// three 6-bit intensities widened to 8 bits (Dac.h gives the formula).

#include "talmirex/RequiresCxx20.h"

#include <array>
#include <cstdint>

#include "talmirex/platform/AttributePalette.h"
#include "talmirex/platform/Dac.h"
#include "talmirex/platform/Framebuffer.h"

namespace talmirex::platform {

class Vga {
public:
    Framebuffer framebuffer;
    AttributePalette palette;
    Dac dac;

    // Mode set of the 16-colour graphics mode: screen cleared to colour 0,
    // default palette, DAC in its power-on state.
    void SetGraphicsMode() {
        framebuffer.Clear();
        palette.Reset();
        dac.PowerOn();
    }

    Rgb8 ShownColour(std::uint8_t colourNumber) const { return Widen(dac.Register(palette.DacRegisterOf(colourNumber))); }

    std::array<Rgb8, 16> ShownColours() const {
        std::array<Rgb8, 16> colours{};
        for (std::uint8_t i = 0; i < 16; ++i) colours[i] = ShownColour(i);
        return colours;
    }
};

// The one adapter of the machine.
Vga& TheVga();

}  // namespace talmirex::platform
