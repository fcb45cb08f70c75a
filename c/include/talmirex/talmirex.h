/*
 * talmirex.h: the talmirex fonts from C (C99, and from any language that
 * calls C).
 *
 * The calls draw with the same drawing core as the C++ library
 * (talmirex::DrawTextWith), so the pixels are the ones a C++ program gets.
 *
 * Every call returns a status: TALMIREX_OK (0) on success, else one of the
 * TALMIREX_ERROR_* codes, which talmirex_status_text() puts into words. A
 * call that fails writes no pixel and leaves its outputs as they were,
 * unless its description says otherwise.
 *
 * Nothing is written outside a surface and nothing is read past a length
 * given: a text is `length` bytes from `text` (00h is an ordinary byte), a
 * buffer holds `capacity` elements. The calls keep no state, allocate no
 * memory and may be made from many threads at once, each on a surface of
 * its own.
 *
 *   uint8_t pixels[64 * 24] = {0};
 *   talmirex_surface surface;
 *   talmirex_indexed_surface(&surface, pixels, 64, 24, 64, 15);
 *   int status = talmirex_draw_text(talmirex_font_of_rows(16), &surface, "Hello", 5, 2, 4, 15, 1);
 *   if (status != TALMIREX_OK) fprintf(stderr, "%s\n", talmirex_status_text(status));
 */
#ifndef TALMIREX_TALMIREX_H
#define TALMIREX_TALMIREX_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Statuses ---------------------------------------------------------- */

enum {
    TALMIREX_OK = 0,
    TALMIREX_ERROR_NULL_POINTER = 1,      /* a pointer that must not be null was */
    TALMIREX_ERROR_BAD_SIZE = 2,          /* a width or height below 0 */
    TALMIREX_ERROR_STRIDE_TOO_SMALL = 3,  /* |stride| below the bytes of one row (page) */
    TALMIREX_ERROR_BAD_SURFACE_KIND = 4,  /* not one of TALMIREX_SURFACE_* */
    TALMIREX_ERROR_BAD_FONT = 5,          /* not a font of this library, or rows not 8, 12, 16 or 24 */
    TALMIREX_ERROR_OUT_OF_RANGE = 6,      /* a position, spacing, colour code, mask or option outside its range */
    TALMIREX_ERROR_TEXT_TOO_LONG = 7,     /* a text to draw or measure of more than 255 bytes */
    TALMIREX_ERROR_BUFFER_TOO_SMALL = 8,  /* the caller's buffer holds less than the whole result */
    TALMIREX_ERROR_BAD_GLYPH_CODE = 9,    /* a glyph table refused; the problem says where and why */
    TALMIREX_ERROR_FONT_FILE = 10,        /* a font file could not be read (talmirex_fontfile.h) */
    TALMIREX_ERROR_NO_MEMORY = 11         /* memory ran out (talmirex_fontfile.h) */
};

/* A sentence for a status; "unknown status" for a code not listed above. */
const char* talmirex_status_text(int status);

/* The library's version, as "MAJOR.MINOR.PATCH". */
const char* talmirex_version(void);

/* ---- Fonts ------------------------------------------------------------- */

/* A glyph table: one of the library's fonts, one checked at run time
 * (talmirex_check_glyph_table) or one read from a font file. */
typedef struct talmirex_font talmirex_font;

/* The font of this many rows (8, 12, 16 or 24), or NULL. Its glyphs: letters,
 * digits, the space and seventeen marks; every other byte draws the default
 * glyph. */
const talmirex_font* talmirex_font_of_rows(int rows);

/* The extended font of this many rows (8, 12, 16 or 24), or NULL: every
 * glyph of the font above and one for every printable byte of Windows-1252
 * (80h to 9Fh) and ISO 8859-1 (A0h to FFh). talmirex_font_bytes_from_utf8
 * turns UTF-8 text into its bytes. */
const talmirex_font* talmirex_latin1_font_of_rows(int rows);

/* ---- Surfaces ---------------------------------------------------------- */

/* How the pixels are stored. */
enum {
    TALMIREX_SURFACE_INDEXED = 1,         /* a byte per pixel: colour AND mask */
    TALMIREX_SURFACE_BIT_ROWS = 2,        /* rows of packed bits, leftmost pixel in the top bit (as PBM) */
    TALMIREX_SURFACE_BIT_PAGES = 3,       /* pages of 8 rows, a byte per column, top row in bit 0 */
    TALMIREX_SURFACE_RGB565 = 4,          /* 16-bit 5-6-5 pixels in the machine's byte order */
    TALMIREX_SURFACE_RGB565_SWAPPED = 5,  /* the same with the two bytes swapped */
    TALMIREX_SURFACE_RGBA8888 = 6         /* red, green, blue, alpha bytes */
};

