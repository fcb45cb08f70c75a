#pragma once
// A talmirex_surface as one of the library's surfaces. The description is
// the caller's and may have been changed since it was made, so it is
// checked afresh on every call: the kind, the mask, the palette, then what
// the surface itself checks where it is made (sizes, pixels, stride), and
// its clip is set within its bounds. Only a surface that passes is drawn.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "talmirex/font/Surfaces.h"
#include "talmirex/talmirex.h"

namespace talmirex::c {

constexpr int StatusOf(SurfaceFault fault) {
    switch (fault) {
        case SurfaceFault::None: return TALMIREX_OK;
        case SurfaceFault::NoPixels: return TALMIREX_ERROR_NULL_POINTER;
        case SurfaceFault::NegativeSize: return TALMIREX_ERROR_BAD_SIZE;
        case SurfaceFault::StrideTooSmall: return TALMIREX_ERROR_STRIDE_TOO_SMALL;
    }
    return TALMIREX_ERROR_BAD_SIZE;
}

constexpr bool IsColourKind(int kind) {
    return kind == TALMIREX_SURFACE_RGB565 || kind == TALMIREX_SURFACE_RGB565_SWAPPED || kind == TALMIREX_SURFACE_RGBA8888;
}

constexpr bool IsKnownKind(int kind) { return kind >= TALMIREX_SURFACE_INDEXED && kind <= TALMIREX_SURFACE_RGBA8888; }

// What the description holds besides what the surface checks itself.
inline int CheckDescription(const talmirex_surface& described) {
    if (!IsKnownKind(described.kind)) return TALMIREX_ERROR_BAD_SURFACE_KIND;
    if (described.mask > 255) return TALMIREX_ERROR_OUT_OF_RANGE;
    if (IsColourKind(described.kind)) {
        if (described.palette == nullptr) return TALMIREX_ERROR_NULL_POINTER;
        if (described.palette_size == 0 || described.palette_size > Palette::MaxColours) return TALMIREX_ERROR_OUT_OF_RANGE;
    }
    return TALMIREX_OK;
}

constexpr Rect RectOf(const talmirex_rect& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }
constexpr talmirex_rect CRectOf(const Rect& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

inline Palette PaletteOf(const talmirex_surface& described) {
    std::array<Rgba, Palette::MaxColours> colours{};
    for (std::size_t i = 0; i < described.palette_size; ++i) {
        const talmirex_rgba& colour = described.palette[i];
        colours[i] = {colour.red, colour.green, colour.blue, colour.alpha};
    }
    return Palette(std::span<const Rgba>(colours.data(), described.palette_size), static_cast<std::uint8_t>(described.mask));
}

// Hands `use` the surface once it has passed its own checks, with the
// described clip set; gives the status.
template <class Surface, class Use>
int UseMade(Surface surface, const talmirex_rect& clip, Use& use) {
    if (const int status = StatusOf(surface.Fault())) return status;
    surface.SetClip(RectOf(clip));
    use(surface);
    return TALMIREX_OK;
}

// Calls use(surface) with the library's surface of the description, or
// gives why there is none.
template <class Use>
int WithSurface(const talmirex_surface& described, Use&& use) {
    if (const int status = CheckDescription(described)) return status;
    void* const pixels = described.pixels;
    const int width = described.width;
    const int height = described.height;
    const std::ptrdiff_t stride = described.stride;
    const auto mask = static_cast<std::uint8_t>(described.mask);
    switch (described.kind) {
        case TALMIREX_SURFACE_INDEXED:
            return UseMade(IndexedSurface(pixels, width, height, stride, mask), described.clip, use);
        case TALMIREX_SURFACE_BIT_ROWS:
            return UseMade(BitRowSurface(pixels, width, height, stride, mask), described.clip, use);
        case TALMIREX_SURFACE_BIT_PAGES:
            return UseMade(BitPageSurface(pixels, width, height, stride, mask), described.clip, use);
        default: break;
    }
    const Palette palette = PaletteOf(described);
    switch (described.kind) {
        case TALMIREX_SURFACE_RGB565:
            return UseMade(Rgb565Surface(pixels, width, height, stride, palette), described.clip, use);
        case TALMIREX_SURFACE_RGB565_SWAPPED:
            return UseMade(Rgb565SwappedSurface(pixels, width, height, stride, palette), described.clip, use);
        default:
            return UseMade(Rgba8888Surface(pixels, width, height, stride, palette), described.clip, use);
    }
}

}  // namespace talmirex::c
