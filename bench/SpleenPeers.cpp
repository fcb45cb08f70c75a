#include "SpleenPeers.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CACHE_H
#include FT_MODULE_H

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchTexts.h"
#include "InkFloor.h"
#include "PairedTiming.h"
#include "talmirex/font/DrawCore.h"
#include "talmirex/font/GlyphCode.h"
#include "talmirex/font/TextString.h"

namespace talmirex::bench {

namespace {

struct SpleenFile {
    int rows;
    const char* path;
};

// The paths come from the build, which found the files.
constexpr std::array<SpleenFile, 4> SpleenFiles{{
    {8, TALMIREX_SPLEEN_5X8},
    {12, TALMIREX_SPLEEN_6X12},
    {16, TALMIREX_SPLEEN_8X16},
    {24, TALMIREX_SPLEEN_12X24},
}};

std::uint8_t* PeerFramebuffer() {
    static std::vector<std::uint8_t> pixels(static_cast<std::size_t>(ScreenWidth) * ScreenHeight);
    return pixels.data();
}

constexpr std::uint8_t InkColour = 12;

// FreeType's allocator, handing out zeroed memory. The cache manager of this
// FreeType reads part of a block it allocates without setting it (valgrind
// shows the read); with whatever the block held, its small-bitmap cache kept
// dropping and reloading glyphs, at some 9 us each.
void* ZeroedAlloc(FT_Memory, long size) { return std::calloc(1, static_cast<std::size_t>(size)); }
void ZeroedFree(FT_Memory, void* block) { std::free(block); }
void* ZeroedRealloc(FT_Memory, long oldSize, long newSize, void* block) {
    auto* grown = static_cast<unsigned char*>(std::realloc(block, static_cast<std::size_t>(newSize)));
    if (grown != nullptr && newSize > oldSize) std::memset(grown + oldSize, 0, static_cast<std::size_t>(newSize - oldSize));
    return grown;
}
FT_MemoryRec_ ZeroedMemory{nullptr, &ZeroedAlloc, &ZeroedFree, &ZeroedRealloc};

// One Spleen font opened through FreeType's cache manager: glyph indices from
// its charmap cache, bitmaps from its small-bitmap cache.
class CachedFace {
public:
    explicit CachedFace(const char* path) : path_(path) {}
    CachedFace(const CachedFace&) = delete;
    CachedFace& operator=(const CachedFace&) = delete;
    ~CachedFace() {
        if (manager_ != nullptr) FTC_Manager_Done(manager_);
        if (library_ != nullptr) FT_Done_Library(library_);
    }

    // False, with a line on standard error, if the font cannot be used.
    bool Open() {
        if (FT_New_Library(&ZeroedMemory, &library_) != 0) return Fail("FreeType could not start");
        FT_Add_Default_Modules(library_);
        if (FTC_Manager_New(library_, 1, 1, 0, &RequestFace, nullptr, &manager_) != 0 ||
            FTC_SBitCache_New(manager_, &sbits_) != 0 || FTC_CMapCache_New(manager_, &charmaps_) != 0) {
            return Fail("FreeType's cache could not be set up");
        }
        FT_Face face = nullptr;
        if (FTC_Manager_LookupFace(manager_, FaceId(), &face) != 0) return Fail("FreeType cannot open it");
        if (face->num_fixed_sizes < 1) return Fail("it holds no bitmap strike");
        face_ = face;
        if (face->charmap == nullptr) return Fail("it has no charmap");
        charmapIndex_ = FT_Get_Charmap_Index(face->charmap);
        type_.face_id = FaceId();
        type_.width = static_cast<FT_UInt>(face->available_sizes[0].width);
        type_.height = static_cast<FT_UInt>(face->available_sizes[0].height);
        type_.flags = 0;  // the embedded bitmaps as they are
        FTC_ScalerRec scaler{};
        scaler.face_id = FaceId();
        scaler.width = type_.width;
        scaler.height = type_.height;
        scaler.pixel = 1;
        FT_Size size = nullptr;
        if (FTC_Manager_LookupSize(manager_, &scaler, &size) != 0) return Fail("its strike cannot be selected");
        ascent_ = static_cast<int>(size->metrics.ascender >> 6);
        cellWidth_ = static_cast<int>(type_.width);
        return true;
    }

    // The cached bitmap of a character, or nullptr.
    FTC_SBit Bitmap(std::uint8_t character) {
        const FT_UInt index = FTC_CMapCache_Lookup(charmaps_, FaceId(), charmapIndex_, character);
        FTC_SBit sbit = nullptr;
        if (FTC_SBitCache_Lookup(sbits_, &type_, index, &sbit, nullptr) != 0) return nullptr;
        return sbit;
    }

    bool HasGlyph(std::uint8_t character) const { return FT_Get_Char_Index(face_, character) != 0; }

