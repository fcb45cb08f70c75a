#pragma once
// Glyph picture files and their encoding into GlyphCodes.
//
// A picture file holds one font, a block per table entry:
//
//   ; comment lines start with ";" (only between blocks)
//   glyph <byte, two hex digits> <columns>x<top row>-<bottom row> <a word naming the character, ignored>
//   <one line per cell row, top to bottom: exactly <columns> characters, "#" ink, "." blank>
//
//   default <byte>            the byte's entry is the default code "FDH0a"
//   same <byte> as <byte>     the byte's entry is the very code of an earlier glyph
//
// Blank lines separate blocks. A picture is encoded as its header (width
// character 'A' + columns - 1, top 'A' + top, bottom 'A' + bottom, start state
// '1' if the first cell of column 0 is ink, else '0') and then its maximal
// runs of one state, walked column by column, each column from the top row
// down: the runs cover the cell exactly. A run character is 60h + length, so
// a run is 1 to 159 pixels; a longer stretch is split, 159 pixels at a time,
// by a run of no pixels (60h), which the decoder reads and which flips the
// state back. A glyph without ink is encoded as the fonts' own blank glyphs
// are: start state '0' and one blank pixel.
//
// The file is UTF-8 text (a byte-order mark at its start is skipped); blanks
// are spaces, tabs, form feeds, vertical tabs and carriage returns, and a
// line of blanks only is a blank line. A file without any entry is an error.

#include "talmirex/RequiresCxx20.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "talmirex/base/DefaultGlyphCode.h"

namespace talmirex::glyphsource {

// Everything that can go wrong reading or encoding pictures; the message
// names the file, the line and the glyph.
class GlyphSourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct GlyphPicture {
    std::uint8_t character = 0;
    int columns = 0;
    int topRow = 0;
    int bottomRow = 0;
    std::vector<std::string> rows;  // top to bottom, '#' ink, '.' blank
    std::string where;              // "file:line", for messages

    int RowCount() const { return bottomRow - topRow + 1; }
    bool Ink(int column, int row) const { return rows[static_cast<std::size_t>(row - topRow)][static_cast<std::size_t>(column)] == '#'; }
};

enum class EntryKind { Picture, Default, Same };

struct FontEntry {
    std::uint8_t character = 0;
    std::string code;             // the GlyphCode's bytes
    EntryKind kind = EntryKind::Picture;
    std::uint8_t sameAs = 0;      // for EntryKind::Same: the glyph whose code it shares
};

// The default code of every byte without an entry.
inline constexpr std::string_view DefaultCode = DefaultGlyphCodeText;

// How messages name a glyph: byte and, where printable, the character.
std::string GlyphName(std::uint8_t character);

// The GlyphCode of one picture; throws GlyphSourceError for a code longer
// than 255 characters.
std::string EncodePicture(const GlyphPicture& picture);

// Parses a whole picture file's text and encodes every entry, in file order.
// `fileName` only names the file in messages.
std::vector<FontEntry> EncodeFont(std::string_view text, const std::string& fileName);

// Reads and encodes a picture file; a directory is an error.
std::vector<FontEntry> EncodeFontFile(const std::string& path);

// The text of a picture file holding `pictures` in their order, after the
// comment lines `comments` (each written after "; ") and the format's
// description. Encoding that text gives back the pictures' codes.
std::string WritePictureFile(const std::vector<GlyphPicture>& pictures, const std::vector<std::string>& comments);

struct TableSourceOptions {
    std::string tableName;    // e.g. "Font12": the table is `const GlyphTable Font12`
    std::string sourceFile;   // the picture file as named in the header comment
    std::vector<std::string> regenerate;  // the words of the command that regenerates the file
    // The font library's own tables carry their derived form (its internal
    // TableWithForm.h); a table for a program of its own needs only the
    // installed headers.
    bool derivedForm = false;
};

// The C++ source of a glyph table in the form of the hand-written 8-row font.
std::string WriteTableSource(const std::vector<FontEntry>& entries, const TableSourceOptions& options);

// A C++ header that holds the entries alone, as the constant array
// `talmirex::detail::<tableName>`, for a table the font library assembles
// from several such arrays (an extended font: its font's entries and more).
std::string WriteEntriesHeader(const std::vector<FontEntry>& entries, const TableSourceOptions& options);

// A GlyphCode as C++ string literal(s): printable bytes as themselves, the
// rest as \x escapes; after an escape that a hex digit follows, the literal is
// closed and reopened so the two cannot merge.
std::string CppLiteral(std::string_view bytes);

}  // namespace talmirex::glyphsource