/* Half-open: columns left .. right - 1, rows top .. bottom - 1. */
typedef struct talmirex_rect {
    int left;
    int top;
    int right;
    int bottom;
} talmirex_rect;

typedef struct talmirex_rgba {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
    uint8_t alpha;
} talmirex_rgba;

/* The two ready palettes of 16 colours: colour i of the grey ramp is the
 * grey of 6-bit intensity 4 * i; the screen's default colours are the 16 the
 * emulated screen shows when it opens. */
extern const talmirex_rgba talmirex_grey_ramp_colours[16];
extern const talmirex_rgba talmirex_screen_default_colours[16];

/* A surface: pixels in the caller's memory, described, never owned. The
 * memory must hold `height` rows (for bit pages: (height + 7) / 8 pages) of
 * `stride` bytes each, from `pixels`; a negative stride walks memory
 * backwards. Made by the talmirex_*_surface calls below, which check it;
 * every drawing call checks it again, so a surface changed by hand is never
 * drawn outside its memory.
 *
 * For the indexed and bit kinds `mask` is the colour mask (a pixel keeps
 * colour AND mask; 15 keeps the 16 colours of the screen). For the colour
 * kinds a colour number, AND `mask`, picks one of the `palette_size` colours
 * of `palette` (past them: opaque black); the palette must outlive the
 * surface. `clip` is where drawing may touch (talmirex_set_clip). */
typedef struct talmirex_surface {
    int kind;
    void* pixels;
    int width;
    int height;
    ptrdiff_t stride;
    unsigned mask;
    const talmirex_rgba* palette;
    size_t palette_size;
    talmirex_rect clip;
} talmirex_surface;

/* Each fills *surface (also when it fails, so that a later call fails the
 * same way) and returns its status: TALMIREX_ERROR_NULL_POINTER for a null
 * surface, null pixels for a surface of 1 pixel or more, or a null palette;
 * TALMIREX_ERROR_BAD_SIZE for a negative width or height;
 * TALMIREX_ERROR_STRIDE_TOO_SMALL for |stride| below one row's bytes (width
 * for indexed and bit pages, (width + 7) / 8 for bit rows, 2 * width for
 * RGB565, 4 * width for RGBA8888); TALMIREX_ERROR_OUT_OF_RANGE for a mask
 * over 255 or a palette of 0 or more than 256 colours. The clip starts as the
 * whole surface. */
int talmirex_indexed_surface(talmirex_surface* surface, uint8_t* pixels, int width, int height, int stride,
                             unsigned mask);
int talmirex_bit_row_surface(talmirex_surface* surface, uint8_t* pixels, int width, int height, int stride,
                             unsigned mask);
int talmirex_bit_page_surface(talmirex_surface* surface, uint8_t* pixels, int width, int height, int stride,
                              unsigned mask);
int talmirex_rgb565_surface(talmirex_surface* surface, void* pixels, int width, int height, int stride,
                            const talmirex_rgba* palette, size_t palette_size, unsigned mask);
int talmirex_rgb565_swapped_surface(talmirex_surface* surface, void* pixels, int width, int height, int stride,
                                    const talmirex_rgba* palette, size_t palette_size, unsigned mask);
int talmirex_rgba8888_surface(talmirex_surface* surface, void* pixels, int width, int height, int stride,
                              const talmirex_rgba* palette, size_t palette_size, unsigned mask);

/* Sets the clip to `clip` within the surface (an empty one where they do
 * not meet). The surface must be one the calls above accept. */
int talmirex_set_clip(talmirex_surface* surface, talmirex_rect clip);

/* The colour number a pixel reads back as (0 outside the clip), as the
 * read-modify-write colour codes see it. */
int talmirex_get_pixel(const talmirex_surface* surface, int x, int y, unsigned* colour);

/* ---- Drawing ----------------------------------------------------------- */

/* Draws the `length` bytes of `text` (at most 255) with column 0 of the
 * first glyph at x and font row 1 on row y, the pen moving the glyph's width
 * + 1 + `spacing` after each glyph; only pixels inside the clip are touched.
 * The colour code, as the text procedures take it:
 *   0 .. 255        a plain colour
 *   256 .. 259      the colours already there lowered or raised
 *   1000*m + s      a vertical gradient from colour s (m = 1 .. 8)
 *   anything else   no pixel
 * x, y, spacing and colour_code are 16-bit values (-32768 .. 32767; else
 * TALMIREX_ERROR_OUT_OF_RANGE); positions wrap around in 16 bits as the pen
 * moves. `text` may be NULL when `length` is 0. */
