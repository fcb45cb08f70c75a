#pragma once
// The 16 colours the page shows colour numbers 0 to 15 in, as 8-bit RGB
// (and an alpha of 255).

#include <array>

#include "talmirex/font/Palette.h"

namespace talmirex::playground {

enum class PaletteChoice { Grey, Vga };

// Grey: the sample program's grey ramp, colour i the grey 4i of 63 (colour 0
// black). Vga: the screen's default colours right after it opens. Both are
// the font library's palettes (GreyRampPalette, ScreenDefaultPalette), which
// the platform's DAC shows for the same registers.
std::array<Rgba, 16> PaletteColours(PaletteChoice choice);

}  // namespace talmirex::playground
