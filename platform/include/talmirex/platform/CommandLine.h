#pragma once
// The sample program's own options, for seeing and testing the screen. With
// none given the program behaves exactly as it always has; none of them
// changes what is drawn or written on standard output.
//
//   --screenshot FILE   save the screen as an indexed PNG at every key wait
//   --headless          never open a window
//   --scale N           the window's starting size as a whole factor
//   --help              usage on standard output, exit code 0
// An unknown option or a missing or bad argument: a message on standard
// error and exit code 2, before anything else happens.

#include <optional>
#include <string>
#include <variant>

namespace talmirex::platform {

struct Options {
    std::optional<std::string> screenshotPath;
    bool headless = false;
    int scale = 0;  // 0: the largest whole factor that fits
};

struct HelpRequested {};
struct UsageError {
    std::string message;
};

using CommandLineResult = std::variant<Options, HelpRequested, UsageError>;

CommandLineResult ParseCommandLine(int argc, const char* const argv[]);
std::string UsageText(const char* programName);

// Parses, and handles --help and usage errors by ending the process (exit 0
// or 2) before anything else runs.
Options TakeOptionsOrExit(int argc, const char* const argv[]);

// The options the platform was started with.
const Options& CurrentOptions();
void SetCurrentOptions(const Options& options);

}  // namespace talmirex::platform
