#pragma once
// The text console: lines on standard output, waits, one key, the program's
// end and Ctrl-Break.
//
// A line is the text and CR LF, written as exact bytes. When standard input
// is a terminal, the console sets it at start so that keys reach the program
// and nothing else (no echo, no line editing, no signal keys: Ctrl-C is an
// ordinary key) and restores it on every way out. A SIGINT to the process is
// Ctrl-Break: the console acts on it at its next line or key read (at once
// during a key wait) by writing "^C" and a line end and ending with 255.
// A line written to a pipe nobody reads fails with EPIPE like any other
// failed write, without the SIGPIPE that would end the process.

#include "talmirex/RequiresCxx20.h"

#include <cstdint>
#include <string_view>

namespace talmirex::console {

// Sets up the terminal and Ctrl-Break. Called once, before any other module.
void StartConsole();

// Writes the text and CR LF. Returns 0, or an I/O error number (1..255) when
// the write really failed (standard output closed, read-only, on a full
// device or a closed pipe).
int WriteLine(std::string_view text);

// Waits the given number of milliseconds; a Ctrl-Break during it is kept for
// the next line or key read.
void Wait(unsigned milliseconds);

// Waits for one key press and returns its first byte (0 for a key without a
// character code, such as a cursor or function key). Before waiting it gives
// the display its chance to show or save the complete screen.
std::uint8_t ReadKey();

// Ends the program with the exit code, leaving the terminal as it was found.
[[noreturn]] void EndProgram(std::uint8_t exitCode);

}  // namespace talmirex::console
