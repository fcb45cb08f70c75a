#include "SampleProgram.h"

#include "CommandLine.h"
#include "DisplaySetup.h"
#include "FontConsole.h"
#include "MainBody.h"
#include "talmirex/font/FontStartup.h"
#include "talmirex/platform/Console.h"
#include "talmirex/platform/DisplayChoice.h"
#include "talmirex/platform/Graph.h"

namespace talmirex::sample {

void RunSampleProgram(int argc, const char* const argv[]) {
    // Our own options first: --help and usage errors end before any module starts.
    const platform::Options options = TakeOptionsOrExit(argc, argv);
    platform::SetCurrentOptions(options);

    // The modules start one after the other, each to its end; static
    // initialisation would give no order across files, so it is spelt out.
    console::StartConsole();
    graph::StartGraphicsLibrary(platform::ChooseDisplay(options));
    StartFontModule(ConsoleForFontModule());
    StartDisplaySetup();

    RunMainBody();
}

}  // namespace talmirex::sample
