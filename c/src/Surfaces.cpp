// Making surface descriptions, their clip and reading their pixels back.

#include <cstddef>

#include "CArguments.h"
#include "CSurface.h"
#include "talmirex/font/Palette.h"

namespace {

using namespace talmirex::c;

// Fills the description and checks it as a drawing call would; a surface
// that fails gets an empty clip.
int Describe(talmirex_surface* surface, int kind, void* pixels, int width, int height, int stride, unsigned mask,
             const talmirex_rgba* palette, std::size_t paletteSize) {
    // Has to come first, since the next statement writes the whole description through this
    // pointer.
    if (surface == nullptr) return TALMIREX_ERROR_NULL_POINTER;
    *surface = {kind, pixels, width, height, stride, mask, palette, paletteSize, {0, 0, width, height}};
    // Starts as 0, 0, 0, 0 and stays so when the check fails without running the callback; that is
    // the empty clip of a refused surface.
    talmirex_rect bounds{};
    // The check reads the description just filled in, so the assignment above must precede it.
    // Only the bounds of the surface made here are kept.
    const int status = WithSurface(*surface, [&](const auto& made) { bounds = CRectOf(made.Bounds()); });
    // Stored on failure as well, replacing the provisional clip. With a width of -5 that one is
    // {0, 0, -5, height}, which must not stay behind when the surface is refused.
    surface->clip = bounds;
    return status;
}

// The braces fill talmirex_rgba by position, so the order here must match the order of its fields.
constexpr talmirex_rgba CColourOf(const talmirex::Rgba& colour) {
    return {colour.red, colour.green, colour.blue, colour.alpha};
}

}  // namespace

extern "C" {

// All sixteen entries are written out because a C array cannot be initialised from another array.
// The count in the brackets would hide a missing entry: the rest is filled with zeros, with no
// error.
const talmirex_rgba talmirex_grey_ramp_colours[16] = {
#define TALMIREX_COLOUR(i) CColourOf(talmirex::detail::GreyRampColours[i])
    TALMIREX_COLOUR(0),  TALMIREX_COLOUR(1),  TALMIREX_COLOUR(2),  TALMIREX_COLOUR(3),
    TALMIREX_COLOUR(4),  TALMIREX_COLOUR(5),  TALMIREX_COLOUR(6),  TALMIREX_COLOUR(7),
    TALMIREX_COLOUR(8),  TALMIREX_COLOUR(9),  TALMIREX_COLOUR(10), TALMIREX_COLOUR(11),
    TALMIREX_COLOUR(12), TALMIREX_COLOUR(13), TALMIREX_COLOUR(14), TALMIREX_COLOUR(15),
#undef TALMIREX_COLOUR
};

// Uses the same macro name with another source table, which is why the block above ends with
// #undef; a second, different definition would not compile.
const talmirex_rgba talmirex_screen_default_colours[16] = {
#define TALMIREX_COLOUR(i) CColourOf(talmirex::detail::ScreenDefaultColours[i])
    TALMIREX_COLOUR(0),  TALMIREX_COLOUR(1),  TALMIREX_COLOUR(2),  TALMIREX_COLOUR(3),
    TALMIREX_COLOUR(4),  TALMIREX_COLOUR(5),  TALMIREX_COLOUR(6),  TALMIREX_COLOUR(7),
    TALMIREX_COLOUR(8),  TALMIREX_COLOUR(9),  TALMIREX_COLOUR(10), TALMIREX_COLOUR(11),
    TALMIREX_COLOUR(12), TALMIREX_COLOUR(13), TALMIREX_COLOUR(14), TALMIREX_COLOUR(15),
#undef TALMIREX_COLOUR
};

}  // extern "C"

int talmirex_indexed_surface(talmirex_surface* surface, uint8_t* pixels, int width, int height, int stride,
                             unsigned mask) {
    // This kind takes no palette from the caller, so the description gets a null pointer and the
    // size 0.
    return Describe(surface, TALMIREX_SURFACE_INDEXED, pixels, width, height, stride, mask, nullptr, 0);
}

int talmirex_bit_row_surface(talmirex_surface* surface, uint8_t* pixels, int width, int height, int stride,
                             unsigned mask) {
    return Describe(surface, TALMIREX_SURFACE_BIT_ROWS, pixels, width, height, stride, mask, nullptr, 0);
}

int talmirex_bit_page_surface(talmirex_surface* surface, uint8_t* pixels, int width, int height, int stride,
                              unsigned mask) {
    return Describe(surface, TALMIREX_SURFACE_BIT_PAGES, pixels, width, height, stride, mask, nullptr, 0);
}

// The description holds the pixel and palette pointers themselves, not copies of what they point
// at. The caller must keep both arrays alive while the surface is in use.
int talmirex_rgb565_surface(talmirex_surface* surface, void* pixels, int width, int height, int stride,
                            const talmirex_rgba* palette, size_t palette_size, unsigned mask) {
    // The mask comes last in the public call but before the palette in Describe, so the arguments
    // change places here.
    return Describe(surface, TALMIREX_SURFACE_RGB565, pixels, width, height, stride, mask, palette, palette_size);
}

int talmirex_rgb565_swapped_surface(talmirex_surface* surface, void* pixels, int width, int height, int stride,
                                    const talmirex_rgba* palette, size_t palette_size, unsigned mask) {
    return Describe(surface, TALMIREX_SURFACE_RGB565_SWAPPED, pixels, width, height, stride, mask, palette,
                    palette_size);
}

int talmirex_rgba8888_surface(talmirex_surface* surface, void* pixels, int width, int height, int stride,
                              const talmirex_rgba* palette, size_t palette_size, unsigned mask) {
    return Describe(surface, TALMIREX_SURFACE_RGBA8888, pixels, width, height, stride, mask, palette, palette_size);
}

// A surface object is made from the description just for this call, so a clip set on it would be
// lost. It is therefore read back and stored in the description, where later calls find it.
int talmirex_set_clip(talmirex_surface* surface, talmirex_rect clip) {
    if (surface == nullptr) return TALMIREX_ERROR_NULL_POINTER;
    talmirex_rect kept{};
    const int status = WithSurface(*surface, [&](auto& made) {
        made.SetClip(RectOf(clip));
        // Taken from Clip() and not from the argument, so the description holds the clip the
        // surface really uses.
        kept = CRectOf(made.Clip());
    });
    // A failed call leaves the former clip in place, unlike Describe, which stores an empty one.
    if (status == TALMIREX_OK) surface->clip = kept;
    return status;
}

int talmirex_get_pixel(const talmirex_surface* surface, int x, int y, unsigned* colour) {
    if (surface == nullptr || colour == nullptr) return TALMIREX_ERROR_NULL_POINTER;
    // Coordinates that do not fit are refused and not narrowed, since a narrowed number could name
    // a different pixel.
    if (!Fits16(x) || !Fits16(y)) return TALMIREX_ERROR_OUT_OF_RANGE;
    // The colour is written inside the callback, so a description refused before the callback runs
    // leaves *colour untouched.
    return WithSurface(*surface, [&](const auto& made) { *colour = made.GetPixel(As16(x), As16(y)); });
}
