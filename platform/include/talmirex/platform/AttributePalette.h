#pragma once
// Attribute controller palette registers 00h..0Fh.
//
// In the 16-colour modes a pixel's colour number 0..15 selects one of these
// 16 registers, and the register's 6-bit value selects the DAC register that
// gives the colour. Opening the graphics screen loads the default palette
// 0, 1, 2, 3, 4, 5, 14h, 7, 38h..3Fh: colour 6 shows DAC register 20 (brown),
// colours 8..15 show DAC registers 56..63. On the hardware they are reached
// through port 3C0h; the program never writes them, so only the graphics
// library's reset is modelled.

#include "talmirex/RequiresCxx20.h"

#include <array>
#include <cstdint>

namespace talmirex::platform {

inline constexpr std::array<std::uint8_t, 16> DefaultPaletteRegisters{0,  1,  2,  3,  4,  5,  20, 7,
                                                                      56, 57, 58, 59, 60, 61, 62, 63};

class AttributePalette {
public:
    void Reset() { registers_ = DefaultPaletteRegisters; }
    std::uint8_t DacRegisterOf(std::uint8_t colourNumber) const { return registers_[colourNumber & 15]; }
    void Set(std::uint8_t colourNumber, std::uint8_t dacRegister) {
        registers_[colourNumber & 15] = static_cast<std::uint8_t>(dacRegister & 63);
    }

private:
    std::array<std::uint8_t, 16> registers_ = DefaultPaletteRegisters;
};

}  // namespace talmirex::platform
