#pragma once
// A pixel target that records every call the drawing core makes, in order,
// and keeps the pixels it was given so reads can answer from them.

#include <cstdint>
#include <deque>
#include <map>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

namespace talmirex::testing {

struct PixelCall {
    enum class Kind { Put, Get } kind;
    std::int16_t x;
    std::int16_t y;
    std::int16_t colour;  // the colour put; 0 for reads
    friend bool operator==(const PixelCall&, const PixelCall&) = default;
};

inline PixelCall Put(int x, int y, int colour) {
    return {PixelCall::Kind::Put, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
            static_cast<std::int16_t>(colour)};
}
inline PixelCall Get(int x, int y) {
    return {PixelCall::Kind::Get, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0};
}

inline std::ostream& operator<<(std::ostream& out, const PixelCall& call) {
    if (call.kind == PixelCall::Kind::Put) return out << "Put(" << call.x << "," << call.y << "," << call.colour << ")";
    return out << "Get(" << call.x << "," << call.y << ")";
}

class RecordingTarget {
public:
    void PutPixel(std::int16_t x, std::int16_t y, std::int16_t colour) {
        calls.push_back(Put(x, y, colour));
        screen[{x, y}] = colour;
    }

    std::uint16_t GetPixel(std::int16_t x, std::int16_t y) {
        calls.push_back(Get(x, y));
        if (!scriptedReads.empty()) {
            const std::uint16_t value = scriptedReads.front();
            scriptedReads.pop_front();
            return value;
        }
        const auto found = screen.find({x, y});
        return found == screen.end() ? background : static_cast<std::uint16_t>(found->second);
    }

    std::set<std::pair<int, int>> InkPositions() const {
        std::set<std::pair<int, int>> positions;
        for (const PixelCall& call : calls) {
            if (call.kind == PixelCall::Kind::Put) positions.insert({call.x, call.y});
        }
        return positions;
    }

    std::size_t PutCount() const {
        std::size_t count = 0;
        for (const PixelCall& call : calls) count += call.kind == PixelCall::Kind::Put ? 1 : 0;
        return count;
    }

    std::vector<PixelCall> calls;
    std::map<std::pair<int, int>, int> screen;
    std::deque<std::uint16_t> scriptedReads;  // answers for the next reads, first to last
    std::uint16_t background = 0;
};

// What a recording target was given, as the colour numbers (AND 15) of an
// image whose pixel (0, 0) is screen position (left, top); 0 where nothing
// was put.
inline std::vector<std::uint8_t> ImagePixelsOf(const RecordingTarget& target, int width, int height, int left, int top) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    for (const auto& [position, colour] : target.screen) {
        const int column = position.first - left;
        const int row = position.second - top;
        if (column < 0 || row < 0 || column >= width || row >= height) continue;
        pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(column)] =
            static_cast<std::uint8_t>(colour & 15);
    }
    return pixels;
}

}  // namespace talmirex::testing
