#pragma once
// Video DAC: 256 colour registers of three 6-bit intensities (red, green,
// blue, 0..63).
//
// Ports:
//   3C8h  write index: sets the register that the next data writes fill and
//         restarts the red-green-blue sequence
//   3C9h  data: every write stores the low 6 bits of the value as the next
//         component (red, then green, then blue); after blue the write index
//         steps to the next register (255 wraps to 0)
// A change shows at once on every pixel whose palette register selects that
// DAC register.
//
// Power-on state: registers 0..63 hold the 64 EGA colours. Bits 2, 1, 0 of the
// register number add 42 to red, green, blue, and bits 5, 4, 3 add 21 to red,
// green, blue: register 0 is black, 20 brown (42, 21, 0), 56 dark grey
// (21, 21, 21), 63 white (63, 63, 63). Registers 64..255 are black.
//
// Shown on a modern screen, a 6-bit intensity v becomes the 8-bit value
// (v << 2) | (v >> 4), so that 0 stays 0 and 63 becomes 255.

#include "talmirex/RequiresCxx20.h"

#include <array>
#include <cstdint>

#include "talmirex/base/DacIntensity.h"

namespace talmirex::platform {

struct DacColour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const DacColour&, const DacColour&) = default;
};

struct Rgb8 {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb8&, const Rgb8&) = default;
};

constexpr std::uint8_t WidenIntensity(std::uint8_t sixBits) { return WidenDacIntensity(sixBits); }

constexpr Rgb8 Widen(DacColour colour) {
    return {WidenIntensity(colour.red), WidenIntensity(colour.green), WidenIntensity(colour.blue)};
}

constexpr DacColour EgaColour(std::uint8_t registerNumber) {
    auto gun = [registerNumber](int high, int low) {
        return static_cast<std::uint8_t>(((registerNumber >> high) & 1) * 42 + ((registerNumber >> low) & 1) * 21);
    };
    return {gun(2, 5), gun(1, 4), gun(0, 3)};
}

class Dac {
public:
    static constexpr std::uint16_t WriteIndexPort = 0x3C8;
    static constexpr std::uint16_t DataPort = 0x3C9;

    Dac() { PowerOn(); }

    void PowerOn();
    void WriteIndex(std::uint8_t index);
    void WriteData(std::uint8_t value);

    const DacColour& Register(std::uint8_t index) const { return registers_[index]; }

private:
    std::array<DacColour, 256> registers_{};
    std::uint8_t writeIndex_ = 0;
    int component_ = 0;  // 0 red, 1 green, 2 blue
};

}  // namespace talmirex::platform
