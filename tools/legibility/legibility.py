#!/usr/bin/python3
"""How legible our fonts are to a machine reader: a developer's tool, run by hand.

Draws real English sentences (together they hold every letter, digit and mark
of the fonts) with each font through talmirex-render, enlarges them by whole
factors, reads them back with Tesseract OCR (English model) and prints the
character error rate (edit distance / length of the sentence) per font and
scale, and which characters were misread as what. For comparison it measures
Terminus, a well-made bitmap font of the same sizes, through the same path:
Terminus 12 for our 8- and 12-row fonts, Terminus 16 and 24 for ours.

It is not a test and no build runs it: OCR results depend on the Tesseract
version and say how a reader copes, not whether the code is right.

Needs: tesseract-ocr with its English model, Python 3 with PIL (Debian:
python3-pil), and Terminus as PCF bitmaps (Debian: xfonts-terminus).

Run, after building talmirex-render:

    /usr/bin/python3 tools/legibility/legibility.py --render BUILD/tools/talmirex-render

Options: --fonts 8,12,16,24   --scales 2,3,4   --keep DIR (keeps every image
read, ours and Terminus, to look at)   --sentence TEXT (instead of the built-in
sentences; may be given more than once).
"""

import argparse
import collections
import gzip
import os
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw, ImageFont, PcfFontFile

SENTENCES = [
    "The quick brown fox jumps over the lazy dog.",
    "Pack my box with five dozen liquor jugs!",
    "JACKDAWS LOVE MY BIG SPHINX OF QUARTZ.",
    "Sphinx of black quartz, judge my vow: 1234567890.",
    "Is 7 + 8 = 15? Yes (and 9 - 4 < 6 > 2).",
    'Fish & chips cost 3/4 of a pound; "Wow*", she said.',
]

# The spacing each font gets on the sample screen.
SPACING = {8: 1, 12: 2, 16: 3, 24: 4}
TERMINUS_DIR = "/usr/share/fonts/X11/misc"
TERMINUS_SIZE = {8: 12, 12: 12, 16: 16, 24: 24}
BORDER = 12  # blank pixels around each line, before enlarging


def edit_operations(reference, read):
    """Levenshtein distance and the aligned (expected, read) pairs that differ.
    A missing character reads as "", an extra one is expected as ""."""
    rows, cols = len(reference) + 1, len(read) + 1
    cost = [[0] * cols for _ in range(rows)]
    for i in range(rows):
        cost[i][0] = i
    for j in range(cols):
        cost[0][j] = j
    for i in range(1, rows):
        for j in range(1, cols):
            same = reference[i - 1] == read[j - 1]
            cost[i][j] = min(cost[i - 1][j] + 1, cost[i][j - 1] + 1, cost[i - 1][j - 1] + (0 if same else 1))
    pairs = []
    i, j = len(reference), len(read)
    while i > 0 or j > 0:
        if i > 0 and j > 0 and cost[i][j] == cost[i - 1][j - 1] + (reference[i - 1] != read[j - 1]):
            if reference[i - 1] != read[j - 1]:
                pairs.append((reference[i - 1], read[j - 1]))
            i, j = i - 1, j - 1
        elif i > 0 and cost[i][j] == cost[i - 1][j] + 1:
            pairs.append((reference[i - 1], ""))
            i -= 1
        else:
            pairs.append(("", read[j - 1]))
            j -= 1
    return cost[-1][-1], pairs


def ocr(image, path):
    """Black text on white, enlarged already; returns Tesseract's one line."""
    image.save(path)
    result = subprocess.run(["tesseract", path, "stdout", "--psm", "7", "-l", "eng"],
                            capture_output=True, text=True, check=False)
    if result.returncode != 0:
        sys.exit("tesseract failed: " + result.stderr.strip())
    return " ".join(result.stdout.split())


def prepare(ink_mask, scale):
    """A 1-bit picture (255 = ink) as black on white with a border, enlarged."""
    width, height = ink_mask.size
    page = Image.new("L", (width + 2 * BORDER, height + 2 * BORDER), 255)
    page.paste(Image.eval(ink_mask, lambda v: 0 if v else 255), (BORDER, BORDER))
    return page.resize((page.width * scale, page.height * scale), Image.NEAREST)


