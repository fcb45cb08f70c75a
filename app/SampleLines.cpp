/*
 * Supplies a DrawSampleLines that draws nothing and returns at once.
 */
#include "SampleLines.h"

namespace talmirex::sample {

void DrawSampleLines() {}

}  // namespace talmirex::sample
