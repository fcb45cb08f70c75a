#pragma once
// The sample program's own options, for seeing and testing the screen, read
// with getopt_long. With none given the program behaves exactly as it always
// has; none of them changes what is drawn or written on standard output.
//
//   --screenshot FILE   save the screen as an indexed PNG at every key wait
//   --headless          never open a window
//   --scale N           the window's starting size as a whole factor, 1 to 16
//   --help              usage on standard output, exit code 0
// An unknown option or a missing or bad argument: a message on standard
// error and exit code 2, before anything else happens.

#include <string>
#include <variant>

#include "talmirex/platform/Options.h"

namespace talmirex::sample {

inline constexpr const char* SampleName = "talmirex-sample";

struct HelpRequested {};
struct VersionRequested {};
struct UsageError {
    std::string message;
};

using CommandLineResult = std::variant<platform::Options, HelpRequested, VersionRequested, UsageError>;

// Reads the command line; never ends the process and writes nothing.
CommandLineResult ParseCommandLine(int argc, const char* const argv[]);
std::string UsageText(const char* programName);

// Parses, and handles --help and usage errors by ending the process (exit 0,
// 1 when the help cannot be written, or 2) before anything else runs.
platform::Options TakeOptionsOrExit(int argc, const char* const argv[]);

}  // namespace talmirex::sample
