#pragma once
// Times a renderer and its reference back to back in every benchmark
// iteration, so that a slow spell of a busy machine slows both alike and
// their ratio holds. The benchmark's own time (manual time) is the
// renderer's; the reference's time goes only into the ratio counter.
//
// Counters: "ns_per_ink_pixel" (the renderer), and the ratio of the
// renderer's time per ink pixel to the reference's under the given name
// ("x_floor" or "x_plain").

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace talmirex::bench {

// Each timed step runs its drawing this often, so the clock's own cost stays
// out of the figures. The step gets the repetition's index, for renderers
// that alternate (the read-modify-write codes).
inline constexpr int Repeats = 64;

template <class Step>
double SecondsFor(Step& step) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Repeats; ++i) {
        step(i);
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template <class Step>
void MeasureAlone(benchmark::State& state, std::size_t inkPixels, Step step) {
    double seconds = 0;
    for (auto _ : state) {
        const double batch = SecondsFor(step);
        state.SetIterationTime(batch);
        seconds += batch;
    }
    const double pixels = static_cast<double>(state.iterations()) * Repeats * static_cast<double>(inkPixels);
    state.SetItemsProcessed(static_cast<std::int64_t>(pixels));
    state.counters["ns_per_ink_pixel"] = pixels > 0 ? seconds / pixels * 1e9 : 0;
}

template <class Step, class Reference>
void MeasureAgainst(benchmark::State& state, std::size_t inkPixels, std::size_t referenceInkPixels,
                    const char* ratioName, Step step, Reference reference) {
    double seconds = 0;
    double referenceSeconds = 0;
    bool stepFirst = true;
    for (auto _ : state) {
        // Alternate which goes first, so neither always runs on a cache the
        // other has just warmed.
        const double first = stepFirst ? SecondsFor(step) : SecondsFor(reference);
        const double second = stepFirst ? SecondsFor(reference) : SecondsFor(step);
        const double batch = stepFirst ? first : second;
        referenceSeconds += stepFirst ? second : first;
        state.SetIterationTime(batch);
        seconds += batch;
        stepFirst = !stepFirst;
    }
    const double calls = static_cast<double>(state.iterations()) * Repeats;
    const double pixels = calls * static_cast<double>(inkPixels);
    const double referencePixels = calls * static_cast<double>(referenceInkPixels);
    state.SetItemsProcessed(static_cast<std::int64_t>(pixels));
    if (pixels == 0 || referencePixels == 0 || referenceSeconds == 0) return;
    state.counters["ns_per_ink_pixel"] = seconds / pixels * 1e9;
    state.counters[ratioName] = (seconds / pixels) / (referenceSeconds / referencePixels);
}

}  // namespace talmirex::bench