int talmirex_draw_text(const talmirex_font* font, talmirex_surface* surface, const char* text, size_t length, int x,
                       int y, int colour_code, int spacing);

/* ---- Measuring --------------------------------------------------------- */

/* The rows of a font: the top row of its highest cell, the bottom row of its
 * lowest, and the row its letters stand on. Font row r of a text drawn at y
 * lies on screen row y - 1 + r. */
typedef struct talmirex_font_rows {
    int first_row;
    int last_row;
    int baseline_row;
} talmirex_font_rows;

int talmirex_rows_of(const talmirex_font* font, talmirex_font_rows* rows);

/* How far one glyph moves the pen: its width + 1 + spacing. */
int talmirex_glyph_advance(const talmirex_font* font, unsigned char character, int spacing, int* advance);

/* How far the whole text moves the pen (may be negative). */
int talmirex_pen_advance(const talmirex_font* font, const char* text, size_t length, int spacing, int* advance);

/* The smallest rectangle holding every ink pixel of the text drawn at (x, y),
 * before any 16-bit wrap; empty (all 0) where nothing is ink. */
int talmirex_ink_box(const talmirex_font* font, const char* text, size_t length, int x, int y, int spacing,
                     talmirex_rect* box);

/* ---- Text blocks ------------------------------------------------------- */

/* A text of any length laid out in lines within a width: a line feed (or
 * CR LF) breaks a line, tabs are spaces, words fill each line greedily, a
 * word too wide for a line of its own is broken, lines past max_lines are cut
 * and the last kept ends in "...". Line k has font row 1 on row
 * y + k * (the font's cell rows + line_gap). */
enum {
    TALMIREX_ALIGN_LEFT = 0,
    TALMIREX_ALIGN_CENTRE = 1,
    TALMIREX_ALIGN_RIGHT = 2
};

/* No limit on the number of lines. */
#define TALMIREX_NO_LINE_LIMIT SIZE_MAX

typedef struct talmirex_text_block {
    int x;          /* of the block's left edge, 16-bit */
    int y;          /* the row of the first line's font row 1, 16-bit */
    int width;      /* in columns */
    int align;      /* TALMIREX_ALIGN_* */
    int spacing;    /* columns after every glyph, 16-bit */
    int line_gap;   /* blank rows between lines' cells, 16-bit */
    size_t max_lines;
} talmirex_text_block;

/* A block at (x, y) of the width: left-aligned, spacing 1, line gap 1, no
 * line limit. */
int talmirex_text_block_init(talmirex_text_block* block, int x, int y, int width);

/* One line: bytes start .. end - 1 of the text (no trailing blank, no break),
 * then "..." where elided, drawn from (x, y). */
typedef struct talmirex_text_line {
    size_t start;
    size_t end;
    int x;
    int y;
    int64_t width; /* its pen advance, "..." included */
    int elided;
} talmirex_text_line;

typedef struct talmirex_text_block_size {
    size_t lines;
    int64_t width;  /* the widest line's */
    int64_t height; /* from the top of the first line's cells to the bottom of the last's */
} talmirex_text_block_size;

/* The first `capacity` lines into `lines` (NULL when capacity is 0) and the
 * number of lines of the block into *line_count; TALMIREX_ERROR_BUFFER_TOO_SMALL
 * (with *line_count and the lines that fit written) when there are more. */
int talmirex_lay_out_text_block(const talmirex_font* font, const char* text, size_t length,
                                const talmirex_text_block* block, talmirex_text_line* lines, size_t capacity,
                                size_t* line_count);
int talmirex_measure_text_block(const talmirex_font* font, const char* text, size_t length,
                                const talmirex_text_block* block, talmirex_text_block_size* size);
int talmirex_text_block_ink_box(const talmirex_font* font, const char* text, size_t length,
                                const talmirex_text_block* block, talmirex_rect* box);
int talmirex_draw_text_block(const talmirex_font* font, talmirex_surface* surface, const char* text, size_t length,
                             const talmirex_text_block* block, int colour_code);

/* ---- UTF-8 ------------------------------------------------------------- */

/* No position: talmirex_utf8_result.first_malformed without a malformed
 * sequence. */
#define TALMIREX_NO_POSITION SIZE_MAX

typedef struct talmirex_utf8_result {
    size_t written;         /* bytes written */
    size_t read;            /* bytes of the text they stand for */
    size_t replaced;        /* written as '?', the malformed sequences among them */
    size_t malformed;       /* malformed sequences */
    size_t first_malformed; /* where the first starts, or TALMIREX_NO_POSITION */
} talmirex_utf8_result;

