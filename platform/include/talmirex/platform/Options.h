#pragma once
// What a program asked of the platform at start-up, for seeing and testing
// the screen: where to save screenshots, whether a window may open, and its
// starting size. The defaults change nothing.

#include "talmirex/RequiresCxx20.h"

#include <optional>
#include <string>

namespace talmirex::platform {

struct Options {
    std::string programName = "talmirex";       // in the platform's messages and the window's title
    std::optional<std::string> screenshotPath;  // saved as an indexed PNG at every key wait
    bool headless = false;                      // never open a window
    int scale = 0;                              // the window's size factor; 0: the largest that fits
    friend bool operator==(const Options&, const Options&) = default;
};

// The options the platform was started with.
const Options& CurrentOptions();
void SetCurrentOptions(const Options& options);

}  // namespace talmirex::platform
