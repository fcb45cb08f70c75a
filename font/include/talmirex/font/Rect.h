#pragma once
// A rectangle of pixel positions, half-open: columns left .. right - 1 and
// rows top .. bottom - 1, so right - left is its width. It is empty when
// either side has no pixel. Coordinates are plain ints, so a rectangle can
// say where a text's ink lies before its positions wrap around in 16 bits.
//
// Surfaces use it as their clip rectangle; the measuring calls give a text's
// ink bounding box in it.

#include "talmirex/RequiresCxx20.h"

#include <algorithm>

namespace talmirex {

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr int Width() const { return right > left ? right - left : 0; }
    constexpr int Height() const { return bottom > top ? bottom - top : 0; }
    constexpr bool Empty() const { return right <= left || bottom <= top; }

    constexpr bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    // Every pixel of `inner` lies in this rectangle (an empty `inner` does not count as inside).
    constexpr bool Contains(const Rect& inner) const {
        return !inner.Empty() && inner.left >= left && inner.right <= right && inner.top >= top &&
               inner.bottom <= bottom;
    }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// The pixels that lie in both; an empty rectangle where they do not meet.
constexpr Rect Intersect(const Rect& a, const Rect& b) {
    const Rect both{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                    std::min(a.bottom, b.bottom)};
    return both.Empty() ? Rect{} : both;
}

// The smallest rectangle holding both; an empty one adds nothing.
constexpr Rect Union(const Rect& a, const Rect& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

}  // namespace talmirex
