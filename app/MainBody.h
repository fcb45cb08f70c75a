#pragma once
// The sample program's main body, run once from top to bottom.

namespace talmirex::sample {

// Colour i (1..15) shows grey 4i on all three guns; colour 0 stays black.
void ProgramGreyRamp();

// The prompt line, the last thing drawn.
void DrawPrompt();

// InitDisplay, the grey ramp, the sample lines, the prompt, one key,
// CloseGraph, exit code 0.
[[noreturn]] void RunMainBody();

}  // namespace talmirex::sample
