// The README's DrawText16 snippet on the emulated screen, then the number of
// pixels it coloured (not colour 0) on standard output.

#include <cstdio>

#include "talmirex/font/DrawText.h"
#include "talmirex/platform/Graph.h"

int main() {
    namespace graph = talmirex::graph;
    graph::RegisterBGIdriver(graph::EgaVgaDriver);
    std::int16_t driver = graph::VGA, mode = graph::VGAHi;
    graph::InitGraph(driver, mode, "");
    talmirex::DrawText16("Hello", 10, 40, 8015, 3);

    int coloured = 0;
    for (std::int16_t y = 0; y < 480; ++y) {
        for (std::int16_t x = 0; x < 640; ++x) coloured += graph::GetPixel(x, y) != 0 ? 1 : 0;
    }
    graph::CloseGraph();
    std::printf("%d\n", coloured);
}
