/*
 * Writes and reads palette PNG files through libpng. Writing encodes the whole image in memory
 * before the file is touched, while reading decodes from the open file and accepts indexed colour
 * only. The writer returns its error text, empty on success; the reader fills its error argument
 * and returns no image. Errors inside libpng jump back to the setjmp of the function at work,
 * which frees the libpng structures.
 */
#include "talmirex/platform/PngFile.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "talmirex/common/OutputFile.h"

namespace talmirex::platform {

namespace {

struct FileCloser {
    // unique_ptr skips the deleter for null, so a failed fopen never reaches fclose.
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// libpng hands the encoded bytes here; they are kept until the image is
// whole, so that nothing is written for an image libpng refuses.
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    // The pointer is the string that EncodePng passed to png_set_write_fn.
    auto* bytes = static_cast<std::string*>(png_get_io_ptr(png));
    bytes->append(reinterpret_cast<const char*>(data), length);
}

// Given no flush function, libpng would fall back to its own, which takes the io pointer for a
// FILE.
void NoFlush(png_structp /*png*/) {}

std::string EncodePng(const IndexedImage& image, std::string& bytes) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return "out of memory";
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return "out of memory";
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return "libpng could not encode the image";
    }
    png_set_write_fn(png, &bytes, AppendBytes, NoFlush);
    // Depth 8 means one byte per pixel, the layout of image.pixels.
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    for (const Rgb8& colour : image.palette) palette.push_back({colour.red, colour.green, colour.blue});
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        // Rows lie end to end without padding: at width 640, row 2 starts at byte 1280. The pixels
        // must therefore hold width times height bytes.
        png_write_row(png, image.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return {};
}

}  // namespace

std::string WriteIndexedPng(const std::string& path, const IndexedImage& image) {
    // Refused before encoding: a one-byte index reaches 256 colours at most.
    if (image.palette.empty() || image.palette.size() > 256) return "a palette needs 1 to 256 colours";
    std::string bytes;
    if (std::string error = EncodePng(image, bytes); !error.empty()) return error;
    return common::WriteWholeFile(path, bytes);
}

std::optional<IndexedImage> ReadIndexedPng(const std::string& path, std::string& error) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Null if either structure could not be made; the destroy call accepts a null png too.
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = "out of memory";
        return std::nullopt;
    }
    IndexedImage image;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = path + " is not a readable PNG";
        return std::nullopt;
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = path + " is not an indexed-colour PNG";
        return std::nullopt;
    }
    png_set_packing(png);  // 1, 2 and 4-bit indices to one byte each
    image.width = static_cast<int>(png_get_image_width(png, info));
    image.height = static_cast<int>(png_get_image_height(png, info));
    png_colorp palette = nullptr;
    int paletteSize = 0;
    png_get_PLTE(png, info, &palette, &paletteSize);
    // The palette array belongs to libpng, so its colours are copied out before the structures are
    // destroyed.
    for (int i = 0; i < paletteSize; ++i) image.palette.push_back({palette[i].red, palette[i].green, palette[i].blue});
    // Has to come after png_set_packing and before the first row, so that the unpacking takes
    // effect: 640 pixels at 4 bits fill 320 bytes in the file but 640 in memory.
    png_read_update_info(png, info);
    image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        png_read_row(png, image.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width), nullptr);
    }
    // Reads on to the end chunk, so a file cut off after its last row is refused as well.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return image;
}

}  // namespace talmirex::platform