def ours(render, font, text, workdir):
    path = os.path.join(workdir, "ours.png")
    result = subprocess.run([render, "--font", str(font), "--spacing", str(SPACING[font]), "--output", path, "--", text],
                            capture_output=True, check=False)
    if result.returncode != 0:
        sys.exit("talmirex-render failed: " + result.stderr.decode(errors="replace").strip())
    with Image.open(path) as image:
        # Pixel values are colour numbers: anything but colour 0 is ink.
        return image.point(lambda v: 255 if v else 0).convert("L")


def load_terminus(size, workdir):
    source = os.path.join(TERMINUS_DIR, "ter-u%dn_iso-8859-1.pcf.gz" % size)
    with gzip.open(source, "rb") as pcf:
        converted = PcfFontFile.PcfFontFile(pcf, "iso8859-1")
        base = os.path.join(workdir, "terminus%d" % size)
        converted.save(base)
    return ImageFont.load(base + ".pil")


def terminus(font, text):
    left, top, right, bottom = font.getbbox(text)
    mask = Image.new("L", (right, bottom), 0)
    ImageDraw.Draw(mask).text((0, 0), text, font=font, fill=255)
    return mask


class Tally:
    def __init__(self):
        self.errors = 0
        self.length = 0
        self.misread = collections.Counter()

    def add(self, reference, read):
        distance, pairs = edit_operations(reference, read)
        self.errors += distance
        self.length += len(reference)
        for expected, got in pairs:
            if expected.strip():
                self.misread[expected] += 1

    def rate(self):
        return self.errors / self.length if self.length else 0.0

    def worst(self, count=8):
        return " ".join('%s:%d' % (character, n) for character, n in self.misread.most_common(count))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--render", default="talmirex-render", help="path of the built talmirex-render")
    parser.add_argument("--fonts", default="8,12,16,24")
    parser.add_argument("--scales", default="2,3,4")
    parser.add_argument("--keep", help="a directory to keep every image read")
    parser.add_argument("--sentence", action="append", help="a sentence to read instead of the built-in ones")
    parser.add_argument("--verbose", action="store_true", help="print every line as read")
    arguments = parser.parse_args()
    fonts = [int(f) for f in arguments.fonts.split(",")]
    scales = [int(s) for s in arguments.scales.split(",")]
    sentences = arguments.sentence or SENTENCES

    with tempfile.TemporaryDirectory() as workdir:
        keep = arguments.keep
        if keep:
            os.makedirs(keep, exist_ok=True)
        terminus_fonts = {size: load_terminus(size, workdir) for size in set(TERMINUS_SIZE[f] for f in fonts)}
        print("Character error rate (edit distance / length), Tesseract --psm 7, %d sentences, %d characters"
              % (len(sentences), sum(len(s) for s in sentences)))
        print("%-5s %-5s %-9s %-9s  %s" % ("font", "scale", "ours", "Terminus", "ours misread (character:times)"))
        for font in fonts:
            for scale in scales:
                mine, theirs = Tally(), Tally()
                for number, sentence in enumerate(sentences):
                    for name, tally, mask in (("ours", mine, ours(arguments.render, font, sentence, workdir)),
                                              ("terminus", theirs, terminus(terminus_fonts[TERMINUS_SIZE[font]], sentence))):
                        directory = keep or workdir
                        path = os.path.join(directory, "%s-%d-x%d-%d.png" % (name, font, scale, number + 1))
                        read = ocr(prepare(mask, scale), path)
                        tally.add(sentence, read)
                        if arguments.verbose:
                            print("   %-8s %2d x%d  %r" % (name, font, scale, read))
                print("%-5d x%-4d %-9.3f %-9.3f  %s" % (font, scale, mine.rate(), theirs.rate(), mine.worst()))
        print("(Terminus %s for our %s)" % (", ".join(str(TERMINUS_SIZE[f]) for f in fonts), ", ".join(map(str, fonts))))


if __name__ == "__main__":
    main()
