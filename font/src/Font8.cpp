// The 8-row font: 81 glyphs, rows 1 to 9, baseline on row 8.

#include "talmirex/font/Fonts.h"
#include "talmirex/font/DeriveTextPrograms.h"
#include "talmirex/font/InkOffsets.h"

#include <array>

namespace talmirex {

namespace {
constexpr std::array<GlyphEntry, 81> Font8Entries{{
    {0x61, "DDI1abdaabbaabaae"},  // "a"
    {0x62, "EBI1iaadabadabbcacda"},  // "b"
    {0x63, "DDI0adaadbdcbb"},  // "c"
    {0x64, "EBI0cdcbcabadbaadi"},  // "d"
    {0x65, "EDI0adaaababaabbaabaabaaa"},  // "e"
    {0x66, "CBI0baeiaae"},  // "f"
    {0x67, "ECI0bbabaabcaabaaaaabaafaa"},  // "g"
    {0x68, "EBI1iabcabagadace"},  // "h"
    {0x69, "ABI1aaf"},  // "i"
    {0x6A, "BBI0gbaf"},  // "j"
    {0x6B, "EBI1icabaccdbacfb"},  // "k"
    {0x6C, "ABI1h"},  // "l"
    {0x6D, "GDI1geadheafe"},  // "m"
    {0x6E, "EDI1gdbeadaae"},  // "n"
    {0x6F, "EDI0adaadbdbcbada"},  // "o"
    {0x70, "EDI1gcaaacaaabacbc"},  // "p"
    {0x71, "EDI0abcababacaaacaaf"},  // "q"
    {0x72, "DDI1geaebd"},  // "r"
    {0x73, "DDI0abacababababbba"},  // "s"
    {0x74, "CBI0baehbada"},  // "t"
    {0x75, "EDI1eaadaebdg"},  // "u"
    {0x76, "EDI1cfbebcbacc"},  // "v"
    {0x77, "GDI1debegdcdaadb"},  // "w"
    {0x78, "EDI1bbgcbbgcb"},  // "x"
    {0x79, "EDI1cbabdcbdabcc"},  // "y"
    {0x7A, "DDI1accagbcca"},  // "z"
    {0x41, "FBI0ceadbcaadabaeccace"},  // "A"
    {0x42, "FBI1icabbbbbbbbbfbaec"},  // "B"
    {0x43, "FBI0bdcadaaafbfceaeba"},  // "C"
    {0x44, "FBI1iecfceaabcbcda"},  // "D"
    {0x45, "EBI1ibacbbaccaabcfa"},  // "E"
    {0x46, "EBI1ibadabadbaadag"},  // "F"
    {0x47, "FBI0bdcadaaafbfbcabcada"},  // "G"
    {0x48, "FBI1ibbbacagadabaci"},  // "H"
    {0x49, "BBI1ig"},  // "I"
    {0x4A, "CBI0fcfha"},  // "J"
    {0x4B, "FBI1hcbecdebbbeeb"},  // "K"
    {0x4C, "EBI1jeagagafb"},  // "L"
    {0x4D, "HBI1jeaacfdddccdbei"},  // "M"
    {0x4E, "FBI1kdaacfdbacl"},  // "N"
    {0x4F, "GBI0cdbbccfbfbfaabcbcda"},  // "O"
    {0x50, "FBI1icabbcacabbcabadce"},  // "P"
    {0x51, "GBI0bdcadaaacabbdaabdcaadbbf"},  // "Q"
    {0x52, "FBI1icabbcacabbcabcbdac"},  // "R"
    {0x53, "FBI0acabaabacbbbbbbbbcbabaaabca"},  // "S"
    {0x54, "FBI1bfagifbgbf"},  // "T"
    {0x55, "FBI1fbaebgagbehb"},  // "U"
    {0x56, "FBI1ecadbgbfcdbaec"},  // "V"
    {0x57, "IBI1ehbfcdcafgcecdbbdd"},  // "W"
    {0x58, "FBI1aeeadbcfbcjdb"},  // "X"
    {0x59, "FBI1ceaacbacecbebdbf"},  // "Y"
    {0x5A, "FBI1bdccebcaecdccfa"},  // "Z"
    {0x30, "EBI0afabdcfcdbafa"},  // "0"
    {0x31, "BBI1agh"},  // "1"
    {0x32, "EBI0abccdaabcbabbbbaacbb"},  // "2"
    {0x33, "EBI1afbcaacbacbacbcbca"},  // "3"
    {0x34, "EBI0dbddcbbabiaabab"},  // "4"
    {0x35, "EBI1eacbacbbacbbacbcca"},  // "5"
    {0x36, "EBI0bebcbcaadbaadbbda"},  // "6"
    {0x37, "EBI1bfaceabcddcf"},  // "7"
    {0x38, "EBI0acabaabbbbcabbbbbaacaba"},  // "8"
    {0x39, "EBI0accbcabbcabbcaaabeb"},  // "9"
    {0x2E, "BHI1d"},  // "."
    {0x2C, "BHJ0ae"},  // ","
    {0x3A, "BDI1bbdbb"},  // ":"
    {0x3B, "BDJ1bcdbba"},  // ";"
    {0x21, "BBI1eaceb"},  // "!"
    {0x3F, "DBI1bfabbacbabbabe"},  // "?"
    {0x28, "CBJ0bigah"},  // "("
    {0x29, "CBJ0hagib"},  // ")"
    {0x3C, "FDI0bbdbdaaababababaaada"},  // "<"
    {0x3E, "FDI1adaaabababacaaacbdbb"},  // ">"
    {0x2B, "GCI0cafafacgcafafac"},  // "+"
    {0x2D, "CFF1c"},  // "-"
    {0x3D, "FEG1aabababababaa"},  // "="
    {0x2A, "EBE0aadecbaab"},  // (asterisk)
    {0x2F, "CBJ0fcbdcbg"},  // "/"
    {0x26, "HBI0dcbaaacbacbbaiadcbabcabbcad"},  // "&"
    {0x22, "ABD1c"},  // (double quote)
    {0x20, "FEI0a"},  // (space)
    {0x40, "GCI0bccacaaababbaaaaabcaaaaabadb"},  // "@"
}};
}  // namespace

static_assert(GlyphTable::EntriesAreUnique(Font8Entries));
constexpr GlyphTable Font8Table = GlyphTable::FromEntries(Font8Entries);
static_assert(Font8Table.AllWellFormed());

const GlyphTable Font8 = Font8Table;
// Every glyph's ink as offsets in a framebuffer, derived from the table when the program is built.
namespace detail {
const InkOffsetsView Font8InkOffsets = InkOffsetsFor<Font8Table>.View();
// And its text walk as straight-line stores per glyph, one function per colour source.
const TextPrograms Font8Programs = TextProgramsFor<Font8Table>();
}  // namespace detail

}  // namespace talmirex
