#pragma once
// The fast tier (internal: not installed).
//
// A read-modify-write code on up to sixteen bytes of memory at once, for the
// rows of a glyph's ink on memory of one byte per pixel.
//
// Each such code changes the pixels whose value lies in one range, by one
// step, and the stored byte keeps the memory's mask: worked out from the rule
// itself (ReadModifyWritePasses, ReadModifyWriteStep) for each value a byte
// may hold, and checked against the rule at every mask by the tests. A row of
// ink is then read as lanes of a vector register, each lane rewritten or
// kept by the same few operations, and written back: the lanes that are not
// ink, and ink the code leaves alone, are written with the value they were
// read with.
//
// The lanes are the compiler's vector extension (GCC and Clang): sixteen
// bytes, which every x86-64 and AArch64 processor has, and which a target
// without them computes one lane at a time.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "talmirex/font/DrawCore.h"

namespace talmirex::fast {

using namespace talmirex::detail;

// What a read-modify-write code does to a byte of memory of the given mask:
// a value v from `lowest` to `lowest + range` becomes (v + step) & mask, in
// 8 bits; any other keeps its value.
struct ReadModifyWriteBytes {
    std::uint8_t lowest = 0;
    std::uint8_t range = 0;
    std::uint8_t step = 0;
    std::uint8_t mask = 0;
};

template <ColourKind Kind>
constexpr ReadModifyWriteBytes PassingBytesOf() {
    constexpr ColourCode code = ReadModifyWriteCodeOf<Kind>;
    int lowest = 256;
    int highest = -1;
    for (int value = 0; value < 256; ++value) {
        if (!ReadModifyWritePasses(code, static_cast<std::uint16_t>(value))) continue;
        if (lowest > value) lowest = value;
        highest = value;
    }
    // The step's low 8 bits: a byte keeps only those of the 16-bit sum.
    const auto step = static_cast<std::uint8_t>(static_cast<unsigned>(ReadModifyWriteStep(code)) & 0xFFu);
    return {static_cast<std::uint8_t>(lowest), static_cast<std::uint8_t>(highest - lowest), step, 0};
}

template <ColourKind Kind>
constexpr ReadModifyWriteBytes ReadModifyWriteBytesOf(std::uint8_t mask) {
    constexpr ReadModifyWriteBytes passing = PassingBytesOf<Kind>();
    return {passing.lowest, passing.range, passing.step, mask};
}

// The byte a code of that form makes of `value`; the lanes below do this in
// each lane.
constexpr std::uint8_t ByteAfterBytes(const ReadModifyWriteBytes& code, std::uint8_t value) {
    const auto fromLowest = static_cast<std::uint8_t>(value - code.lowest);
    if (fromLowest > code.range) return value;
    return static_cast<std::uint8_t>((value + code.step) & code.mask);
}

using ByteLanes = std::uint8_t __attribute__((vector_size(16)));

template <std::size_t... I>
constexpr ByteLanes EveryLane(std::uint8_t value, std::index_sequence<I...>) {
    return ByteLanes{(static_cast<void>(I), value)...};
}
constexpr ByteLanes EveryLane(std::uint8_t value) { return EveryLane(value, std::make_index_sequence<16>{}); }

// The lanes that are ink: 0xFF where bit i of `ink` is set.
template <std::size_t... I>
constexpr ByteLanes InkLanes(std::uint32_t ink, std::index_sequence<I...>) {
    return ByteLanes{static_cast<std::uint8_t>((ink >> I) & 1u ? 0xFFu : 0u)...};
}
template <std::uint32_t Ink>
inline constexpr ByteLanes InkLanesOf = InkLanes(Ink, std::make_index_sequence<16>{});

// A code's form in every lane, made once for a call.
struct ReadModifyWriteLanes {
    ByteLanes lowest, range, step, mask;
};
constexpr ReadModifyWriteLanes LanesOf(const ReadModifyWriteBytes& code) {
    return {EveryLane(code.lowest), EveryLane(code.range), EveryLane(code.step), EveryLane(code.mask)};
}

// ByteAfterBytes in each lane where `ink` is set; the other lanes keep their
// values.
[[gnu::always_inline]] inline ByteLanes RewriteLanes(ByteLanes bytes, ByteLanes ink, const ReadModifyWriteLanes& code) {
    const ByteLanes fromLowest = bytes - code.lowest;
    const ByteLanes changes = reinterpret_cast<ByteLanes>(fromLowest <= code.range) & ink;
    const ByteLanes changed = (bytes + code.step) & code.mask;
    return bytes ^ ((bytes ^ changed) & changes);
}

// Runs of W bytes of memory (2, 4 or 8) side by side in the lanes, run k in
// lanes k * W .. k * W + W - 1, each run one load and one store of memory;
// lanes past the runs are zero and never stored. Sixteen bytes are one run
// of their own.
using WordLanes16 = std::uint16_t __attribute__((vector_size(16)));
using WordLanes32 = std::uint32_t __attribute__((vector_size(16)));
using WordLanes64 = std::uint64_t __attribute__((vector_size(16)));

template <int Width>
struct LaneWords;
template <>
struct LaneWords<2> {
    using Word = std::uint16_t;
    using Lanes = WordLanes16;
};
template <>
struct LaneWords<4> {
    using Word = std::uint32_t;
    using Lanes = WordLanes32;
};
template <>
struct LaneWords<8> {
    using Word = std::uint64_t;
    using Lanes = WordLanes64;
};
template <int Width>
using RunWord = typename LaneWords<Width>::Word;

template <int Width>
[[gnu::always_inline]] inline RunWord<Width> LoadRun(const std::uint8_t* at) {
    RunWord<Width> word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

template <int Width>
[[gnu::always_inline]] inline void StoreRun(std::uint8_t* at, RunWord<Width> word) {
    std::memcpy(at, &word, sizeof word);
}

template <int Width, class... Words>
[[gnu::always_inline]] inline ByteLanes RunsInLanes(Words... words) {
    const typename LaneWords<Width>::Lanes lanes{words...};
    return reinterpret_cast<ByteLanes>(lanes);
}

template <int Width, std::size_t Run>
[[gnu::always_inline]] inline RunWord<Width> RunInLanes(ByteLanes bytes) {
    return reinterpret_cast<typename LaneWords<Width>::Lanes>(bytes)[Run];
}

[[gnu::always_inline]] inline ByteLanes LoadLanes(const std::uint8_t* at) {
    ByteLanes bytes;
    std::memcpy(&bytes, at, sizeof bytes);
    return bytes;
}

[[gnu::always_inline]] inline void StoreLanes(std::uint8_t* at, ByteLanes bytes) { std::memcpy(at, &bytes, sizeof bytes); }

}  // namespace talmirex::fast
