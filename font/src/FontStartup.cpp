/*
 * Writes the font notice, then waits; a failed write ends the program with the error's low eight
 * bits.
 */
#include "talmirex/font/FontStartup.h"

namespace talmirex {

void StartFontModule(NoticeConsole& console) {
    if (const int ioError = console.WriteLine(FontNotice); ioError != 0) {
        console.EndProgram(static_cast<std::uint8_t>(ioError));
    }
    console.Wait(100);
}

}  // namespace talmirex
