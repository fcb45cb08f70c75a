// The fonts drawn from 8 threads at once, each thread onto a surface of its
// own: every font, every colour code that has a rule and a few that have
// none, on every kind of surface, with the measuring calls beside. Each
// thread's pixels must come out as the same drawing made alone beforehand.
// Built in every build; in the "tsan" preset's (ThreadSanitizer, clang)
// any memory one thread writes while another touches it unguarded is
// reported and fails the run, whether or not the pixels show it.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "talmirex/font/DrawCore.h"
#include "talmirex/font/Fonts.h"
#include "talmirex/font/Measure.h"
#include "talmirex/font/Surfaces.h"

namespace talmirex {
namespace {

constexpr int ThreadCount = 8;
constexpr int Width = 720;   // 28 glyphs of the widest font with spacing 1
constexpr int Height = 64;   // rows where the drawings overlap: 8 pages of a page surface
constexpr int CodesPerFold = 64;

const GlyphTable* const AllFonts[] = {&Font8, &Font12, &Font16, &Font24};

// Every code with a rule, and codes around and between them that have none.
std::vector<ColourCode> ColourCodes() {
    std::vector<ColourCode> codes;
    for (int code = 0; code <= 259; ++code) codes.push_back(static_cast<ColourCode>(code));
    for (int m = 1; m <= 8; ++m) {
        for (int s = 0; s <= 255; ++s) codes.push_back(static_cast<ColourCode>(1000 * m + s));
    }
    for (const int none : {-32768, -1, 260, 999, 1256, 8256, 32767}) codes.push_back(static_cast<ColourCode>(none));
    return codes;
}

// Thread t draws bytes 32 + 28t to 59 + 28t: the threads together draw every
// byte from 32 to 255.
std::string TextOfThread(int thread) {
    std::string text;
    for (int i = 0; i < 28; ++i) text.push_back(static_cast<char>(32 + 28 * thread + i));
    return text;
}

enum class SurfaceKind { Indexed, BitRow, BitPage, Rgb565, Rgb565Swapped, Rgba8888 };
constexpr SurfaceKind Kinds[] = {SurfaceKind::Indexed, SurfaceKind::BitRow,        SurfaceKind::BitPage,
                                 SurfaceKind::Rgb565,  SurfaceKind::Rgb565Swapped, SurfaceKind::Rgba8888};

std::ptrdiff_t StrideOf(SurfaceKind kind) {
    switch (kind) {
        case SurfaceKind::Indexed: return Width;
        case SurfaceKind::BitRow: return (Width + 7) / 8;
        case SurfaceKind::BitPage: return Width;
        case SurfaceKind::Rgb565:
        case SurfaceKind::Rgb565Swapped: return 2 * Width;
        case SurfaceKind::Rgba8888: return 4 * Width;
    }
    return 0;
}

std::size_t BytesOf(SurfaceKind kind) {
    const int rows = kind == SurfaceKind::BitPage ? Height / 8 : Height;
    return static_cast<std::size_t>(StrideOf(kind)) * static_cast<std::size_t>(rows);
}

// FNV-1a over the surface's bytes, carried on from `hash`.
std::uint64_t Fold(std::uint64_t hash, const std::vector<std::uint8_t>& bytes) {
    for (const std::uint8_t byte : bytes) hash = (hash ^ byte) * 0x100000001B3ULL;
    return hash;
}

// What one thread makes: a running hash of its pixels, folded every
// CodesPerFold drawings, and the ink boxes of its text.
struct Outcome {
    std::uint64_t pixels = 0xCBF29CE484222325ULL;
    std::vector<Rect> inkBoxes;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

// Every font in every colour code, drawn over each other on rows that move
// with the code, so that the read-modify-write codes read what earlier ones
// left.
template <class Surface>
void DrawEverything(Surface& surface, const std::vector<std::uint8_t>& pixels, const TextString& text,
                    const std::vector<ColourCode>& codes, Outcome& outcome) {
    for (const GlyphTable* font : AllFonts) {
        outcome.inkBoxes.push_back(InkBox(*font, text, 0, 0, 1));
        for (std::size_t i = 0; i < codes.size(); ++i) {
            const auto y = static_cast<std::int16_t>(i % 40);
            DrawTextWith(*font, text, 1, y, codes[i], 1, surface);
            if ((i + 1) % CodesPerFold == 0) outcome.pixels = Fold(outcome.pixels, pixels);
        }
        outcome.pixels = Fold(outcome.pixels, pixels);
    }
}

Outcome DrawOnSurface(SurfaceKind kind, const std::string& textBytes, const std::vector<ColourCode>& codes) {
    std::vector<std::uint8_t> pixels(BytesOf(kind));
    const TextString text(textBytes);
    const std::ptrdiff_t stride = StrideOf(kind);
    Outcome outcome;
    switch (kind) {
        case SurfaceKind::Indexed: {
            IndexedSurface surface(pixels.data(), Width, Height, stride, 255);
            DrawEverything(surface, pixels, text, codes, outcome);
            break;
        }
        case SurfaceKind::BitRow: {
            BitRowSurface surface(pixels.data(), Width, Height, stride);
            DrawEverything(surface, pixels, text, codes, outcome);
            break;
        }
        case SurfaceKind::BitPage: {
            BitPageSurface surface(pixels.data(), Width, Height, stride);
            DrawEverything(surface, pixels, text, codes, outcome);
            break;
        }
        case SurfaceKind::Rgb565: {
            Rgb565Surface surface(pixels.data(), Width, Height, stride, GreyRampPalette);
            DrawEverything(surface, pixels, text, codes, outcome);
            break;
        }
        case SurfaceKind::Rgb565Swapped: {
            Rgb565SwappedSurface surface(pixels.data(), Width, Height, stride, ScreenDefaultPalette);
            DrawEverything(surface, pixels, text, codes, outcome);
            break;
        }
        case SurfaceKind::Rgba8888: {
            Rgba8888Surface surface(pixels.data(), Width, Height, stride, GreyRampPalette);
            DrawEverything(surface, pixels, text, codes, outcome);
            break;
        }
    }
    return outcome;
}

TEST(DrawingThreads, EightThreadsDrawEveryFontAndColourCodeOnSurfacesOfTheirOwnAsOneThreadAlone) {
    const std::vector<ColourCode> codes = ColourCodes();
    const auto kindOf = [](int thread) { return Kinds[static_cast<std::size_t>(thread) % std::size(Kinds)]; };

    std::vector<Outcome> alone;
    for (int thread = 0; thread < ThreadCount; ++thread) {
        alone.push_back(DrawOnSurface(kindOf(thread), TextOfThread(thread), codes));
    }

    std::vector<Outcome> together(ThreadCount);
    std::latch start(ThreadCount);
    std::vector<std::thread> threads;
    for (int thread = 0; thread < ThreadCount; ++thread) {
        threads.emplace_back([&, thread] {
            // All at once: none begins before every one is ready.
            start.arrive_and_wait();
            together[static_cast<std::size_t>(thread)] = DrawOnSurface(kindOf(thread), TextOfThread(thread), codes);
        });
    }
    for (std::thread& thread : threads) thread.join();

    for (int thread = 0; thread < ThreadCount; ++thread) {
        SCOPED_TRACE("thread " + std::to_string(thread));
        EXPECT_EQ(together[static_cast<std::size_t>(thread)], alone[static_cast<std::size_t>(thread)]);
    }
}

}  // namespace
}  // namespace talmirex
