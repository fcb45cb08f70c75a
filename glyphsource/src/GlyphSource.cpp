// Reading glyph picture files and encoding them into GlyphCodes. The file
// format and the encoding are described in GlyphSource.h:
//
//   ; comment lines start with ";" (only between blocks); blank lines separate blocks
//   glyph <byte, two hex digits> <columns>x<top row>-<bottom row> <a word naming the character, ignored>
//   <one line per cell row, top to bottom: exactly <columns> characters, "#" ink, "." blank>
//   default <byte>            the byte's entry is the default code "FDH0a"
//   same <byte> as <byte>     the byte's entry is the very code of an earlier glyph

#include "talmirex/glyphsource/GlyphSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <sstream>

#include "talmirex/font/CodePage.h"
#include "talmirex/glyphsource/ShownText.h"

namespace talmirex::glyphsource {

namespace {

constexpr int MaxRun = 0xFF - 0x60;       // 159: the longest run one character holds
constexpr std::size_t MaxCodeLength = 255;
constexpr int MaxHeaderValue = 0xFF - 'A';  // a header character is 'A' + value, one byte

std::string Hex2(std::uint8_t byte) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    return {Digits[byte >> 4], Digits[byte & 15]};
}

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Blanks around and between words: a line of nothing else is a blank line.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string Trimmed(std::string_view line) {
    std::size_t end = line.size();
    while (end > 0 && IsBlank(line[end - 1])) --end;
    std::size_t begin = 0;
    while (begin < end && IsBlank(line[begin])) ++begin;
    return std::string(line.substr(begin, end - begin));
}

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Quoted for a message: the text itself, its unprintable bytes escaped.
// Appended in place: GCC 12 at -O3 mistakes `"\"" + string` for an
// overlapping copy (-Wrestrict).
std::string Quoted(std::string_view text) {
    std::string quoted(1, '"');
    quoted += ShownText(text);
    quoted += '"';
    return quoted;
}

std::optional<std::uint8_t> ParseByte(const std::string& word) {
    if (word.size() != 2) return std::nullopt;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + 2, value, 16);
    if (error != std::errc{} || end != word.data() + 2) return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

std::optional<int> ParseCount(std::string_view digits) {
    if (digits.empty() || digits.size() > 4) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

bool IsRowLine(const std::string& line) {
    return !line.empty() && line.find_first_not_of("#.") == std::string::npos;
}

bool StartsBlock(const std::string& line) {
    const auto words = Words(line);
    return !words.empty() && (words[0] == "glyph" || words[0] == "default" || words[0] == "same");
}

// Walks a file's lines and builds its entries.
class Parser {
public:
    Parser(std::string_view text, const std::string& fileName) : fileName_(ShownText(fileName)) {
        // A byte-order mark some editors put at the start of UTF-8 text.
        if (text.starts_with(ByteOrderMark)) text.remove_prefix(ByteOrderMark.size());
        empty_ = text.empty();
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            lines_.push_back(Trimmed(text.substr(start, end - start)));
            start = end + 1;
        }
    }

    std::vector<FontEntry> Run() {
        while (next_ < lines_.size()) {
            const std::string& line = lines_[next_];
            if (line.empty() || line[0] == ';') {
                ++next_;
                continue;
            }
            const std::size_t blockLine = next_;
            const auto words = Words(line);
            if (words[0] == "glyph") {
                ReadGlyph(words);
            } else if (words[0] == "default") {
                ReadDefault(words);
            } else if (words[0] == "same") {
                ReadSame(words);
            } else {
                Fail(next_, Quoted(line) + " is not a block: expected \"glyph\", \"default\", \"same\" or a \";\" comment");
            }
            ExpectBlockEnd(blockLine);
        }
        if (entries_.empty()) {
            throw GlyphSourceError(fileName_ + ": " +
                                   (empty_ ? "the file is empty" : "the file holds only comments and blank lines") +
                                   "; a picture file needs at least one glyph, default or same entry");
        }
        return std::move(entries_);
    }

private:
    [[noreturn]] void Fail(std::size_t lineIndex, const std::string& message) const {
        throw GlyphSourceError(Where(lineIndex) + ": " + message);
    }

    std::string Where(std::size_t lineIndex) const { return fileName_ + ":" + std::to_string(lineIndex + 1); }

    std::uint8_t Byte(const std::string& word, const char* what) const {
        const auto byte = ParseByte(word);
        if (!byte) Fail(next_, std::string(what) + " " + Quoted(word) + " is not a byte of two hex digits");
        return *byte;
    }

    void Claim(std::uint8_t character) {
        if (lineOf_[character] != 0) {
            Fail(next_, "glyph " + GlyphName(character) + " already has an entry, on line " +
                            std::to_string(lineOf_[character]));
        }
        lineOf_[character] = next_ + 1;
    }

    void ReadGlyph(const std::vector<std::string>& words) {
        if (words.size() < 3) Fail(next_, "a glyph line is \"glyph <byte> <columns>x<top>-<bottom> <name>\"");
        GlyphPicture picture;
        picture.character = Byte(words[1], "glyph byte");
        const std::string name = "glyph " + GlyphName(picture.character);
        ParseCell(words[2], name, picture);
        picture.where = Where(next_);
        Claim(picture.character);
        const std::size_t headerLine = next_++;

        const int rows = picture.RowCount();
        for (int i = 0; i < rows; ++i, ++next_) {
            const int row = picture.topRow + i;
            if (next_ >= lines_.size() || lines_[next_].empty() || lines_[next_][0] == ';' || StartsBlock(lines_[next_])) {
                Fail(next_ < lines_.size() ? next_ : headerLine,
                     name + " has " + std::to_string(i) + " rows; its cell, rows " + std::to_string(picture.topRow) +
                         " to " + std::to_string(picture.bottomRow) + ", needs " + std::to_string(rows));
            }
            const std::string& line = lines_[next_];
            CheckRowCharacters(line, name, row);
            if (line.size() != static_cast<std::size_t>(picture.columns)) {
                Fail(next_, name + ": row " + std::to_string(row) + " is " + std::to_string(line.size()) +
                                " characters long; the cell is " + std::to_string(picture.columns) +
                                " columns wide, one " + RowCharacters + " for each");
            }
            picture.rows.push_back(line);
        }
        if (next_ < lines_.size() && IsRowLine(lines_[next_])) {
            Fail(next_, name + " has more than " + std::to_string(rows) + " rows; its cell is rows " +
                            std::to_string(picture.topRow) + " to " + std::to_string(picture.bottomRow));
        }

        FontEntry entry;
        entry.character = picture.character;
        entry.code = EncodePicture(picture);
        entries_.push_back(std::move(entry));
    }

    static constexpr const char* RowCharacters = "\"#\" (ink) or \".\" (blank)";

    // Columns are counted in characters, so that a UTF-8 character a
    // designer drew with is named whole.
    void CheckRowCharacters(std::string_view line, const std::string& name, int row) const {
        std::size_t column = 0;
        for (std::string_view rest = line; !rest.empty(); ++column) {
            const std::size_t length = CharacterLength(rest);
            if (rest[0] != '#' && rest[0] != '.') {
                Fail(next_, name + ": bad character '" + ShownText(rest.substr(0, length)) + "' in column " +
                                std::to_string(column) + " of row " + std::to_string(row) + "; a row holds only " +
                                RowCharacters);
            }
            rest.remove_prefix(length);
        }
    }

    void ParseCell(const std::string& cell, const std::string& name, GlyphPicture& picture) const {
        const std::size_t cross = cell.find('x');
        const std::size_t dash = cell.find('-', cross == std::string::npos ? 0 : cross);
        const auto fail = [&](const std::string& why) {
            Fail(next_, name + ": cell " + Quoted(cell) + " " + why);
        };
        if (cross == std::string::npos || dash == std::string::npos) fail("is not <columns>x<top row>-<bottom row>");
        const std::string_view text(cell);
        const auto columns = ParseCount(text.substr(0, cross));
        const auto top = ParseCount(text.substr(cross + 1, dash - cross - 1));
        const auto bottom = ParseCount(text.substr(dash + 1));
        if (!columns || !top || !bottom) fail("is not <columns>x<top row>-<bottom row>");
        if (*columns < 1 || *columns - 1 > MaxHeaderValue) fail("must be 1 to " + std::to_string(MaxHeaderValue + 1) + " columns wide");
        if (*top > *bottom) fail("has its top row below its bottom row");
        if (*bottom > MaxHeaderValue) fail("reaches past row " + std::to_string(MaxHeaderValue));
        picture.columns = *columns;
        picture.topRow = *top;
        picture.bottomRow = *bottom;
    }

    void ReadDefault(const std::vector<std::string>& words) {
        if (words.size() != 2) Fail(next_, "a default line is \"default <byte>\"");
        FontEntry entry;
        entry.character = Byte(words[1], "default byte");
        entry.code = std::string(DefaultCode);
        entry.kind = EntryKind::Default;
        Claim(entry.character);
        entries_.push_back(std::move(entry));
        ++next_;
    }

    void ReadSame(const std::vector<std::string>& words) {
        if (words.size() != 4 || words[2] != "as") Fail(next_, "a same line is \"same <byte> as <byte>\"");
        FontEntry entry;
        entry.character = Byte(words[1], "same byte");
        entry.sameAs = Byte(words[3], "same's earlier byte");
        const FontEntry* earlier = nullptr;
        for (const FontEntry& candidate : entries_) {
            if (candidate.character == entry.sameAs) earlier = &candidate;
        }
        if (earlier == nullptr) {
            Fail(next_, "same " + GlyphName(entry.character) + " as " + GlyphName(entry.sameAs) + ": " +
                            GlyphName(entry.sameAs) + " has no entry above this line");
        }
        entry.code = earlier->code;
        entry.kind = EntryKind::Same;
        Claim(entry.character);
        entries_.push_back(std::move(entry));
        ++next_;
    }

    // A block ends at a blank line, a comment or the end of the file.
    void ExpectBlockEnd(std::size_t blockLine) const {
        if (next_ >= lines_.size() || lines_[next_].empty() || lines_[next_][0] == ';') return;
        Fail(next_, "expected a blank line after the block of line " + std::to_string(blockLine + 1) + ", found " +
                        Quoted(lines_[next_]));
    }

    std::string fileName_;  // as messages show it
    bool empty_ = false;
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
    std::vector<FontEntry> entries_;
    std::array<std::size_t, 256> lineOf_{};  // 1-based line of each byte's entry, 0 for none
};

}  // namespace

