// Font files from C: talmirex::fontfile::LoadFontFile behind a handle the
// caller frees. No exception leaves these calls: each becomes a status and
// its message.

#include <cstddef>
#include <exception>
#include <new>
#include <span>
#include <string>
#include <utility>

#include "CFont.h"
#include "Message.h"
#include "talmirex/fontfile/FontFile.h"
#include "talmirex/talmirex_fontfile.h"

// The two load calls check their arguments, then hand LoadInto a lambda, and LoadInto alone
// allocates the handle and turns what loading throws into a status. The handle keeps the
// LoadedFont beside a talmirex_font whose table pointer refers to that LoadedFont's table.
// talmirex_loaded_font_table lends out the address of this inner font, so it is valid only until
// the handle is freed. The later calls first pass the handle through HandleOf.
struct talmirex_loaded_font {
    talmirex_font font;
    talmirex::fontfile::LoadedFont loaded;
};

namespace {

using namespace talmirex::c;

// Zero leaves the request's own default pixel size in place; a negative size is refused before
// loading starts.
int RequestOf(int pixelSize, talmirex::fontfile::FontFileRequest& request) {
    if (pixelSize < 0) return TALMIREX_ERROR_OUT_OF_RANGE;
    if (pixelSize > 0) request.pixelSize = pixelSize;
    return TALMIREX_OK;
}

// Runs `load` (which gives a LoadedFont) into a new handle in *loaded, or
// gives the status and message of what it threw.
template <class Load>
int LoadInto(Load&& load, talmirex_loaded_font** loaded, char* message, std::size_t messageSize) {
    try {
        // If load() throws, the new expression releases its memory itself, so nothing leaks and
        // *loaded keeps its old value.
        auto* const made = new talmirex_loaded_font{{FontMark, nullptr}, load()};
        // Set only now, because the table must be the one of the LoadedFont stored in the handle.
        made->font.table = &made->loaded.Table();
        *loaded = made;
        CopyMessage("", message, messageSize);
        return TALMIREX_OK;
    } catch (const std::bad_alloc&) {
        // bad_alloc derives from std::exception, so its handler has to come first or running out
        // of memory would be reported as a font file error.
        CopyMessage("out of memory", message, messageSize);
        return TALMIREX_ERROR_NO_MEMORY;
    } catch (const std::exception& error) {
        CopyMessage(error.what(), message, messageSize);
        return TALMIREX_ERROR_FONT_FILE;
    } catch (...) {
        CopyMessage("the font file could not be read", message, messageSize);
        return TALMIREX_ERROR_FONT_FILE;
    }
}

// A null message is accepted only with size 0, for callers who want just the status.
int CheckOutputs(talmirex_loaded_font** loaded, const char* message, std::size_t messageSize) {
    if (loaded == nullptr || (message == nullptr && messageSize != 0)) return TALMIREX_ERROR_NULL_POINTER;
    return TALMIREX_OK;
}

int HandleOf(const talmirex_loaded_font* loaded) {
    if (loaded == nullptr) return TALMIREX_ERROR_NULL_POINTER;
    return loaded->font.mark == FontMark ? TALMIREX_OK : TALMIREX_ERROR_BAD_FONT;
}

}  // namespace

int talmirex_load_font_file(const char* path, int pixel_size, talmirex_loaded_font** loaded, char* message,
                            size_t message_size) {
    // Comes first because LoadInto writes through loaded without a test of its own.
    if (const int status = CheckOutputs(loaded, message, message_size)) return status;
    if (path == nullptr) return TALMIREX_ERROR_NULL_POINTER;
    talmirex::fontfile::FontFileRequest request;
    if (const int status = RequestOf(pixel_size, request)) return status;
    return LoadInto([&] { return talmirex::fontfile::LoadFontFile(path, request); }, loaded, message, message_size);
}

int talmirex_load_font_bytes(const unsigned char* bytes, size_t length, const char* name, int pixel_size,
                             talmirex_loaded_font** loaded, char* message, size_t message_size) {
    if (const int status = CheckOutputs(loaded, message, message_size)) return status;
    if ((bytes == nullptr && length != 0) || name == nullptr) return TALMIREX_ERROR_NULL_POINTER;
    talmirex::fontfile::FontFileRequest request;
    if (const int status = RequestOf(pixel_size, request)) return status;
    const std::span<const std::uint8_t> contents(bytes, bytes == nullptr ? 0 : length);
    // Reading and loading both happen inside the lambda, so an exception from either is caught in
    // LoadInto.
    return LoadInto(
        [&] { return talmirex::fontfile::LoadFont(talmirex::fontfile::ReadFontBytes(contents, name, request)); },
        loaded, message, message_size);
}

int talmirex_loaded_font_table(const talmirex_loaded_font* loaded, const talmirex_font** font) {
    if (const int status = HandleOf(loaded)) return status;
    if (font == nullptr) return TALMIREX_ERROR_NULL_POINTER;
    *font = &loaded->font;
    return TALMIREX_OK;
}

// Both outputs are tested before either is written, so a failed call changes neither.
int talmirex_loaded_font_sizes(const talmirex_loaded_font* loaded, int* pixel_size, int* baseline_row) {
    if (const int status = HandleOf(loaded)) return status;
    if (pixel_size == nullptr || baseline_row == nullptr) return TALMIREX_ERROR_NULL_POINTER;
    *pixel_size = loaded->loaded.PixelSize();
    *baseline_row = loaded->loaded.BaselineRow();
    return TALMIREX_OK;
}

int talmirex_free_loaded_font(talmirex_loaded_font* loaded) {
    // Tested ahead of HandleOf, which would make null an error; here it is a successful no-op.
    if (loaded == nullptr) return TALMIREX_OK;
    if (const int status = HandleOf(loaded)) return status;
    delete loaded;
    return TALMIREX_OK;
}
