#pragma once
// Failures of the graphics library on demand, for the tests of the program's
// endings. Test-only: the installed library has no such switches.

#include <cstddef>

namespace talmirex::graph::faults {

void RefuseDriverRegistration(bool refuse);
void LimitWorkingMemory(std::size_t bytes);

}  // namespace talmirex::graph::faults