std::string GlyphName(std::uint8_t character) {
    std::string name = Hex2(character);
    switch (character) {
        case ' ': return name + " (space)";
        case '"': return name + " (double quote)";
        default: break;
    }
    if (character > ' ' && character < 0x7F) name += std::string(" \"") + static_cast<char>(character) + "\"";
    return name;
}

std::string EncodePicture(const GlyphPicture& picture) {
    const std::string name = (picture.where.empty() ? "" : picture.where + ": ") + "glyph " + GlyphName(picture.character);
    std::string code;
    code += static_cast<char>('A' + picture.columns - 1);
    code += static_cast<char>('A' + picture.topRow);
    code += static_cast<char>('A' + picture.bottomRow);
    bool anyInk = false;
    for (const std::string& row : picture.rows) anyInk = anyInk || row.find('#') != std::string::npos;
    if (!anyInk) return code + "0" + static_cast<char>(0x61);  // a blank glyph: one blank pixel, as the fonts' own
    const bool startsWithInk = picture.Ink(0, picture.topRow);
    code += startsWithInk ? '1' : '0';

    bool state = startsWithInk;
    int length = 0;
    // A stretch longer than one run holds goes on after a run of no pixels
    // (60h), which flips the state back.
    const auto endRun = [&] {
        for (; length > MaxRun; length -= MaxRun) code += {static_cast<char>(0x60 + MaxRun), static_cast<char>(0x60)};
        code += static_cast<char>(0x60 + length);
    };
    for (int column = 0; column < picture.columns; ++column) {
        for (int row = picture.topRow; row <= picture.bottomRow; ++row) {
            if (picture.Ink(column, row) != state) {
                endRun();
                state = !state;
                length = 0;
            }
            ++length;
        }
    }
    endRun();
    if (code.size() > MaxCodeLength) {
        throw GlyphSourceError(name + ": its code is " + std::to_string(code.size()) + " characters long, more than " +
                               std::to_string(MaxCodeLength) + "; it needs fewer runs");
    }
    return code;
}

