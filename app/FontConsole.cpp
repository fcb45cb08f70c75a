#include "FontConsole.h"

#include <unistd.h>

#include <cstring>
#include <string>

#include "talmirex/platform/Console.h"
#include "talmirex/platform/Options.h"

namespace talmirex::sample {

namespace {

// The font module ends the run with the error number as its exit code and
// says nothing itself; the message is the program's.
void ReportNoticeNotWritten(int error) {
    const std::string line = platform::CurrentOptions().programName +
                             ": cannot write to standard output: " + std::strerror(error) + "\n";
    [[maybe_unused]] const auto written = ::write(STDERR_FILENO, line.data(), line.size());
}

class PlatformNoticeConsole final : public NoticeConsole {
public:
    int WriteLine(std::string_view text) override {
        const int error = console::WriteLine(text);
        if (error != 0) ReportNoticeNotWritten(error);
        return error;
    }
    void Wait(unsigned milliseconds) override { console::Wait(milliseconds); }
    [[noreturn]] void EndProgram(std::uint8_t exitCode) override { console::EndProgram(exitCode); }
};
}  // namespace

NoticeConsole& ConsoleForFontModule() {
    static PlatformNoticeConsole console;
    return console;
}

}  // namespace talmirex::sample
