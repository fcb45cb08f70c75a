#pragma once
// What the library's surfaces share: pixels in the caller's memory, a width,
// a height, a stride in bytes from one row (or page) to the next, and a clip
// rectangle set by the caller.
//
// A surface is a small value (a pointer, the sizes, the stride, the clip and
// what its pixel format needs) passed and copied freely; it owns nothing,
// and the memory it points at must outlive it. Pixel (0, 0) is the first
// byte's; a negative stride walks memory backwards (rows stored bottom up).
//
// A surface is checked once, where it is made, and a bad one is made empty
// (no pixel is written or read; the clip is empty) with Fault() saying why:
// a null pointer, a negative size, or a stride smaller (in magnitude) than
// the bytes of one of its rows, MinimumStride(width), under which rows
// would overlap and the last pixels lie past the memory of height rows.
// The drawing calls test nothing of it again.
//
// The clip rectangle is where drawing may touch the surface: a pixel outside
// it is neither written nor read, by any colour code. It starts as the whole
// surface and SetClip keeps it within the surface and within the positions a
// 16-bit coordinate reaches (0 to 32767), so a position inside the clip is
// always a pixel of the surface.
//
// Every surface offers:
//   PutPixel(x, y, colour), GetPixel(x, y)   clipped: outside the clip a put
//                                            does nothing and a read gives 0
//   PutInside(x, y, colour), GetInside(x, y) for the drawing core: no test;
//                                            (x, y) must lie inside Clip()
// The drawing core tests a glyph's box against Clip() once and then calls
// PutInside and GetInside directly (DrawCore.h).

#include "talmirex/RequiresCxx20.h"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>

#include "talmirex/font/Rect.h"

namespace talmirex {

// A pixel target with a clip rectangle and unchecked access inside it; a
// value, copied into each drawing call.
template <class S>
concept ClippedSurface = std::copy_constructible<S> && requires(S& surface, const S& constSurface, std::int16_t x, std::int16_t y,
                                  std::int16_t colour) {
    { constSurface.Clip() } -> std::same_as<Rect>;
    surface.PutInside(x, y, colour);
    { surface.GetInside(x, y) } -> std::convertible_to<std::uint16_t>;
};

// What made a surface empty; None for a surface that is as it was asked to be
// (of 0 columns or rows too).
enum class SurfaceFault : std::uint8_t {
    None,
    NoPixels,        // a null pointer for a surface of 1 column and row or more
    NegativeSize,    // a width or a height below 0
    StrideTooSmall,  // |stride| below MinimumStride(width): rows (pages) overlap
};

namespace detail {

// The frame of a surface: its memory, sizes and clip, and the clipped pixel
// calls made from the derived surface's PutInside and GetInside.
template <class Derived>
class SurfaceFrame {
public:
    int Width() const { return width_; }
    int Height() const { return height_; }
    std::ptrdiff_t Stride() const { return stride_; }
    SurfaceFault Fault() const { return fault_; }

    // The whole surface, as far as 16-bit coordinates reach.
    Rect Bounds() const { return {0, 0, std::min(width_, MaxExtent), std::min(height_, MaxExtent)}; }
    Rect Clip() const { return clip_; }
    void SetClip(const Rect& clip) { clip_ = Intersect(clip, Bounds()); }

    void PutPixel(std::int16_t x, std::int16_t y, std::int16_t colour) {
        if (clip_.Contains(x, y)) static_cast<Derived&>(*this).PutInside(x, y, colour);
    }
    std::uint16_t GetPixel(std::int16_t x, std::int16_t y) const {
        return clip_.Contains(x, y) ? static_cast<const Derived&>(*this).GetInside(x, y) : 0;
    }

protected:
    static constexpr int MaxExtent = 32768;

    // The derived surface gives the bytes of a row (or page) of `width`
    // pixels as a static MinimumStride(width).
    SurfaceFrame(void* pixels, int width, int height, std::ptrdiff_t stride)
        : pixels_(static_cast<std::uint8_t*>(pixels)), stride_(stride),
          fault_(FaultOf(pixels, width, height, stride, Derived::MinimumStride(std::min(width, MaxExtent)))) {
        if (fault_ == SurfaceFault::None) {
            width_ = width;
            height_ = height;
        }
        clip_ = Bounds();
    }

    // The first byte of row `y` (of the page holding row `y` for paged layouts: pass the page).
    std::uint8_t* Row(int y) const { return pixels_ + static_cast<std::ptrdiff_t>(y) * stride_; }

private:
    // Columns past the 16-bit reach are never touched, so the stride need
    // only cover those within it.
    static SurfaceFault FaultOf(const void* pixels, int width, int height, std::ptrdiff_t stride,
                                std::ptrdiff_t minimumStride) {
        if (width < 0 || height < 0) return SurfaceFault::NegativeSize;
        if (width == 0 || height == 0) return SurfaceFault::None;
        if (pixels == nullptr) return SurfaceFault::NoPixels;
        if (stride < minimumStride && stride > -minimumStride) return SurfaceFault::StrideTooSmall;
        return SurfaceFault::None;
    }

    std::uint8_t* pixels_;
    int width_ = 0;
    int height_ = 0;
    std::ptrdiff_t stride_;
    SurfaceFault fault_;
    Rect clip_{};
};

}  // namespace detail
}  // namespace talmirex