/* UTF-8 text to the extended fonts' bytes, one byte for every character: the
 * characters of ISO 8859-1 and Windows-1252 their bytes, a few look-alikes
 * the nearest byte, everything else and every malformed sequence '?'.
 * Writes until the text or the buffer ends; TALMIREX_ERROR_BUFFER_TOO_SMALL
 * (with *result filled) when the buffer ended first. A buffer as long as the
 * text always holds all of it. */
int talmirex_font_bytes_from_utf8(const char* utf8, size_t length, unsigned char* bytes, size_t capacity,
                                  talmirex_utf8_result* result);

/* ---- Glyph tables made at run time ------------------------------------- */

/* A glyph code for one byte: `length` bytes from `code`. */
typedef struct talmirex_glyph_entry {
    unsigned char character;
    const char* code;
    size_t length;
} talmirex_glyph_entry;

/* The baseline taken from the entries: the bottom row most of them end on. */
#define TALMIREX_BASELINE_FROM_ENTRIES (-1)

typedef struct talmirex_glyph_table_options {
    const char* default_code;  /* the glyph of bytes without an entry; NULL: the library's blank one */
    size_t default_length;
    int baseline_row;          /* 0 .. 190, or TALMIREX_BASELINE_FROM_ENTRIES */
    uint16_t* ink_form;        /* words for the table's derived form (talmirex_ink_form_words), or NULL */
    size_t ink_form_words;
} talmirex_glyph_table_options;

/* No default code of its own, the baseline from the entries, no form. */
int talmirex_glyph_table_options_init(talmirex_glyph_table_options* options);

/* What was wrong with a refused table. */
enum {
    TALMIREX_GLYPH_FAULT_NONE = 0,
    TALMIREX_GLYPH_FAULT_TOO_SHORT = 1,           /* fewer than 5 bytes */
    TALMIREX_GLYPH_FAULT_TOO_LONG = 2,            /* more than 255 bytes */
    TALMIREX_GLYPH_FAULT_WIDTH_BELOW_A = 3,       /* byte 1 below 'A' */
    TALMIREX_GLYPH_FAULT_TOP_ROW_BELOW_A = 4,     /* byte 2 below 'A' */
    TALMIREX_GLYPH_FAULT_BOTTOM_ROW_BELOW_A = 5,  /* byte 3 below 'A' */
    TALMIREX_GLYPH_FAULT_BOTTOM_ABOVE_TOP = 6,    /* byte 3 names a row above byte 2's */
    TALMIREX_GLYPH_FAULT_RUNS_PAST_CELL = 7,      /* the runs cover more than the cell */
    TALMIREX_GLYPH_FAULT_SECOND_ENTRY = 8,        /* a character given a code twice */
    TALMIREX_GLYPH_FAULT_BASELINE_OUT_OF_RANGE = 9
};

/* The first fault: which (TALMIREX_GLYPH_FAULT_*), at which byte of the code
 * (from 1), of which character (-1: the default glyph) and entry. */
typedef struct talmirex_glyph_problem {
    int fault;
    size_t position;
    int character;
    size_t entry;
} talmirex_glyph_problem;

/* Storage for a checked table, in the caller's memory. It holds a copy of
 * the entries (the array handed in may go once the table is made) but views
 * the codes, the default code and the form storage: they must stay alive
 * and unchanged, and this storage itself in place (not copied), while the
 * font is used. */
#define TALMIREX_GLYPH_TABLE_BYTES 8192
typedef struct talmirex_glyph_table {
    union {
        void* pointer;
        long double number;
        uint64_t word;
        unsigned char bytes[TALMIREX_GLYPH_TABLE_BYTES];
    } storage;
} talmirex_glyph_table;

/* Checks the entries (and the options; NULL: the defaults) and makes the
 * table in *table, its font into *font; or TALMIREX_ERROR_BAD_GLYPH_CODE with
 * the first problem in *problem (which may be NULL) and *font untouched. */
int talmirex_check_glyph_table(const talmirex_glyph_entry* entries, size_t count,
                               const talmirex_glyph_table_options* options, talmirex_glyph_table* table,
                               const talmirex_font** font, talmirex_glyph_problem* problem);

/* The words of storage the table's derived form takes (0: it is made
 * without one; its pixels are the same either way). */
int talmirex_ink_form_words(const talmirex_glyph_entry* entries, size_t count,
                            const talmirex_glyph_table_options* options, size_t* words);

/* The problem in words, as "glyph 41h ("A"), byte 3: the bottom row is above
 * the top row", into `buffer` of `size` bytes, always ended by 00h where
 * size > 0; TALMIREX_ERROR_BUFFER_TOO_SMALL when it was cut. */
int talmirex_describe_glyph_problem(const talmirex_glyph_problem* problem, char* buffer, size_t size);

#ifdef __cplusplus
}
#endif

#endif
