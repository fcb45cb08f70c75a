#pragma once
// The console as the font module's start-up sees it.

#include "talmirex/font/FontStartup.h"

namespace talmirex::sample {

NoticeConsole& ConsoleForFontModule();

}  // namespace talmirex::sample
