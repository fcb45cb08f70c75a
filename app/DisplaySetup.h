#pragma once
// The display set-up module: driver registration, opening the screen, the
// table of DAC registers behind each colour number, and direct DAC writes.

#include <array>
#include <cstdint>

#include "talmirex/platform/AttributePalette.h"

namespace talmirex::sample {

// The palette registers' contents in the 16-colour modes: colour number i is
// shown by DAC register DefaultPaletteRegisters[i]. The one table is the
// graphics library's: it is what opening the screen loads.
using platform::DefaultPaletteRegisters;

// The DAC register of each colour number; all 0 until InitDisplay fills it.
extern std::array<std::uint8_t, 16> PaletteIndex;

// The module's own start-up step: nothing to do.
void StartDisplaySetup();

// Registers the linked-in driver (a refusal ends the program with exit code
// 0, no message), opens the screen and fills PaletteIndex. The outcome of
// opening the screen is not examined.
void InitDisplay();

// Writes one DAC register through its ports, values unchanged: the index to
// 3C8h, then red, green and blue to 3C9h.
void SetDacRegister(std::uint8_t index, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

}  // namespace talmirex::sample