std::vector<FontEntry> EncodeFont(std::string_view text, const std::string& fileName) {
    return Parser(text, fileName).Run();
}

namespace {

// The whole of a regular file (or a pipe); a directory is refused.
std::string ReadWholeFile(const std::string& path) {
    const auto fail = [&](const std::string& why) { throw GlyphSourceError(ShownText(path) + ": " + why); };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) fail(std::string("cannot be read: ") + std::strerror(errno));
    struct stat status {};
    std::string text;
    std::string error;
    if (::fstat(fd, &status) != 0) {
        error = std::string("cannot be read: ") + std::strerror(errno);
    } else if (S_ISDIR(status.st_mode)) {
        error = "is a directory, not a picture file";
    } else {
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) error = std::string("cannot be read: ") + std::strerror(errno);
            if (got <= 0) break;
            text.append(buffer, static_cast<std::size_t>(got));
        }
    }
    ::close(fd);
    if (!error.empty()) fail(error);
    return text;
}

}  // namespace

std::vector<FontEntry> EncodeFontFile(const std::string& path) { return EncodeFont(ReadWholeFile(path), path); }

namespace {

// The word a picture's header line names its character by (ignored when read).
std::string Utf8Of(char32_t codePoint) {
    std::string utf8;
    if (codePoint < 0x800) {
        utf8 += static_cast<char>(0xC0 | (codePoint >> 6));
    } else {
        utf8 += static_cast<char>(0xE0 | (codePoint >> 12));
        utf8 += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    }
    utf8 += static_cast<char>(0x80 | (codePoint & 0x3F));
    return utf8;
}

// The word naming a glyph in its header: printable ASCII as itself, the
// other printable bytes as their characters (all below U+10000).
std::string PictureWord(std::uint8_t character) {
    switch (character) {
        case ' ': return "space";
        case '"': return "quote";
        default: break;
    }
    if (character > ' ' && character < 0x7F) return std::string(1, static_cast<char>(character));
    // A printable byte past ASCII: its character in UTF-8, as the file is.
    if (character >= 0x80 && character != 0xA0 && character != 0xAD && IsPrintableByte(character)) {
        return Utf8Of(*CodePointOfByte(character));
    }
    return "byte";
}

}  // namespace

