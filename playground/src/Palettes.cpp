/*
 * Reads colours 0 to 15 of one font library palette into a new array.
 */
#include "Palettes.h"

namespace talmirex::playground {

std::array<Rgba, 16> PaletteColours(PaletteChoice choice) {
    // Any choice but Grey takes the screen's default palette.
    const Palette& palette = choice == PaletteChoice::Grey ? GreyRampPalette : ScreenDefaultPalette;
    std::array<Rgba, 16> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = palette.ColourOf(static_cast<std::int16_t>(i));
    return colours;
}

}  // namespace talmirex::playground
