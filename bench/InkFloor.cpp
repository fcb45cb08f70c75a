/*
 * Stores one colour at each listed offset, in blocks of eight and then one by one; nothing checks
 * the offsets, so each must lie within pixels.
 */
#include "InkFloor.h"

#include <cstddef>

namespace talmirex::bench {

[[gnu::noinline, gnu::aligned(64)]] void ReplayInk(std::uint8_t* pixels, const InkOffsets& offsets, std::uint8_t colour) {
    const std::uint32_t* offset = offsets.data();
    const std::size_t count = offsets.size();
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const std::uint32_t o0 = offset[i], o1 = offset[i + 1], o2 = offset[i + 2], o3 = offset[i + 3];
        const std::uint32_t o4 = offset[i + 4], o5 = offset[i + 5], o6 = offset[i + 6], o7 = offset[i + 7];
        pixels[o0] = colour;
        pixels[o1] = colour;
        pixels[o2] = colour;
        pixels[o3] = colour;
        pixels[o4] = colour;
        pixels[o5] = colour;
        pixels[o6] = colour;
        pixels[o7] = colour;
    }
    // Takes the last count % 8 offsets: of 19, two blocks cover 16 and this loop the other 3.
    for (; i < count; ++i) pixels[offset[i]] = colour;
}

}  // namespace talmirex::bench
