/*
 * Finds out whether the table directory at the start of a font file points past the end of its
 * bytes. DamageOf picks the directory layout by the first four bytes, and each layout is checked
 * in the same order: the fixed header, then the whole directory, then the tables it lists. That
 * order matters, because the helpers that read numbers and tags do no bounds check of their own.
 * Overrun gathers the tables that do not fit, so that one message can name them together.
 */
#include "FontFileDamage.h"

#include <algorithm>
#include <array>

namespace talmirex::fontfile {

namespace {

// The caller makes sure that bytes at to at + 3 exist.
std::uint32_t BigEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) | (std::uint32_t{bytes[at + 2]} << 8) |
           std::uint32_t{bytes[at + 3]};
}
std::uint32_t BigEndian16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 8) | std::uint32_t{bytes[at + 1]};
}
std::uint32_t LittleEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return (std::uint32_t{bytes[at + 3]} << 24) | (std::uint32_t{bytes[at + 2]} << 16) | (std::uint32_t{bytes[at + 1]} << 8) |
           std::uint32_t{bytes[at]};
}

bool StartsWith(std::span<const std::uint8_t> bytes, std::array<std::uint8_t, 4> signature) {
    return bytes.size() >= 4 && bytes[0] == signature[0] && bytes[1] == signature[1] && bytes[2] == signature[2] &&
           bytes[3] == signature[3];
}

std::string CutShort(std::size_t size, const std::string& what) {
    return "is damaged or cut short: it has " + std::to_string(size) + " bytes, but " + what;
}

// The tables that reach past the file's end, and where the furthest ends.
class Overrun {
public:
    explicit Overrun(std::size_t size) : size_(size) {}

    void Add(const std::string& table, std::uint64_t tableEnd) {
        // A table that ends exactly at the file's size still fits. With 100 bytes and tables
        // ending at 100, 120 and 150, the last two are listed and the message says byte 150.
        if (tableEnd <= size_) return;
        tables_ += (tables_.empty() ? "" : ", ") + table;
        end_ = std::max(end_, tableEnd);
    }

    std::optional<std::string> Described() const {
        if (tables_.empty()) return std::nullopt;
        return CutShort(size_, "its tables reach byte " + std::to_string(end_) + " (past the end: " + tables_ + ")");
    }

private:
    std::size_t size_;
    std::string tables_;
    std::uint64_t end_ = 0;
};


std::optional<std::string> DirectoryPastTheEnd(std::size_t size, std::uint64_t tables, std::uint64_t directoryEnd) {
    if (directoryEnd <= size) return std::nullopt;
    return CutShort(size, "its directory of " + std::to_string(tables) + " tables takes " +
                              std::to_string(directoryEnd) + " bytes");
}


// A table's tag as text: "EBLC", "BDF" (without its padding); a byte that
// is not printable ASCII is shown as "?".
std::string TagName(std::span<const std::uint8_t> bytes, std::size_t at) {
    std::string tag;
    for (std::size_t i = at; i < at + 4; ++i) tag += bytes[i] >= 0x20 && bytes[i] < 0x7F ? static_cast<char>(bytes[i]) : '?';
    while (!tag.empty() && tag.back() == ' ') tag.pop_back();
    return tag;
}

// OpenType and TrueType: a 12-byte header with the number of tables, then
// 16 bytes a table: tag, checksum, offset, length, big-endian.
std::optional<std::string> SfntDamage(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 12) return CutShort(bytes.size(), "an OpenType header takes 12 bytes");
    const std::uint64_t tables = BigEndian16(bytes, 4);
    // Ten tables, for example, need 12 + 160 = 172 bytes.
    const std::uint64_t directoryEnd = 12 + 16 * tables;
    if (auto damage = DirectoryPastTheEnd(bytes.size(), tables, directoryEnd)) return damage;
    Overrun overrun(bytes.size());
    for (std::size_t entry = 12; entry < directoryEnd; entry += 16) {
        // The offset is widened before the length is added: in 32 bits, 0xFFFFFFF0 + 0x20 would
        // wrap to 0x10 and the table would seem to fit.
        overrun.Add(TagName(bytes, entry), std::uint64_t{BigEndian32(bytes, entry + 8)} + BigEndian32(bytes, entry + 12));
    }
    return overrun.Described();
}

std::string PcfTableName(std::uint32_t type) {
    static constexpr std::array<const char*, 9> Names{"properties", "accelerators", "metrics", "bitmaps", "ink metrics",
                                                      "encodings", "scalable widths", "glyph names",
                                                      "BDF accelerators"};
    // A known type has exactly one bit set, and the bit's position is the index of its name: type
    // 8 is bit 3, "bitmaps". Zero, a combination of bits or a higher bit falls through to the
    // number.
    for (std::size_t bit = 0; bit < Names.size(); ++bit) {
        if (type == (1u << bit)) return Names[bit];
    }
    return "type " + std::to_string(type);
}

// PCF: "\1fcp", the number of tables, then 16 bytes a table: type, format,
// size, offset, little-endian.
std::optional<std::string> PcfDamage(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 8) return CutShort(bytes.size(), "a PCF header takes 8 bytes");
    const std::uint64_t tables = LittleEndian32(bytes, 4);
    // The count comes from the file and may be any 32-bit value, so the product is taken in 64
    // bits. In 32 bits, 0x10000000 tables times 16 would be 0, and the loop's bounds would no
    // longer be covered by the check below.
    const std::uint64_t directoryEnd = 8 + 16 * tables;
    if (auto damage = DirectoryPastTheEnd(bytes.size(), tables, directoryEnd)) return damage;
    Overrun overrun(bytes.size());
    for (std::size_t entry = 8; entry < directoryEnd; entry += 16) {
        overrun.Add(PcfTableName(LittleEndian32(bytes, entry)),
                    std::uint64_t{LittleEndian32(bytes, entry + 12)} + LittleEndian32(bytes, entry + 8));
    }
    return overrun.Described();
}

}  // namespace

std::optional<std::string> DamageOf(std::span<const std::uint8_t> bytes) {
    if (StartsWith(bytes, {0x00, 0x01, 0x00, 0x00}) || StartsWith(bytes, {'O', 'T', 'T', 'O'}) ||
        StartsWith(bytes, {'t', 'r', 'u', 'e'})) {
        return SfntDamage(bytes);
    }
    if (StartsWith(bytes, {0x01, 'f', 'c', 'p'})) return PcfDamage(bytes);
    // An unrecognised signature, or fewer than four bytes, gives no finding; it does not mean that
    // the file is whole.
    return std::nullopt;
}

}  // namespace talmirex::fontfile
