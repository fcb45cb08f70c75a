/*
 * label-pbm: a UTF-8 label, wrapped and centred in a block 120 pixels wide
 * with the 16-row extended font, written as a binary PBM file. C99, through
 * talmirex/talmirex.h alone.
 *
 *   label-pbm OUTPUT.pbm [TEXT]
 *
 * Exit codes: 0 written, 1 a call of the library or the file failed (the
 * reason on standard error), 2 a usage error.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "talmirex/talmirex.h"

enum { BlockWidth = 120, Border = 2 };

static int Fail(const char* what, int status) {
    fprintf(stderr, "label-pbm: %s: %s\n", what, talmirex_status_text(status));
    return 1;
}

static int WritePbm(const char* path, const unsigned char* rows, int width, int height, int stride) {
    FILE* file = fopen(path, "wb");
    int written;
    if (file == NULL) {
        perror(path);
        return 1;
    }
    written = fprintf(file, "P4\n%d %d\n", width, height) > 0 &&
              fwrite(rows, (size_t)stride, (size_t)height, file) == (size_t)height;
    if (fclose(file) != 0 || !written) {
        perror(path);
        return 1;
    }
    return 0;
}

/* Lays the label's bytes out, draws them onto a 1-bit surface the size of
 * the block and its border, and writes it. */
static int DrawLabel(const char* path, const unsigned char* bytes, size_t length) {
    const talmirex_font* font = talmirex_latin1_font_of_rows(16);
    talmirex_font_rows rows;
    talmirex_text_block block;
    talmirex_text_block_size size;
    talmirex_surface surface;
    unsigned char* pixels;
    int width, height, stride, status, result;

    if ((status = talmirex_rows_of(font, &rows)) != TALMIREX_OK) return Fail("rows", status);
    /* The top of the first line's cells on row Border. */
    if ((status = talmirex_text_block_init(&block, Border, Border + 1 - rows.first_row, BlockWidth)) != TALMIREX_OK)
        return Fail("text block", status);
    block.align = TALMIREX_ALIGN_CENTRE;
    block.max_lines = 4;
    status = talmirex_measure_text_block(font, (const char*)bytes, length, &block, &size);
    if (status != TALMIREX_OK) return Fail("measuring", status);

    width = BlockWidth + 2 * Border;
    height = (int)size.height + 2 * Border;
    stride = (width + 7) / 8;
    pixels = calloc((size_t)stride * (size_t)height, 1);
    if (pixels == NULL) {
        fprintf(stderr, "label-pbm: out of memory\n");
        return 1;
    }
    status = talmirex_bit_row_surface(&surface, pixels, width, height, stride, 15);
    if (status == TALMIREX_OK) status = talmirex_draw_text_block(font, &surface, (const char*)bytes, length, &block, 1);
    result = status == TALMIREX_OK ? WritePbm(path, pixels, width, height, stride) : Fail("drawing", status);
    free(pixels);
    return result;
}

int main(int argc, char** argv) {
    const char* text = argc > 2 ? argv[2] : "Gr\xc3\xbc\xc3\x9f" "e aus C \xe2\x80\x94 bitmap text for small displays, 8 \xc3\x97 16 = 128";
    size_t length;
    unsigned char* bytes;
    talmirex_utf8_result converted;
    int status, result;

    if (argc < 2 || argc > 3) {
        fprintf(stderr, "usage: label-pbm OUTPUT.pbm [TEXT]\n");
        return 2;
    }
    /* One font byte for every character: never more bytes than the text has. */
    length = strlen(text);
    bytes = malloc(length + 1);
    if (bytes == NULL) {
        fprintf(stderr, "label-pbm: out of memory\n");
        return 1;
    }
    status = talmirex_font_bytes_from_utf8(text, length, bytes, length, &converted);
    if (status != TALMIREX_OK) {
        free(bytes);
        return Fail("UTF-8", status);
    }
    if (converted.malformed != 0) {
        fprintf(stderr, "label-pbm: %lu malformed UTF-8 sequence(s), the first at byte %lu, drawn as '?'\n",
                (unsigned long)converted.malformed, (unsigned long)converted.first_malformed);
    }
    result = DrawLabel(argv[1], bytes, converted.written);
    free(bytes);
    return result;
}