    int Ascent() const { return ascent_; }
    int CellWidth() const { return cellWidth_; }

private:
    static FT_Error RequestFace(FTC_FaceID id, FT_Library library, FT_Pointer, FT_Face* face) {
        return FT_New_Face(library, static_cast<const char*>(id), 0, face);
    }
    // FreeType's face ids are untyped pointers; ours is the font file's path.
    FTC_FaceID FaceId() const { return const_cast<char*>(path_); }
    bool Fail(const char* why) const {
        std::fprintf(stderr, "talmirex-bench: %s: %s; its peers are left out\n", path_, why);
        return false;
    }

    const char* path_;
    FT_Library library_ = nullptr;
    FTC_Manager manager_ = nullptr;
    FTC_SBitCache sbits_ = nullptr;
    FTC_ImageTypeRec type_{};
    FTC_CMapCache charmaps_ = nullptr;
    FT_Int charmapIndex_ = 0;
    FT_Face face_ = nullptr;  // owned by the manager, which never flushes its one face
    int ascent_ = 0;
    int cellWidth_ = 0;
};

bool BitSet(const FTC_SBitRec& sbit, int row, int column) {
    const FT_Byte* line = sbit.buffer + row * sbit.pitch;
    return (line[column >> 3] & (0x80 >> (column & 7))) != 0;
}

// How far the pen moves after each glyph: the font's own advance for the
// prompt; for the long line the step that keeps all 255 glyphs on the screen.
int PenStep(const CachedFace& face, const BenchText& text, int naturalAdvance) {
    if (text.bytes.size() < 2) return naturalAdvance;
    const int fitting = (ScreenWidth - text.x - face.CellWidth()) / static_cast<int>(text.bytes.size() - 1);
    return std::min(naturalAdvance, fitting);
}

// FreeType's way: each glyph's cached bitmap, its box clipped to the screen
// once, then each row's bytes, the set bits of each found by counting
// leading zeros. `store` gets each ink pixel's offset.
template <class Store>
void DrawWithFreeType(CachedFace& face, const TextString& text, int x, int y, int step, Store&& store) {
    const int baseline = y + face.Ascent();
    int pen = x;
    for (const std::uint8_t character : text) {
        const FTC_SBit sbit = face.Bitmap(character);
        if (sbit != nullptr && sbit->buffer != nullptr) {
            const int left = pen + sbit->left;
            const int top = baseline - sbit->top;
            const int firstColumn = std::max(0, -left);
            const int endColumn = std::min<int>(sbit->width, ScreenWidth - left);
            const int firstRow = std::max(0, -top);
            const int endRow = std::min<int>(sbit->height, ScreenHeight - top);
            for (int row = firstRow; row < endRow; ++row) {
                const FT_Byte* line = sbit->buffer + row * sbit->pitch;
                const std::uint32_t rowStart = static_cast<std::uint32_t>((top + row) * ScreenWidth + left);
                for (int byte = firstColumn / 8; byte * 8 < endColumn; ++byte) {
                    unsigned bits = line[byte];
                    while (bits != 0) {
                        const int bit = std::countl_zero(static_cast<std::uint8_t>(bits));
                        bits &= ~(0x80u >> bit);
                        const int column = byte * 8 + bit;
                        if (column >= firstColumn && column < endColumn) store(rowStart + static_cast<std::uint32_t>(column));
                    }
                }
            }
        }
        pen += step;
    }
}

// The same shapes as glyph codes: the glyph's bitmap placed in a cell whose
// row 1 is the line's top (row r lands on y - 1 + r), runs column by column.
struct EncodedFont {
    std::array<std::string, 256> codes;
};

std::string EncodeRuns(const FTC_SBitRec* sbit, int topRow, int columns) {
    const int rows = (sbit != nullptr && sbit->buffer != nullptr) ? sbit->height : 0;
    if (rows == 0 || sbit->width == 0) return "AAA0a";  // one blank pixel
    std::string code;
    code += static_cast<char>('A' + columns - 1);
    code += static_cast<char>('A' + topRow);
    code += static_cast<char>('A' + topRow + rows - 1);
    const auto inkAt = [sbit](int column, int row) {
        const int bitmapColumn = column - sbit->left;
        return bitmapColumn >= 0 && bitmapColumn < sbit->width && BitSet(*sbit, row, bitmapColumn);
    };
    bool ink = inkAt(0, 0);
    code += ink ? '1' : '0';
    int length = 0;
    const auto endRun = [&] {
        while (length > 159) {  // the longest run character, then an empty run to keep the state
            code += static_cast<char>(0x60 + 159);
            code += static_cast<char>(0x60);
            length -= 159;
        }
        code += static_cast<char>(0x60 + length);
        length = 0;
        ink = !ink;
    };
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            if (inkAt(column, row) != ink) endRun();
            ++length;
        }
    }
    if (ink) endRun();  // trailing blank cells need no run
    if (code.size() == GlyphCode::HeaderLength) code += 'a';
    return code;
}

