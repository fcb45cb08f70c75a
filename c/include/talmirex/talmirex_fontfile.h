/*
 * talmirex_fontfile.h: any bitmap font file (BDF, PCF, bitmap-only OpenType,
 * read through FreeType) as a font to draw with talmirex.h's calls. A
 * library of its own (talmirex::c-fontfile, pkg-config talmirex-c-fontfile),
 * since it needs FreeType and the rest does not.
 *
 *   talmirex_loaded_font* loaded = NULL;
 *   char message[256];
 *   if (talmirex_load_font_file("ter-u16n.bdf", 0, &loaded, message, sizeof message) != TALMIREX_OK) {
 *       fprintf(stderr, "%s\n", message);
 *       return 1;
 *   }
 *   const talmirex_font* font = NULL;
 *   talmirex_loaded_font_table(loaded, &font);
 *   talmirex_draw_text(font, &surface, "Hello", 5, 10, 20, 15, 0);
 *   talmirex_free_loaded_font(loaded);
 *
 * Bytes 20h to FFh get the file's glyphs for the characters they stand for;
 * bytes the file lacks draw the default glyph. With spacing 0 every ink
 * pixel lands where the file's advances and offsets put it.
 */
#ifndef TALMIREX_TALMIREX_FONTFILE_H
#define TALMIREX_TALMIREX_FONTFILE_H

#include <stddef.h>

#include "talmirex/talmirex.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A font read from a file: its glyph table and the codes it views. */
typedef struct talmirex_loaded_font talmirex_loaded_font;

/* Reads the font file at `path` (a regular file of at most 32 MiB, packed or
 * unpacked) into a new font in *loaded. `pixel_size` picks the strike of a
 * file with several; 0 takes a file's only one. On failure, *loaded is
 * untouched and the reason, naming the file and, where it is about one
 * glyph, the glyph, goes into `message` (of `message_size` bytes, cut to
 * fit and ended by 00h; NULL when message_size is 0):
 * TALMIREX_ERROR_FONT_FILE, or TALMIREX_ERROR_NO_MEMORY. */
int talmirex_load_font_file(const char* path, int pixel_size, talmirex_loaded_font** loaded, char* message,
                            size_t message_size);

/* The same for a font file's `length` bytes in memory; `name` names it in
 * messages. */
int talmirex_load_font_bytes(const unsigned char* bytes, size_t length, const char* name, int pixel_size,
                             talmirex_loaded_font** loaded, char* message, size_t message_size);

/* The font to draw and measure with; valid until the loaded font is freed. */
int talmirex_loaded_font_table(const talmirex_loaded_font* loaded, const talmirex_font** font);

/* The pixel size of the strike read, and the font row its baseline lies on. */
int talmirex_loaded_font_sizes(const talmirex_loaded_font* loaded, int* pixel_size, int* baseline_row);

/* Frees the font; NULL is nothing to free. */
int talmirex_free_loaded_font(talmirex_loaded_font* loaded);

#ifdef __cplusplus
}
#endif

#endif
