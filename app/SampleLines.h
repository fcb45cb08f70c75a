#pragma once
// The sample screen's lines between the grey ramp and the prompt.

namespace talmirex::sample {

void DrawSampleLines();

}  // namespace talmirex::sample
