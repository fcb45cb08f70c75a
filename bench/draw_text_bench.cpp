// DrawText8 on the emulated screen, in ink pixels per second, beside a
// baseline loop that writes the same pixels into the same framebuffer from a
// precomputed list of their offsets. Each text reports its ratio to the
// baseline (time per ink pixel) as the counter "x_baseline", and the gradient
// and read-modify-write codes their ratio to the plain colour as "x_plain".
//
//   talmirex-bench                      all of them
//   talmirex-bench --benchmark_filter=Prompt

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "talmirex/font/DrawCore.h"
#include "talmirex/font/DrawText.h"
#include "talmirex/font/Fonts.h"
#include "talmirex/platform/Graph.h"
#include "talmirex/platform/HeadlessDisplay.h"
#include "talmirex/platform/Vga.h"

namespace {

using namespace talmirex;

struct BenchText {
    const char* name;
    std::string text;
    std::int16_t x, y;
    std::int16_t colour;
    std::int16_t spacing;
};

const std::vector<BenchText>& Texts() {
    static const std::vector<BenchText> texts = [] {
        // 255 characters of ordinary text; spacing -3 overlaps the cells so
        // that the whole text stays on the screen and every ink pixel counts.
        std::string long255;
        const std::string alphabet = "The quick brown fox jumps over the lazy dog. 0123456789 ";
        while (long255.size() < 255) long255 += alphabet;
        long255.resize(255);
        return std::vector<BenchText>{
            {"Prompt", "Press a key...", 0, 280, 12, 2},
            {"Text255", long255, 0, 300, 12, -3},
        };
    }();
    return texts;
}

void OpenScreen() {
    static const bool opened = [] {
        graph::StartGraphicsLibrary(std::make_unique<platform::HeadlessDisplay>());
        graph::RegisterBGIdriver(graph::EgaVgaDriver);
        std::int16_t driver = graph::VGA;
        std::int16_t mode = graph::VGAHi;
        graph::InitGraph(driver, mode, "");
        return graph::GraphicsOpen();
    }();
    if (!opened) std::abort();
}

// The offsets in the framebuffer of a text's ink pixels that land on screen.
struct OffsetTarget {
    std::vector<std::uint32_t> offsets;
    void PutPixel(std::int16_t x, std::int16_t y, std::int16_t) {
        if (platform::Framebuffer::OnScreen(x, y)) offsets.push_back(static_cast<std::uint32_t>(platform::Framebuffer::Offset(x, y)));
    }
    std::uint16_t GetPixel(std::int16_t, std::int16_t) { return 0; }
};

std::vector<std::uint32_t> InkOffsets(const BenchText& text) {
    OffsetTarget target;
    DrawTextWith(Font8, TextString(text.text), text.x, text.y, 12, text.spacing, target);
    return target.offsets;
}

// Each timed step repeats its loop this often, so the clock's own cost
// stays out of the figures.
constexpr int Repeats = 64;

// Seconds per ink pixel of each loop, kept so each text can report its ratio.
std::map<std::string, double>& SecondsPerPixel() {
    static std::map<std::string, double> seconds;
    return seconds;
}

template <class Loop>
void MeasurePerPixel(benchmark::State& state, const std::string& key, std::size_t pixels, Loop loop) {
    double elapsed = 0;
    std::size_t iterations = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < Repeats; ++i) loop();
        elapsed += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        iterations += Repeats;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(iterations * pixels));
    SecondsPerPixel()[key] = elapsed / static_cast<double>(iterations * pixels);
}

void Baseline(benchmark::State& state, const BenchText& text) {
    OpenScreen();
    const std::vector<std::uint32_t> offsets = InkOffsets(text);
    std::uint8_t* framebuffer = platform::TheVga().framebuffer.Data();
    const auto colour = static_cast<std::uint8_t>(text.colour & 15);
    MeasurePerPixel(state, std::string("baseline/") + text.name, offsets.size(), [&] {
        for (const std::uint32_t offset : offsets) framebuffer[offset] = colour;
        benchmark::ClobberMemory();
    });
}

void DrawText8OnScreen(benchmark::State& state, const BenchText& text, std::int16_t colour, const char* variant) {
    OpenScreen();
    const std::size_t pixels = InkOffsets(text).size();
    const TextString bytes(text.text);
    const std::string key = std::string(variant) + "/" + text.name;
    MeasurePerPixel(state, key, pixels, [&] {
        DrawText8(bytes, text.x, text.y, colour, text.spacing);
        benchmark::ClobberMemory();
    });
    const auto baseline = SecondsPerPixel().find(std::string("baseline/") + text.name);
    if (baseline != SecondsPerPixel().end()) {
        state.counters["x_baseline"] = SecondsPerPixel()[key] / baseline->second;
    }
    // Gradient and read-modify-write codes against the plain colour.
    const auto plain = SecondsPerPixel().find(std::string("plain/") + text.name);
    if (plain != SecondsPerPixel().end() && plain->first != key) {
        state.counters["x_plain"] = SecondsPerPixel()[key] / plain->second;
    }
}

void RegisterAll() {
    for (const BenchText& text : Texts()) {
        benchmark::RegisterBenchmark((std::string("Baseline/") + text.name).c_str(),
                                     [&text](benchmark::State& state) { Baseline(state, text); });
        benchmark::RegisterBenchmark((std::string("DrawText8Plain/") + text.name).c_str(),
                                     [&text](benchmark::State& state) { DrawText8OnScreen(state, text, 12, "plain"); });
        benchmark::RegisterBenchmark((std::string("DrawText8Gradient/") + text.name).c_str(),
                                     [&text](benchmark::State& state) { DrawText8OnScreen(state, text, 5005, "gradient"); });
        benchmark::RegisterBenchmark((std::string("DrawText8ReadModifyWrite/") + text.name).c_str(),
                                     [&text](benchmark::State& state) { DrawText8OnScreen(state, text, 259, "rmw"); });
    }
}

}  // namespace

int main(int argc, char** argv) {
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