std::string WritePictureFile(const std::vector<GlyphPicture>& pictures, const std::vector<std::string>& comments) {
    std::ostringstream out;
    for (const std::string& comment : comments) out << "; " << comment << "\n";
    out << "; A block per glyph: a header line, then one line per cell row, top to bottom.\n"
        << ";   glyph <byte, two hex digits> <columns>x<top row>-<bottom row> <the character>\n"
        << ";   each row line has exactly <columns> characters: \"#\" ink, \".\" blank\n"
        << "; Lines that start with \";\" are comments; blank lines separate blocks.\n";
    for (const GlyphPicture& picture : pictures) {
        out << "\nglyph " << Hex2(picture.character) << " " << picture.columns << "x" << picture.topRow << "-"
            << picture.bottomRow << " " << PictureWord(picture.character) << "\n";
        for (const std::string& row : picture.rows) out << row << "\n";
    }
    return out.str();
}

std::string CppLiteral(std::string_view bytes) {
    const auto isHexDigit = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    };
    std::string literal = "\"";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(bytes[i]);
        if (byte == '"' || byte == '\\') {
            literal += '\\';
            literal += static_cast<char>(byte);
        } else if (byte >= 0x20 && byte < 0x7F) {
            literal += static_cast<char>(byte);
        } else {
            literal += "\\x" + Hex2(byte);
            if (i + 1 < bytes.size() && isHexDigit(bytes[i + 1])) literal += "\" \"";
        }
    }
    return literal + "\"";
}

namespace {

// A word of a shell command as a shell reads it back: as it is when plain,
// in single quotes when it holds blanks or quotes, in $'...' with escapes
// when it holds bytes that are not printable.
std::string ShellWord(const std::string& word) {
    const auto plain = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               std::string_view("_./+:=,@%-").find(c) != std::string_view::npos;
    };
    if (!word.empty() && std::all_of(word.begin(), word.end(), plain)) return word;
    const std::string shown = ShownText(word);
    std::string quoted;
    if (shown == word) {
        quoted = "'";
        for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return quoted + "'";
    }
    quoted = "$'";
    for (const char c : shown) quoted += c == '\'' ? std::string("\\'") : std::string(1, c);
    return quoted + "'";
}