EncodedFont EncodeFont(CachedFace& face) {
    EncodedFont font;
    for (int character = 0; character < 256; ++character) {
        if (!face.HasGlyph(static_cast<std::uint8_t>(character))) {
            font.codes[static_cast<std::size_t>(character)] = "AAA0a";  // one blank pixel
            continue;
        }
        const FTC_SBit sbit = face.Bitmap(static_cast<std::uint8_t>(character));
        const int columns = sbit == nullptr ? 1 : std::max<int>({1, sbit->xadvance, sbit->left + sbit->width});
        const int topRow = sbit == nullptr ? 0 : face.Ascent() - sbit->top + 1;
        font.codes[static_cast<std::size_t>(character)] = EncodeRuns(sbit, std::max(0, topRow), columns);
    }
    return font;
}

// The straightforward walk, the drawing core's own (WalkGlyph): a blank run
// moves the cursor in one step; an ink run visits its cells one by one, each
// tested against the screen and stored inline.
template <class Store>
void WalkRuns(const EncodedFont& font, const TextString& text, int x, int y, int step, Store&& store) {
    int pen = x;
    for (const std::uint8_t character : text) {
        const GlyphCode glyph(font.codes[character]);
        const int topY = y - 1 + glyph.TopRow();
        detail::WalkGlyph(glyph, [&](int column, int row) {
            const int screenX = pen + column;
            const int screenY = topY + row;
            if (static_cast<unsigned>(screenX) < ScreenWidth && static_cast<unsigned>(screenY) < ScreenHeight) {
                store(static_cast<std::uint32_t>(screenY * ScreenWidth + screenX));
            }
        });
        pen += step;
    }
}

// One font and one text, ready to draw.
struct PeerCase {
    std::shared_ptr<CachedFace> face;
    std::shared_ptr<const EncodedFont> encoded;
    TextString text;
    int x = 0;
    int y = 0;
    int step = 0;
    InkOffsets ink;
};

void RegisterCase(int rows, const BenchText& text, const std::shared_ptr<PeerCase>& peer) {
    const std::string suffix = "/" + std::to_string(rows) + "/" + text.name;
    benchmark::RegisterBenchmark(("Floor/Spleen" + suffix).c_str(), [peer](benchmark::State& state) {
        std::uint8_t* pixels = PeerFramebuffer();
        MeasureAlone(state, peer->ink.size(), [&](int) { ReplayInk(pixels, peer->ink, InkColour); });
    });
    benchmark::RegisterBenchmark(("FreeType" + suffix).c_str(), [peer](benchmark::State& state) {
        std::uint8_t* pixels = PeerFramebuffer();
        MeasureAgainst(
            state, peer->ink.size(), peer->ink.size(), "x_floor",
            [&](int) { DrawWithFreeType(*peer->face, peer->text, peer->x, peer->y, peer->step, [pixels](std::uint32_t at) { pixels[at] = InkColour; }); },
            [&](int) { ReplayInk(pixels, peer->ink, InkColour); });
    });
    benchmark::RegisterBenchmark(("RunLengthWalk" + suffix).c_str(), [peer](benchmark::State& state) {
        std::uint8_t* pixels = PeerFramebuffer();
        MeasureAgainst(
            state, peer->ink.size(), peer->ink.size(), "x_floor",
            [&](int) { WalkRuns(*peer->encoded, peer->text, peer->x, peer->y, peer->step, [pixels](std::uint32_t at) { pixels[at] = InkColour; }); },
            [&](int) { ReplayInk(pixels, peer->ink, InkColour); });
    });
}

}  // namespace

void RegisterSpleenPeers() {
    for (const SpleenFile& file : SpleenFiles) {
        auto face = std::make_shared<CachedFace>(file.path);
        if (!face->Open()) continue;
        auto encoded = std::make_shared<const EncodedFont>(EncodeFont(*face));
        const FTC_SBit sample = face->Bitmap('n');
        const int naturalAdvance = sample != nullptr ? sample->xadvance : face->CellWidth();
        for (const BenchText& text : BenchTexts()) {
            auto peer = std::make_shared<PeerCase>();
            peer->face = face;
            peer->encoded = encoded;
            peer->text = TextString(text.bytes);
            peer->x = text.x;
            peer->y = text.y;
            peer->step = PenStep(*face, text, naturalAdvance);
            DrawWithFreeType(*face, peer->text, peer->x, peer->y, peer->step, [&](std::uint32_t at) { peer->ink.push_back(at); });
            // Both peers must draw the very same pixels.
            InkOffsets walked;
            WalkRuns(*encoded, peer->text, peer->x, peer->y, peer->step, [&](std::uint32_t at) { walked.push_back(at); });
            InkOffsets drawn = peer->ink;
            std::sort(drawn.begin(), drawn.end());
            std::sort(walked.begin(), walked.end());
            if (drawn != walked || drawn.empty()) {
                std::fprintf(stderr, "talmirex-bench: %s: the glyph codes do not draw FreeType's pixels; its peers are left out\n",
                             file.path);
                continue;
            }
            RegisterCase(file.rows, text, peer);
        }
    }
}

}  // namespace talmirex::bench
