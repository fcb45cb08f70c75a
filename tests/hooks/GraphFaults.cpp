/*
 * Each call overwrites one field of the limits object that the graphics library exposes through
 * LibraryLimits().
 */
#include "hooks/GraphFaults.h"

#include "talmirex/platform/GraphLimits.h"

namespace talmirex::graph::faults {

void RefuseDriverRegistration(bool refuse) { detail::LibraryLimits().refuseRegistration = refuse; }
void LimitWorkingMemory(std::size_t bytes) { detail::LibraryLimits().workingMemory = bytes; }

}  // namespace talmirex::graph::faults
