// The program the README's size figures are measured on: one text drawn with
// each of the four fonts on an IndexedSurface, nothing else
// (scripts/measure-size.sh builds and measures it).

#include <array>
#include <cstdint>

#include "talmirex/font/DrawCore.h"
#include "talmirex/font/Fonts.h"
#include "talmirex/font/IndexedSurface.h"

namespace {
std::array<std::uint8_t, 640 * 480> pixels;
}

int main() {
    talmirex::IndexedSurface surface(pixels.data(), 640, 480, 640);
    talmirex::DrawTextWith(talmirex::Font8, "Press a key...", 8, 20, 15, 1, surface);
    talmirex::DrawTextWith(talmirex::Font12, "Press a key...", 8, 60, 15, 1, surface);
    talmirex::DrawTextWith(talmirex::Font16, "Press a key...", 8, 100, 15, 1, surface);
    talmirex::DrawTextWith(talmirex::Font24, "Press a key...", 8, 140, 15, 1, surface);
    int ink = 0;
    for (const std::uint8_t pixel : pixels) ink += pixel != 0;
    return ink == 0;
}
