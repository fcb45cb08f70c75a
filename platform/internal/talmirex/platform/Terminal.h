#pragma once
// The terminal on standard input, while the program runs: keys reach the
// program and nothing else. No echo, no line editing, no signal keys (Ctrl-C,
// Ctrl-\ and Ctrl-Z are ordinary bytes), no flow control; a read returns as
// soon as one byte is there. The settings found at start come back on every
// way out: a normal end, Ctrl-Break, and a fatal signal.
//
// Job control: while the program is stopped (SIGTSTP) the terminal is as it
// was found; when it is continued in the foreground (SIGCONT) the key
// settings are back.
//
// When standard input is not a terminal, nothing here changes anything.

namespace talmirex::console {

// Saves the terminal's settings and applies the key settings at once, without
// discarding anything already typed. Also arranges the restore at exit and on
// fatal signals. Calling it again does nothing.
void SetUpTerminal();

// Puts the saved settings back; harmless when nothing was changed or when it
// has already been done.
void RestoreTerminal();

}  // namespace talmirex::console
