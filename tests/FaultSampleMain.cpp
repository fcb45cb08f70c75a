// The sample program with one failure injected, for the tests of its
// endings. The first argument picks the failure; the rest go to the program.
//   --refuse-driver     RegisterBGIdriver refuses the driver
//   --no-graph-memory   InitGraph cannot have its working memory
// At its end it writes the DAC's registers 0..63 to standard error, one
// "index red green blue" line each, so a test can see what was programmed.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "SampleProgram.h"
#include "hooks/GraphFaults.h"
#include "talmirex/platform/Vga.h"

namespace {
void ReportDac() {
    const auto& dac = talmirex::platform::TheVga().dac;
    for (int i = 0; i < 64; ++i) {
        const auto& colour = dac.Register(static_cast<std::uint8_t>(i));
        std::fprintf(stderr, "dac %d %d %d %d\n", i, colour.red, colour.green, colour.blue);
    }
}
}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s --refuse-driver|--no-graph-memory [program options]\n", argv[0]);
        return 2;
    }
    if (std::strcmp(argv[1], "--refuse-driver") == 0) {
        talmirex::graph::faults::RefuseDriverRegistration(true);
    } else if (std::strcmp(argv[1], "--no-graph-memory") == 0) {
        talmirex::graph::faults::LimitWorkingMemory(1024);
    } else {
        std::fprintf(stderr, "unknown failure %s\n", argv[1]);
        return 2;
    }
    std::atexit(ReportDac);
    std::vector<const char*> programArgs{argv[0]};
    for (int i = 2; i < argc; ++i) programArgs.push_back(argv[i]);
    talmirex::sample::RunSampleProgram(static_cast<int>(programArgs.size()), programArgs.data());
}
