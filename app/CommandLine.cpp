/*
 * Turns the command line into one CommandLineResult, then acts on it. ParseCommandLine copies the
 * words into writable storage and hands them to Parse, which walks them with getopt_long and stops
 * at the first help request, version request or error; options come back only when every word was
 * accepted. TakeOptionsOrExit passes options to its caller and turns the other three outcomes into
 * text and an exit code. getopt_long keeps its position in process-wide variables, so parsing must
 * not run on two threads at once.
 */
#include "CommandLine.h"

#include <getopt.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include "talmirex/common/DecimalNumber.h"
#include "talmirex/common/LongOptionName.h"
#include "talmirex/common/Version.h"

namespace talmirex::sample {

namespace {

constexpr int MinScale = 1;
constexpr int MaxScale = 16;

// Starting at 256 keeps these ids clear of the characters getopt_long can return, such as 'h', ':'
// and '?', and lets Parse recognise a long option by optopt >= ScreenshotOption, so
// ScreenshotOption must stay the smallest.
enum OptionId : int { ScreenshotOption = 256, HeadlessOption, ScaleOption, HelpOption, VersionOption };

constexpr option LongOptions[] = {
    {"screenshot", required_argument, nullptr, ScreenshotOption},
    {"headless", no_argument, nullptr, HeadlessOption},
    {"scale", required_argument, nullptr, ScaleOption},
    {"help", no_argument, nullptr, HelpOption},
    {"version", no_argument, nullptr, VersionOption},
    {nullptr, 0, nullptr, 0},
};

std::string OptionName(int id) {
    const auto name = talmirex::common::LongOptionName(LongOptions, id);
    return name ? "'" + *name + "'" : "an option";
}

std::string ProgramName(const char* argv0) {
    if (argv0 == nullptr || *argv0 == '\0') return SampleName;
    const std::string_view path = argv0;
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Loops because write may take only part: of 100 bytes with 60 written, the last 40 go round
// again. A call interrupted by a signal is retried; a result of 0 counts as failure, so the loop
// cannot spin. ok is only ever set to false, so the caller must start it at true.
void WriteAll(int fd, std::string_view bytes, bool& ok) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            ok = false;
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// The screenshot's FILE: given separately, a word that starts with "-" is
// taken for a forgotten FILE rather than a file name; "-" itself would be
// standard output, which carries the program's notice.
std::optional<UsageError> CheckScreenshotPath(std::string_view path, bool attached) {
    if (path.empty()) return UsageError{"option '--screenshot' needs a FILE"};
    if (path == "-") {
        return UsageError{"option '--screenshot' needs a FILE: standard output (-) carries the program's own text"};
    }
    if (!attached && path.starts_with("-")) {
        return UsageError{"option '--screenshot' needs a FILE, not '" + std::string(path) +
                          "' (a file whose name starts with - is ./" + std::string(path) + ")"};
    }
    return std::nullopt;
}

CommandLineResult Parse(int argc, char* argv[]) {
    platform::Options options;
    options.programName = SampleName;
    opterr = 0;  // the messages are ours
    optind = 0;  // glibc: start afresh, as for a new command line
    for (;;) {
        // "+": the first word that is no option ends them; ":": a missing
        // value comes back as ':'; "h": -h is --help.
        const int id = getopt_long(argc, argv, "+:h", LongOptions, nullptr);
        if (id == -1) break;
        const std::string argument = argv[optind - 1];
        switch (id) {
            case HelpOption:
            case 'h': return HelpRequested{};
            case VersionOption: return VersionRequested{};
            case HeadlessOption: options.headless = true; break;
            case ScreenshotOption: {
                // With --screenshot=-a.png optarg points past the = inside the word, so the name
                // is attached and accepted; with --screenshot -a.png it is the whole next word,
                // equal to argv[optind - 1], and is refused.
                const bool attached = optarg != argv[optind - 1];
                if (auto problem = CheckScreenshotPath(optarg, attached)) return *problem;
                options.screenshotPath = std::string(optarg);
                break;
            }
            case ScaleOption: {
                const auto scale = common::ParseDecimal(optarg, MinScale, MaxScale);
                if (!scale) {
                    return UsageError{"option '--scale' needs a whole number N from 1 to 16, not '" +
                                      std::string(optarg) + "'"};
                }
                options.scale = static_cast<int>(*scale);
                break;
            }
            case ':':
                return UsageError{"option " + OptionName(optopt) +
                                  (optopt == ScaleOption ? " needs a whole number N from 1 to 16" : " needs a FILE")};
            case '?':
                // optopt holds an id from 256 up here only when a known long option was given a
                // value it does not take: --headless=1 gives 257. An unknown long option leaves 0
                // and an unknown letter its character code, so --colour=3 falls through and is
                // named as '--colour', cut at the =.
                if (optopt >= ScreenshotOption) return UsageError{"option " + OptionName(optopt) + " takes no value"};
                return UsageError{"unknown option '" + argument.substr(0, argument.find('=')) + "'"};
            default: return UsageError{"unknown option '" + argument + "'"};
        }
    }
    // Parsing also stops at a plain word or after --, so whatever is left over is an error.
    if (optind < argc) return UsageError{"unexpected argument '" + std::string(argv[optind]) + "'"};
    return options;
}

}  // namespace

CommandLineResult ParseCommandLine(int argc, const char* const argv[]) {
    // getopt_long wants writable words.
    std::vector<std::string> words;
    for (int i = 0; i < argc; ++i) words.emplace_back(argv[i] != nullptr ? argv[i] : "");
    // getopt_long skips the first word as the program name, so there must be one.
    if (words.empty()) words.emplace_back(SampleName);
    std::vector<char*> writable;
    // Pointers are taken only once words is complete, since growing the vector could move the
    // strings and leave them dangling. Parse copies what it keeps, so the result does not refer to
    // words after the return.
    for (std::string& word : words) writable.push_back(word.data());
    writable.push_back(nullptr);
    return Parse(static_cast<int>(words.size()), writable.data());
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
           "  --help, -h         show this help and exit\n"
           "  --version          show the program's name and version and exit\n"
           "\n"
           "Ctrl-Break (SIGINT) ends the program with exit code 255; any key,\n"
           "Ctrl-C included, ends the key wait.\n";
}

platform::Options TakeOptionsOrExit(int argc, const char* const argv[]) {
    const char* const argv0 = argc > 0 ? argv[0] : nullptr;
    CommandLineResult result = ParseCommandLine(argc, argv);
    if (auto* options = std::get_if<platform::Options>(&result)) return std::move(*options);

    bool ok = true;
    if (std::holds_alternative<VersionRequested>(result)) {
        WriteAll(STDOUT_FILENO, std::string(SampleName) + " (talmirex) " + std::string(common::ProjectVersion) + "\n", ok);
        std::exit(ok ? 0 : 1);
    }
    if (std::holds_alternative<HelpRequested>(result)) {
        WriteAll(STDOUT_FILENO, UsageText(argv0), ok);
        // Usage that could not be written is a failure, as with any tool.
        std::exit(ok ? 0 : 1);
    }
    const std::string name = ProgramName(argv0);
    const std::string message = name + ": " + std::get<UsageError>(result).message + "\n" + "Try '" + name +
                                " --help' for more information.\n";
    // ok is not looked at afterwards: a usage error exits with 2 even when its message could not
    // be written.
    WriteAll(STDERR_FILENO, message, ok);
    std::exit(2);
}

}  // namespace talmirex::sample
