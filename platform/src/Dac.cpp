/*
 * Keeps the DAC's 256 colour registers, loaded by WriteIndex and then WriteData calls in the order
 * red, green, blue.
 */
#include "talmirex/platform/Dac.h"

namespace talmirex::platform {

void Dac::PowerOn() {
    for (int i = 0; i < 256; ++i) {
        registers_[static_cast<std::size_t>(i)] = i < 64 ? EgaColour(static_cast<std::uint8_t>(i)) : DacColour{};
    }
    writeIndex_ = 0;
    component_ = 0;
}

void Dac::WriteIndex(std::uint8_t index) {
    writeIndex_ = index;
    component_ = 0;
}

void Dac::WriteData(std::uint8_t value) {
    DacColour& target = registers_[writeIndex_];
    const auto sixBits = static_cast<std::uint8_t>(value & 63);
    if (component_ == 0) target.red = sixBits;
    if (component_ == 1) target.green = sixBits;
    if (component_ == 2) target.blue = sixBits;
    // The third byte moves on to the next register, so 768 bytes after WriteIndex(0) fill the
    // whole table.
    if (++component_ == 3) {
        component_ = 0;
        ++writeIndex_;  // wraps 255 -> 0
    }
}

}  // namespace talmirex::platform
