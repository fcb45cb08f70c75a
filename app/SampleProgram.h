#pragma once
// The whole program in its start-up order.

namespace talmirex::sample {

// Takes the platform's options, starts the console, the graphics library,
// the font module and the display set-up in that order, then runs the main
// body. Never returns: every way out ends the program with its exit code.
[[noreturn]] void RunSampleProgram(int argc, const char* const argv[]);

}  // namespace talmirex::sample
