#pragma once
// The headless display: shows nothing; the screen is seen through
// screenshots. Keys come from the terminal or standard input.

#include "talmirex/platform/Display.h"

namespace talmirex::platform {

class HeadlessDisplay final : public Display {
public:
    void Open(const Vga&) override {}
    void Close() override {}
};

}  // namespace talmirex::platform
