#pragma once
// The floor: the least a text renderer can do for its ink pixels, a loop that
// only replays their precomputed offsets in a framebuffer of one byte per
// pixel, loading 8 offsets and then storing 8 bytes (a byte store may alias
// the offsets, so loading them first keeps the compiler from reloading them
// after every store).
//
// The floor is one function of its own file (InkFloor.cpp), not inlined into
// each benchmark: a copy inlined into every benchmark's timing loop lands at
// a different code alignment in each, and such copies ran up to twice as
// fast as one another. Its file is built with its loops aligned to 64 bytes,
// so every row measures the same machine code at the same alignment, build
// after build.

#include <cstdint>
#include <vector>

namespace talmirex::bench {

using InkOffsets = std::vector<std::uint32_t>;

void ReplayInk(std::uint8_t* pixels, const InkOffsets& offsets, std::uint8_t colour);

}  // namespace talmirex::bench
