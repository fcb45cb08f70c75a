#pragma once
// The sample program's screen, drawn into the module's memory.

#include "ScreenMemory.h"

namespace talmirex::playground {

// Clears `screen` to colour 0 and draws the six sample lines and the prompt
// on it with the sample program's own calls of the text procedures.
void DrawSampleScreen(ScreenMemory& screen);

}  // namespace talmirex::playground
