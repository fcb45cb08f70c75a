/*
 * Turns the command line into Options or ends the program. TakeOptionsOrExit hands the arguments
 * to ParseCommandLine, which has no side effects and answers with options, a help request or a
 * usage error; the last two are written out and end the process. Options that parse well are
 * returned but not stored: CurrentOptions shows the defaults until SetCurrentOptions is called.
 */
#include "talmirex/platform/CommandLine.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <unistd.h>

namespace talmirex::platform {

namespace {

constexpr int MinScale = 1;
constexpr int MaxScale = 16;

Options currentOptions;

std::string ProgramName(const char* argv0) {
    // A caller may pass an empty argument list, so null and "" get a fixed name and messages never
    // start blank.
    if (argv0 == nullptr || *argv0 == '\0') return "talmirex-sample";
    const std::string_view path = argv0;
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// "1" to "16" exactly: digits only, no sign, no spaces.
bool ParseScale(std::string_view text, int& scale) {
    // At most two characters keeps value at 99 or less, so the sum below cannot overflow. For "16"
    // it goes 1, then 1 * 10 + 6 = 16. The caller's scale is written only on success.
    if (text.empty() || text.size() > 2) return false;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value < MinScale || value > MaxScale) return false;
    scale = value;
    return true;
}

// Carries on after partial writes and interrupted calls. ok is only ever cleared, so the caller
// must set it to true first.
void WriteAll(int fd, std::string_view bytes, bool& ok) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        // A write that takes nothing counts as failure too; otherwise the loop would never end.
        if (written <= 0) {
            ok = false;
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace

// Reads left to right and stops at the first --help or error, so whichever comes first decides the
// result. A repeated option overwrites its earlier value.
CommandLineResult ParseCommandLine(int argc, const char* const argv[]) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];

        // The option's name, and its value when given as --name=value.
        std::string_view name = arg;
        std::optional<std::string_view> attached;
        if (arg.starts_with("--")) {
            if (const auto equals = arg.find('='); equals != std::string_view::npos) {
                name = arg.substr(0, equals);
                attached = arg.substr(equals + 1);
            }
        }
        const bool takesValue = name == "--screenshot" || name == "--scale";
        // Refused before any option is acted on: "--headless=1" takes no value, while "--foo=1" is
        // unknown and is quoted whole.
        if (attached && !takesValue) {
            if (name == "--headless" || name == "--help") {
                return UsageError{"option '" + std::string(name) + "' takes no value"};
            }
            return UsageError{"unknown option '" + std::string(arg) + "'"};
        }

        std::string_view value;
        if (takesValue) {
            if (attached) {
                value = *attached;
            } else if (i + 1 < argc && argv[i + 1][0] != '-') {
                // Taking the next argument also steps i past it, so it isn't parsed again. One
                // starting with '-' is not taken as a value; it must be attached, as in
                // "--screenshot=-".
                value = argv[++i];
            } else {
                return UsageError{"option '" + std::string(name) + "' needs " +
                                  (name == "--scale" ? "a number N" : "a FILE")};
            }
        }

        if (name == "--help") return HelpRequested{};
        if (name == "--headless") {
            options.headless = true;
        } else if (name == "--screenshot") {
            // Reached by "--screenshot=" and by a separate empty argument.
            if (value.empty()) return UsageError{"option '--screenshot' needs a FILE"};
            options.screenshotPath = std::string(value);
        } else if (name == "--scale") {
            if (!ParseScale(value, options.scale)) {
                return UsageError{"bad scale '" + std::string(value) + "': a whole number from 1 to 16"};
            }
        } else if (arg.starts_with("-") && arg.size() > 1) {
            return UsageError{"unknown option '" + std::string(arg) + "'"};
        } else {
            return UsageError{"unexpected argument '" + std::string(arg) + "'"};
        }
    }
    return options;
}

std::string UsageText(const char* programName) {
    const std::string name = ProgramName(programName);
    return "Usage: " + name +
           " [--headless] [--screenshot FILE] [--scale N]\n"
           "Shows the four TALMIREX fonts on an emulated 640 x 480, 16-colour screen\n"
           "and waits for one key press.\n"
           "\n"
           "  --screenshot FILE  save the screen as an indexed PNG at every key wait\n"
           "  --headless         never open a window\n"
           "  --scale N          the window's starting size as a whole factor, 1 to 16\n"
           "                     (default: the largest that fits the screen)\n"
           "  --help             show this help and exit\n"
           "\n"
           "Ctrl-Break (SIGINT) ends the program with exit code 255; any key,\n"
           "Ctrl-C included, ends the key wait.\n";
}

Options TakeOptionsOrExit(int argc, const char* const argv[]) {
    const char* const argv0 = argc > 0 ? argv[0] : nullptr;
    CommandLineResult result = ParseCommandLine(argc, argv);
    if (Options* options = std::get_if<Options>(&result)) return std::move(*options);

    bool ok = true;
    // Help was asked for, so it goes to standard output; usage errors go to standard error with
    // exit code 2, whether or not the message could be written.
    if (std::holds_alternative<HelpRequested>(result)) {
        WriteAll(STDOUT_FILENO, UsageText(argv0), ok);
        // Usage that could not be written is a failure, as with any tool.
        std::exit(ok ? 0 : 1);
    }
    const std::string name = ProgramName(argv0);
    const std::string message = name + ": " + std::get<UsageError>(result).message + "\n" + "Try '" + name +
                                " --help' for more information.\n";
    WriteAll(STDERR_FILENO, message, ok);
    std::exit(2);
}

// The reference is to the one stored object, so a later SetCurrentOptions shows through it.
const Options& CurrentOptions() { return currentOptions; }

void SetCurrentOptions(const Options& options) { currentOptions = options; }

}  // namespace talmirex::platform
