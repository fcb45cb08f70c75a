#pragma once
// Indexed-colour PNG files: pixel values are colour numbers, the palette
// holds the colours they show. Written as talmirex/common/OutputFile.h
// writes any output file: "-" is standard output, a regular file is replaced
// in one step once the image is whole, a FIFO or a device is written in
// place, and a failed write leaves nothing behind.

#include "talmirex/RequiresCxx20.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "talmirex/platform/Dac.h"

namespace talmirex::platform {

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // row by row, one byte per pixel
    std::vector<Rgb8> palette;

    std::uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
};

// Returns an empty string on success, else what went wrong.
std::string WriteIndexedPng(const std::string& path, const IndexedImage& image);

// Reads an 8-bit (or smaller) palette PNG; nullopt with `error` set otherwise.
std::optional<IndexedImage> ReadIndexedPng(const std::string& path, std::string& error);

}  // namespace talmirex::platform
