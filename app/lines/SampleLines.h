#pragma once
// The six lines of the sample screen, drawn between the grey ramp and the
// prompt: the headline, the credit line, the date line and the character set
// in three lines, each in a gradient on the grey ramp.

#include <array>
#include <cstdint>

#include "talmirex/font/TextString.h"

namespace talmirex::sample {

enum class SampleFont { Rows8, Rows12, Rows16, Rows24 };

struct SampleLine {
    TextString text;
    SampleFont font;
    std::int16_t x;
    std::int16_t y;
    std::int16_t colourCode;
    std::int16_t spacing;
};

// In the order they are drawn.
extern const std::array<SampleLine, 6> SampleLines;

// The prompt line, which the main body draws after them.
extern const SampleLine PromptLine;

void DrawSampleLines();

}  // namespace talmirex::sample
