#pragma once
// The headless display: shows nothing; the screen is seen through
// screenshots. Keys come from the terminal or standard input.
//
// When it stands in for a window that could not be had, it says so on
// standard error as the screen opens (InitGraph), with how to save the
// screen instead; never on standard output, which is the program's own.
// Chosen with --headless, it says nothing.

#include <unistd.h>

#include <string>
#include <string_view>
#include <utility>

#include "talmirex/platform/Display.h"
#include "talmirex/platform/Options.h"

namespace talmirex::platform {

// One line on standard error: there is no window, and why.
inline void SayNoWindow(std::string_view why) {
    const std::string line = CurrentOptions().programName + ": no window (" + std::string(why) +
                             "): the screen is not shown; --screenshot FILE saves it as a PNG\n";
    [[maybe_unused]] const auto written = ::write(STDERR_FILENO, line.data(), line.size());
}

class HeadlessDisplay final : public Display {
public:
    HeadlessDisplay() = default;
    // Stands in for a window: `whyNoWindow` is said when the screen opens.
    explicit HeadlessDisplay(std::string whyNoWindow) : whyNoWindow_(std::move(whyNoWindow)) {}

    void Open(const Vga&) override {
        if (!whyNoWindow_.empty()) SayNoWindow(std::exchange(whyNoWindow_, std::string()));
    }
    void Close() override {}

private:
    std::string whyNoWindow_;
};

}  // namespace talmirex::platform
