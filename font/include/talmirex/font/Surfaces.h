#pragma once
// Every surface of the library, for programs that draw the fonts into pixels
// of their own: IndexedSurface, BitRowSurface, BitPageSurface,
// Rgb565Surface, Rgb565SwappedSurface and Rgba8888Surface, with the palettes
// and the clip rectangle they use.

#include "talmirex/RequiresCxx20.h"

#include "talmirex/font/BitSurfaces.h"
#include "talmirex/font/ColourSurfaces.h"
#include "talmirex/font/IndexedSurface.h"
#include "talmirex/font/Palette.h"
#include "talmirex/font/Rect.h"
#include "talmirex/font/Surface.h"