// The entry's trailing comment, in the style of the hand-written table.
std::string Describe(std::uint8_t character) {
    switch (character) {
        case ' ': return "(space)";
        case '"': return "(double quote)";
        case '*': return "(asterisk)";
        case '\\': return "(backslash)";
        default: break;
    }
    if (character > ' ' && character < 0x7F) return std::string("\"") + static_cast<char>(character) + "\"";
    return "byte " + Hex2(character) + "h";
}

}  // namespace

namespace {

// The comment that opens every generated file: what made it and how to make it again.
void WriteGeneratedBanner(std::ostringstream& out, const TableSourceOptions& options) {
    // Names from outside are shown escaped, so that each stays on its line
    // of the comment.
    out << "// Generated by talmirex-glyph-encoder from " << ShownText(options.sourceFile) << ": do not edit.\n"
        << "// The build regenerates this file whenever the pictures or the encoder change;\n"
        << "// to regenerate it by hand:\n"
        << "//  ";
    for (const std::string& word : options.regenerate) out << " " << ShellWord(word);
    out << "\n"
        << "//\n";
}

// The entries as the body of a braced std::array initialiser, one a line.
void WriteEntryLines(std::ostringstream& out, const std::vector<FontEntry>& entries) {
    for (const FontEntry& entry : entries) {
        out << "    {0x" << Hex2(entry.character) << ", " << CppLiteral(entry.code) << "},  // "
            << Describe(entry.character);
        if (entry.kind == EntryKind::Same) out << ", the same code as " << Describe(entry.sameAs);
        if (entry.kind == EntryKind::Default) out << ", the default code";
        out << "\n";
    }
}

}  // namespace

std::string WriteEntriesHeader(const std::vector<FontEntry>& entries, const TableSourceOptions& options) {
    const std::string& name = options.tableName;
    std::ostringstream out;
    WriteGeneratedBanner(out, options);
    out << "// The " << entries.size() << " entries " << name << ", each encoded from its picture, for a\n"
        << "// table that the font library assembles from them.\n"
        << "\n"
        << "#pragma once\n"
        << "\n"
        << "#include \"talmirex/font/GlyphTable.h\"\n"
        << "\n"
        << "#include <array>\n"
        << "\n"
        << "namespace talmirex::detail {\n"
        << "\n"
        << "inline constexpr std::array<GlyphEntry, " << entries.size() << "> " << name << "{{\n";
    WriteEntryLines(out, entries);
    out << "}};\n"
        << "\n"
        << "}  // namespace talmirex::detail\n";
    return out.str();
}

std::string WriteTableSource(const std::vector<FontEntry>& entries, const TableSourceOptions& options) {
    const std::string& table = options.tableName;
    std::ostringstream out;
    WriteGeneratedBanner(out, options);
    out << "// The " << table << " glyph table, " << entries.size() << " entries, each encoded from its picture.\n"
        << "\n"
        << "#include \"talmirex/font/Fonts.h\"\n"
        << "\n"
        << "#include <array>\n"
        << "\n";
    if (options.derivedForm) out << "#include \"TableWithForm.h\"\n\n";
    out << "namespace talmirex {\n"
        << "\n"
        << "namespace {\n"
        << "constexpr std::array<GlyphEntry, " << entries.size() << "> " << table << "Entries{{\n";
    WriteEntryLines(out, entries);
    out << "}};\n"
        << "}  // namespace\n"
        << "\n"
        << "static_assert(GlyphTable::EntriesAreUnique(" << table << "Entries));\n"
        << "constexpr GlyphTable " << table << "Table = GlyphTable::FromEntries(" << table << "Entries);\n"
        << "static_assert(" << table << "Table.AllWellFormed());\n"
        << "\n"
        << "// Declared extern, so that other files reach it by that declaration.\n"
        << "extern const GlyphTable " << table << ";\n";
    if (options.derivedForm) {
        out << "// The table packed, with its derived form, made from it when the program is built.\n"
            << "const GlyphTable " << table << " = detail::TableWithForm<" << table << "Table>;\n";
    } else {
        out << "// The table with its codes packed into one constant array, made when the\n"
            << "// program is built: the program keeps them, not the entries above.\n"
            << "const GlyphTable " << table << " = PackedGlyphTable<" << table << "Table>;\n";
    }
    out << "\n"
        << "}  // namespace talmirex\n";
    return out.str();
}

}  // namespace talmirex::glyphsource
