#pragma once
// Times a renderer and its reference back to back in every benchmark
// iteration, so that a slow spell of a busy machine slows both alike and
// their ratio holds. The benchmark's own time is the renderer's (the
// reference runs with the benchmark's timer paused); the counters come from
// the steady clock around each batch alone:
//
//   ns_per_ink_pixel   the renderer's time per ink pixel
//   x_floor, x_plain   (the name given) the renderer's time per ink pixel
//                      over the reference's
//   x_row_blend        (MeasureAgainstBoth) the same over a second
//                      reference's, timed in the same iterations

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
        seconds += SecondsFor(step);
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
        if (!stepFirst) seconds += SecondsFor(step);
        state.PauseTiming();
        referenceSeconds += SecondsFor(reference);
        state.ResumeTiming();
        if (stepFirst) seconds += SecondsFor(step);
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

// As MeasureAgainst, with a second reference timed in the same iterations
// (after the first, its order alternating with the renderer's too).
template <class Step, class Reference, class Second>
void MeasureAgainstBoth(benchmark::State& state, std::size_t inkPixels, const char* ratioName, Step step,
                        Reference reference, const char* secondName, Second second) {
    double seconds = 0;
    double referenceSeconds = 0;
    double secondSeconds = 0;
    bool stepFirst = true;
    for (auto _ : state) {
        if (!stepFirst) seconds += SecondsFor(step);
        state.PauseTiming();
        referenceSeconds += SecondsFor(reference);
        secondSeconds += SecondsFor(second);
        state.ResumeTiming();
        if (stepFirst) seconds += SecondsFor(step);
        stepFirst = !stepFirst;
    }
    const double pixels = static_cast<double>(state.iterations()) * Repeats * static_cast<double>(inkPixels);
    state.SetItemsProcessed(static_cast<std::int64_t>(pixels));
    if (pixels == 0 || referenceSeconds == 0 || secondSeconds == 0) return;
    state.counters["ns_per_ink_pixel"] = seconds / pixels * 1e9;
    state.counters[ratioName] = seconds / referenceSeconds;
    state.counters[secondName] = seconds / secondSeconds;
}

}  // namespace talmirex::bench
