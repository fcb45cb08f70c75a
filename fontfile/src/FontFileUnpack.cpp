/*
 * Turns the bytes of a gzip or compress file into plain font bytes, held to a size limit. The
 * first two bytes choose the format, a FreeType unpacking stream is opened over the input as a
 * memory stream, and its output is gathered until the end or the limit. Input in neither format
 * gives nothing, while a failed open, too much output or a second packed layer throws
 * FontFileError. Both streams draw on the one C heap record here.
 */
#include "FontFileUnpack.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GZIP_H
#include FT_LZW_H

#include <cstdlib>

#include "FontFileLimits.h"
#include "FreeTypeErrorText.h"
#include "talmirex/fontfile/FontFileReader.h"

namespace talmirex::fontfile {

namespace {

enum class Packing { None, Gzip, Compress };

// Input shorter than two bytes, empty included, counts as not packed, so the second byte is read
// only when it exists.
Packing PackingOf(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 2 || bytes[0] != 0x1F) return Packing::None;
    if (bytes[1] == 0x8B) return Packing::Gzip;
    if (bytes[1] == 0x9D) return Packing::Compress;
    return Packing::None;
}

// Meant for a packed file only: None would also read as "compress".
const char* NameOf(Packing packing) { return packing == Packing::Gzip ? "gzip" : "compress"; }

// FreeType's streams take their memory from the caller: the C heap.
void* Allocate(FT_Memory, long size) { return std::malloc(static_cast<std::size_t>(size)); }
void Release(FT_Memory, void* block) { std::free(block); }
void* Reallocate(FT_Memory, long, long newSize, void* block) {
    return std::realloc(block, static_cast<std::size_t>(newSize));
}
FT_MemoryRec_ Heap{nullptr, Allocate, Release, Reallocate};

// An unpacking stream over a source stream, closed when it goes.
class UnpackingStream {
public:
    UnpackingStream(Packing packing, FT_Stream source)
        : error_(packing == Packing::Gzip ? FT_Stream_OpenGzip(&stream_, source) : FT_Stream_OpenLZW(&stream_, source)) {}
    // Only a stream that opened is closed; after a failed open there is nothing here to close.
    ~UnpackingStream() {
        if (error_ == 0 && stream_.close != nullptr) stream_.close(&stream_);
    }
    // A copy would close the same FreeType state a second time.
    UnpackingStream(const UnpackingStream&) = delete;
    UnpackingStream& operator=(const UnpackingStream&) = delete;

    FT_Error Error() const { return error_; }

    // The unpacked bytes, or nothing once they pass `limit`: reading stops there.
    std::optional<std::vector<std::uint8_t>> ReadUpTo(std::size_t limit) {
        std::vector<std::uint8_t> bytes;
        if (stream_.read == nullptr) {
            // Small enough by its own account to have been unpacked whole.
            if (stream_.size > limit) return std::nullopt;
            bytes.assign(stream_.base, stream_.base + stream_.size);
            return bytes;
        }
        unsigned char buffer[65536];
        for (;;) {
            // The count of bytes gathered so far is also the offset to read from, so the reads run
            // on without gaps.
            const unsigned long got = stream_.read(&stream_, static_cast<unsigned long>(bytes.size()), buffer, sizeof buffer);
            if (got == 0) return bytes;
            // The gathered size never passes the limit, so the subtraction cannot wrap. With a
            // limit of 100 and 90 bytes held, 10 more are taken and 11 give nothing.
            if (got > limit - bytes.size()) return std::nullopt;
            bytes.insert(bytes.end(), buffer, buffer + got);
        }
    }

private:
    FT_StreamRec stream_{};
    FT_Error error_;
};

}  // namespace

std::optional<std::vector<std::uint8_t>> UnpackIfCompressed(std::span<const std::uint8_t> bytes, const std::string& name) {
    const Packing packing = PackingOf(bytes);
    if (packing == Packing::None) return std::nullopt;

    // Declared before the unpacking stream, which reads from it, and so destroyed after it.
    FT_StreamRec source{};
    source.base = const_cast<unsigned char*>(bytes.data());  // a memory stream: FreeType only reads it
    source.size = static_cast<unsigned long>(bytes.size());
    source.memory = &Heap;
    UnpackingStream stream(packing, &source);
    if (stream.Error() != 0) {
        throw FontFileError(name + ": cannot be unpacked (" + NameOf(packing) + "): " + FreeTypeErrorText(stream.Error()));
    }
    std::optional<std::vector<std::uint8_t>> unpacked = stream.ReadUpTo(MaxFontFileBytes);
    if (!unpacked) {
        throw FontFileError(name + ": unpacks (" + NameOf(packing) + ") to " + MoreThanAFontFileMayHave() +
                            "; refused without unpacking the rest");
    }
    // The same two-byte test on the result: gzip data that unpacks to 1F 9D is refused as "gzip,
    // then compress".
    const Packing inner = PackingOf(*unpacked);
    if (inner != Packing::None) {
        throw FontFileError(name + ": is compressed twice (" + NameOf(packing) + ", then " + NameOf(inner) +
                            "); a font file is read with one layer of compression at most");
    }
    return unpacked;
}

}  // namespace talmirex::fontfile
