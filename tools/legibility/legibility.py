#!/usr/bin/python3
"""How legible our fonts are to a machine reader: a developer's tool, run by hand.

Draws sentences with each font's extended form (talmirex-render --latin1)
through talmirex-render, enlarges them by whole factors, reads them back with
Tesseract OCR and prints the character error rate (edit distance / length of
the sentence) per font and scale, beside Terminus, a well-made bitmap font of
the same sizes, drawn from its ISO 8859-1 files and read through the same path:
Terminus 12 for our 8- and 12-row fonts, Terminus 16 and 24 for ours.

The sentences come in three groups, a table each:
  english   pangrams, mixes of digits and letters, punctuation with quotes,
            each set with every character of the basic fonts (model eng);
  marks     ASCII's marks as they come in e-mail addresses, paths, prices,
            percentages, identifiers and code (model eng);
  european  French, German and Spanish, each sentence read with its own
            language's model (fra, deu, spa): ISO 8859-1's accented letters,
            guillemets, inverted marks, degree and section signs. Terminus's
            ISO 8859-1 files have nothing in 80h-9Fh, so no sentence uses
            Windows-1252's marks.
Each group comes in two sets: a tuning set, to look at while redrawing
glyphs, and a held-out set, to check a change on sentences it was not tuned on
(keep a change only when the held-out set agrees). The marks and accented
letters of a group are in both of its sets, so that every glyph is checked on
sentences it was not tuned on; a set that lacks one is named above its table.
After each table comes a confusion report per font and scale: every character
that was read wrongly, as truth -> read with a count ("" is a character that
was lost, "+x" one that was read where there is none). Typographic quotes read
for straight ones count as the straight ones.

How a line is prepared for the reader, the same for both fonts: ink black on
white, 12 blank pixels of margin, enlarged by the scale with bilinear
resampling (--resample nearest gives hard pixel steps instead, which Tesseract,
trained on smooth print, misreads more: 1-pixel Terminus strokes most of all).
Terminus is drawn from its PCF bitmaps as they are (no outline rendering, no
threshold to choose), in the bold face by default: its 2-pixel strokes at 16
and 24 rows are the nearest to our 3- and 4-to-5-pixel strokes (the 12-row
bold and normal faces are the same bitmaps). Tesseract reads each line as one
text line (--psm 7).

It is not a test and no build runs it: OCR results depend on the Tesseract
version and say how a reader copes, not whether the code is right.

Needs: tesseract-ocr with its English, French, German and Spanish models
(Debian: tesseract-ocr-eng, -fra, -deu, -spa), Python 3 with PIL (Debian:
python3-pil), and Terminus as PCF bitmaps (Debian: xfonts-terminus).

Run, after building talmirex-render:

    /usr/bin/python3 tools/legibility/legibility.py --render BUILD/tools/talmirex-render

Options: --fonts 12,16,24 (8 too)   --scales 2,3,4   --groups english,marks,european
--set tuning|held-out|both (which sentences; both gives a column each,
confusions over both)
--terminus-face b|n   --resample bilinear|nearest   --jobs N (OCR runs at
once)   --keep DIR (keeps every image read, ours and Terminus, to look at)
--sentence TEXT (instead of the built-in sentences; may be given more than
once)   --language eng|fra|deu|spa (the model for --sentence)   --verbose
(every line as read).
"""

import argparse
import collections
import concurrent.futures
import gzip
import os
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw, ImageFont, PcfFontFile

# English sentences to tune glyphs on.
ENGLISH_TUNING = [
    "The quick brown fox jumps over the lazy dog.",
    "Pack my box with five dozen liquor jugs!",
    "JACKDAWS LOVE MY BIG SPHINX OF QUARTZ.",
    "Sphinx of black quartz, judge my vow: 1234567890.",
    "Is 7 + 8 = 15? Yes (and 9 - 4 < 6 > 2).",
    'Fish & chips cost 3/4 of a pound; "Wow*", she said.',
    "How vexingly quick daft zebras jump!",
    "Room 12B, flight KL 583 at 06:45; gate D17.",
    'She said "no" (twice), then "maybe"; he left.',
    "WALTZ, BAD NYMPH, FOR QUICK JIGS VEX.",
    "A*B / C-D = 0.25 & E < F > G?",
    "Take the A4 road past exit 9B to 21st Street.",
    "Jived fox nymph grabs quick waltz.",
    "Quiz 8: is 27 > 19 or 19 > 27? (Pick one.)",
    "Exit 14 lies 3 km north of Route 66, near Joplin.",
    'The label read "FRAGILE: handle with care!"',
    "Zack mixed 2 parts oil to 5 parts vinegar.",
    "Total = 48 * 3 + 7 - 9 / 3, or 148.",
    "Blowzy night-frumps vex Jack Q.",
    "Invoice 7731-B was paid on 09/11 by J. Kowalski.",
    "NEW YORK, PARIS & TOKYO: 3 CITIES IN 9 DAYS.",
    'Grace asked: "Why not (just) wait?"',
    "My 4 quick jumps beat 16 of the lazy dogs.",
    "Ship 250 boxes; keep 75 back < 1 week.",
]

# English sentences to check a change on, never tuned on.
ENGLISH_HELD_OUT = [
    "Five quacking zephyrs jolt my wax bed.",
    "The five boxing wizards jump quickly.",
    "GLIB JOCKS QUIZ NYMPH TO VEX DWARF.",
    "Bright vixens jump; dozy fowl quack.",
    'Call 0800 555 2179 or write to Box 38, "Attn: Q."',
    "Version 2.6.14 fixed 37 bugs (and added 9 more)!",
    "Mix 3 cups flour + 2 eggs = 1 cake; bake 45 min.",
    'He asked, "Is 6 * 7 = 42?" and she said "yes".',
    "Use x < 10 and y > 3, or z = 0/1.",
    "Flat 3C, block H7: rent 1250 per month.",
    "MY 2 OLD VW VANS HAD 97 & 64 KM ON THEM.",
    'Winter (or summer?) - who knows; "not I".',
    "Sixty zippers were quickly picked from the woven jute bag.",
    "Amazingly few discotheques provide jukeboxes.",
    "Gate 22B closes at 18:05; board by 17:40.",
    'The sign said "KEEP OUT" (in red) - we left.',
    "Seven wax jugs hold 3/8 of a quart each.",
    "Is 5 * 9 = 45? Yes, and 45 - 5 = 40.",
    "QUICK ZEPHYRS BLOW, VEXING DAFT JIM.",
    "Lot 63-K: 12 jars & 4 pots, both for 90.",
    'Who said "fix it now" and then went home?',
    "The 3rd and 4th floors hold 127 desks.",
    "Crazy Fredrick bought many very exquisite opal jewels.",
    "Dial 1-800-555-0199 (toll free) before 8 pm.",
]

# ASCII's marks in the text they meet: e-mail addresses, paths, prices,
# percentages, identifiers with "_", code; each set uses every one of
# # $ % ' @ [ \ ] ^ _ ` { | } ~.
MARKS_TUNING = [
    "Mail jane_doe@example.com or call #42 today.",
    "Copy C:\\Users\\max\\notes.txt to /home/max/backup/.",
    "Prices rose 12% to $49.99; the rest cost $3.50.",
    "Set max_len = a[i] ^ b[j] + {flag} | ~mask;",
    "It's `ls -la ~/src` that lists them, isn't it?",
    "Tag @team_lead in #ops-2024 with 100% of it.",
    "Visit https://example.org/docs/index_v2.html now.",
    "The path is ~/cache/tmp_01 and [x] marks done.",
    "Sale: 25% off, now $19 (was $25) at Joe's!",
    "Use {key: value} & [0, 1, 2] in config_file.",
    "Bob's total was $1,250 and 7.5% tax; paid in full.",
    "if (a | b) ^ c then print_value(x[3]) else ~y",
]

MARKS_HELD_OUT = [
    "Write to info_desk@post.example.net by Friday.",
    "Open D:\\Data\\2023\\report_final.doc from the share.",
    "Rates fell 4% this year; shares were $87.20 each.",
    "Let total_sum = {a} + [b] ^ 2 | ~c & d;",
    "Don't run `rm -rf /tmp/old` unless you're sure.",
    "Ask @sam_k about ticket #7731 (about 60% done).",
    "See ftp://files.example.com/pub/src_2.tar.gz here.",
    "Backups live in /var/lib/app_data and ~/.config.",
    "Lunch was $12.40 plus a 15% tip; cheap, isn't it?",
    "Map {id: 7, tags: [red, blue]} to user_record.",
    "Joe's rent is $950 and rose 3.5% since June.",
    "while x[i] != y[j] ^ mask | ~bits: next_row()",
]

# French, German and Spanish, each read with its own language's model: the
# accented letters of ISO 8859-1 in small letters and capitals, the
# guillemets, the inverted marks, the degree and section signs. Terminus's
# ISO 8859-1 files have no 80h-9Fh, so Windows-1252's marks (the euro sign,
# typographic quotes, the ligature oe) are left out of both sets.
EUROPEAN_TUNING = [
    ("fra", "Où est le café ? À côté de l'hôtel, près de la gare."),
    ("fra", "L'été dernier, Hélène a mangé une crêpe à Orléans."),
    ("fra", "Ça coûte douze francs, dit-il ; le garçon dîne à Nîmes."),
    ("fra", "Il était naïf ; il a lu « Les Misérables » en août."),
    ("fra", "ÉCOLE, HÔPITAL, FÊTE ET ÎLE : DES CAPITALES ACCENTUÉES."),
    ("fra", "Le maïs et la ciguë poussent près du château."),
    ("fra", "LE FRANÇAIS S'ÉCRIT À LA MAIN, DÈS L'ÂGE DE CINQ ANS."),
    ("deu", "Über die Brücke gehen fünf Jäger mit Hündinnen."),
    ("deu", "Die Straße ist groß, und die Bäume blühen schön."),
    ("deu", "ÄRZTE ÖFFNEN ÜBERALL: GRÜNE ÄPFEL AUS MÜNCHEN."),
    ("deu", "Zwölf Boxkämpfer jagen Viktor quer über den großen Sylter Deich."),
    ("deu", "Es hat 25 °C; das Gesetz nennt es in § 3."),
    ("spa", "¿Dónde está el niño? ¡Aquí, en la montaña!"),
    ("spa", "El pingüino comió jamón y piña en Málaga."),
    ("spa", "ÁNGEL Y EL SEÑOR NÚÑEZ VIVEN EN LEÓN, ÍNTIMOS."),
    ("spa", "La canción de un corazón dice: tú y yo, una ilusión."),
    ("spa", "ÉL LLEGÓ A ÚBEDA CON SU CIGÜEÑA."),
]

EUROPEAN_HELD_OUT = [
    ("fra", "Noël approche ; les élèves préparent une fête."),
    ("fra", "Le garçon a reçu une lettre de sa tante à Genève."),
    ("fra", "« Déjà ? » s'écria-t-il, très ému par l'événement."),
    ("fra", "LA FORÊT EST À DEUX PAS DE L'ÉGLISE, PRÈS DU CHÂTEAU."),
    ("fra", "Son aïeul ôta sa flûte de la boîte, puis mangea un gâteau."),
    ("fra", "Où sont nos maïs et la ciguë ? Là, dans l'île."),
    ("fra", "FRANÇOIS A VU L'ÎLE ET L'HÔTEL DÈS L'AUBE."),
    ("deu", "Müde Vögel fliegen über die Dächer der Häuser."),
    ("deu", "Der Fußball lag im Gras; süße Äpfel fielen."),
    ("deu", "ÖL UND ÄPFEL ÜBER DIE GRÜNE WIESE."),
    ("deu", "Falsches Üben von Xylophonmusik quält jeden größeren Zwerg."),
    ("deu", "Heute sind es 18 °C, laut § 12 der Ordnung."),
    ("spa", "¿Quién sabe la razón? ¡Nadie, señorita!"),
    ("spa", "El veloz murciélago hindú comía feliz cardillo y kiwi."),
    ("spa", "La cigüeña tocaba el saxofón detrás del palenque de paja."),
    ("spa", "ÉL Y LA NIÑA LLEGARON A MÉXICO EN AVIÓN."),
    ("spa", "ÚLTIMO AVISO: EL PINGÜINO ÍNTIMO DE ÁLVARO."),
]


def in_language(language, sentences):
    return [(language, sentence) for sentence in sentences]


# Each group of sentences in its two sets: (Tesseract language, sentence).
GROUPS = {
    "english": {"tuning": in_language("eng", ENGLISH_TUNING), "held-out": in_language("eng", ENGLISH_HELD_OUT)},
    "marks": {"tuning": in_language("eng", MARKS_TUNING), "held-out": in_language("eng", MARKS_HELD_OUT)},
    "european": {"tuning": EUROPEAN_TUNING, "held-out": EUROPEAN_HELD_OUT},
}

# The spacing each font gets on the sample screen.
SPACING = {8: 1, 12: 2, 16: 3, 24: 4}
TERMINUS_DIR = "/usr/share/fonts/X11/misc"
TERMINUS_SIZE = {8: 12, 12: 12, 16: 16, 24: 24}
BORDER = 12  # blank pixels around each line, before enlarging
RESAMPLE = {"bilinear": Image.BILINEAR, "nearest": Image.NEAREST}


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
    return cost[-1][-1], pairs[::-1]


def ocr(path, psm, language):
    """Tesseract's reading of one saved line, its white space made single."""
    # One thread per Tesseract run: the tool runs several at once instead.
    environment = dict(os.environ, OMP_THREAD_LIMIT="1")
    result = subprocess.run(["tesseract", path, "stdout", "--psm", str(psm), "-l", language],
                            capture_output=True, text=True, check=False, env=environment)
    if result.returncode != 0:
        sys.exit("tesseract failed (-l %s; Debian: tesseract-ocr-%s): %s" % (language, language, result.stderr.strip()))
    return fold_quotes(" ".join(result.stdout.split()))


# Typographic forms Tesseract reads for the straight quotes count as the
# straight quotes: no sentence has them.
QUOTE_FORMS = str.maketrans({"\u201c": '"', "\u201d": '"', "\u2018": "'", "\u2019": "'"})


def fold_quotes(read):
    """A quote read in its typographic forms is still the straight quote."""
    return read.translate(QUOTE_FORMS)


def prepare(ink_mask, scale, resample):
    """A 1-bit picture (255 = ink) as black on white with a border, enlarged."""
    width, height = ink_mask.size
    page = Image.new("L", (width + 2 * BORDER, height + 2 * BORDER), 255)
    page.paste(Image.eval(ink_mask, lambda v: 0 if v else 255), (BORDER, BORDER))
    return page.resize((page.width * scale, page.height * scale), RESAMPLE[resample])


def ours(render, font, text, path):
    # The extended font: its ASCII letters, digits and marks are the font's own glyphs.
    result = subprocess.run([render, "--font", str(font), "--latin1", "--spacing", str(SPACING[font]),
                             "--output", path, "--", text],
                            capture_output=True, check=False)
    if result.returncode != 0:
        sys.exit("talmirex-render failed: " + result.stderr.decode(errors="replace").strip())
    with Image.open(path) as image:
        # Pixel values are colour numbers: anything but colour 0 is ink.
        return image.point(lambda v: 255 if v else 0).convert("L")


def load_terminus(size, face, workdir):
    source = os.path.join(TERMINUS_DIR, "ter-u%d%s_iso-8859-1.pcf.gz" % (size, face))
    if not os.path.exists(source):
        sys.exit("no Terminus %d (%s) at %s: install xfonts-terminus" % (size, face, source))
    with gzip.open(source, "rb") as pcf:
        converted = PcfFontFile.PcfFontFile(pcf, "iso8859-1")
        base = os.path.join(workdir, "terminus%d%s" % (size, face))
        converted.save(base)
    return ImageFont.load(base + ".pil")


def terminus(font, text):
    left, top, right, bottom = font.getbbox(text)
    mask = Image.new("L", (right, bottom), 0)
    ImageDraw.Draw(mask).text((0, 0), text, font=font, fill=255)
    return mask


class Tally:
    """Errors and confusions of one font at one scale over some sentences."""

    def __init__(self):
        self.errors = 0
        self.length = 0
        self.confusions = collections.Counter()
        self.quotes = 0
        self.quote_errors = 0

    def add(self, reference, read):
        distance, pairs = edit_operations(reference, read)
        self.errors += distance
        self.length += len(reference)
        self.confusions.update(pairs)
        self.quotes += reference.count('"')
        self.quote_errors += sum(1 for expected, _ in pairs if expected == '"')

    def rate(self):
        return self.errors / self.length if self.length else float("nan")

    def rate_without_quote(self):
        """The rate with the double quote and its misreadings left out."""
        length = self.length - self.quotes
        return (self.errors - self.quote_errors) / length if length else float("nan")

    def report(self):
        """Every confusion, most frequent first: 8->6 x3, " "->"" x2, +.->..."""
        def shown(character):
            return '""' if character == "" else ('" "' if character == " " else character)
        items = []
        for (expected, got), count in sorted(self.confusions.items(), key=lambda item: (-item[1], item[0])):
            pair = ("+" + shown(got)) if expected == "" else "%s->%s" % (shown(expected), shown(got))
            items.append(pair + (" x%d" % count if count > 1 else ""))
        return ", ".join(items) if items else "none"


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--render", default="talmirex-render", help="path of the built talmirex-render")
    parser.add_argument("--fonts", default="12,16,24")
    parser.add_argument("--scales", default="2,3,4")
    parser.add_argument("--groups", default=",".join(GROUPS), help="which groups of sentences: " + ",".join(GROUPS))
    parser.add_argument("--set", choices=["tuning", "held-out", "both"], default="both", dest="sentence_set")
    parser.add_argument("--terminus-face", choices=["b", "n"], default="b", help="bold (default) or normal")
    parser.add_argument("--resample", choices=sorted(RESAMPLE), default="bilinear")
    parser.add_argument("--psm", type=int, default=7, help="Tesseract's page segmentation mode (7: one line)")
    parser.add_argument("--jobs", type=int, default=4, help="OCR runs at once")
    parser.add_argument("--keep", help="a directory to keep every image read")
    parser.add_argument("--sentence", action="append", help="a sentence to read instead of the built-in ones")
    parser.add_argument("--language", default="eng", help="Tesseract's language for --sentence (default eng)")
    parser.add_argument("--verbose", action="store_true", help="print every line as read")
    return parser.parse_args()


def chosen_groups(arguments):
    """{group: {set: [(language, sentence)]}} as the options ask."""
    if arguments.sentence:
        return {"given": {"given": in_language(arguments.language, arguments.sentence)}}
    names = arguments.groups.split(",")
    unknown = [name for name in names if name not in GROUPS]
    if unknown:
        sys.exit("no group %s: the groups are %s" % (", ".join(unknown), ", ".join(GROUPS)))
    wanted = ["tuning", "held-out"] if arguments.sentence_set == "both" else [arguments.sentence_set]
    return {name: {set_name: GROUPS[name][set_name] for set_name in wanted} for name in names}


def uncovered(sets):
    """Per set, the marks and accented letters other sets of its group use and
    it does not: a glyph tuned on one set would go unchecked on the other."""
    used = {name: set(c for _, sentence in sentences for c in sentence if not (c.isascii() and c.isalnum()))
            for name, sentences in sets.items()}
    everything = set().union(*used.values())
    return {name: "".join(sorted(everything - characters)) for name, characters in used.items()}


def print_table(title, tallies, fonts, scales, group, sets, rate):
    print(title)
    header = "%-5s %-5s" % ("font", "scale")
    for who in ("ours", "Terminus"):
        for set_name in sets:
            header += " %-18s" % ("%s %s" % (who, set_name))
    print(header)
    for font in fonts:
        for scale in scales:
            row = "%-5d x%-4d" % (font, scale)
            for who in ("ours", "terminus"):
                for set_name in sets:
                    row += " %-18.3f" % rate(tallies[(who, font, scale, group, set_name)])
            print(row)


def main():
    arguments = parse_arguments()
    fonts = [int(f) for f in arguments.fonts.split(",")]
    scales = [int(s) for s in arguments.scales.split(",")]
    groups = chosen_groups(arguments)

    with tempfile.TemporaryDirectory() as workdir:
        directory = arguments.keep or workdir
        os.makedirs(directory, exist_ok=True)
        faces = {size: load_terminus(size, arguments.terminus_face, workdir) for size in set(TERMINUS_SIZE[f] for f in fonts)}

        # Every line to read: (who, font, scale, group, set, language, sentence, path), each saved as its own image.
        lines = []
        for font in fonts:
            drawn = {}
            for group, sets in groups.items():
                for set_name, sentences in sets.items():
                    for number, (language, sentence) in enumerate(sentences):
                        path = os.path.join(workdir, "drawn-%d-%s-%s-%d.png" % (font, group, set_name, number + 1))
                        drawn[("ours", group, set_name, number)] = ours(arguments.render, font, sentence, path)
                        drawn[("terminus", group, set_name, number)] = terminus(faces[TERMINUS_SIZE[font]], sentence)
            for scale in scales:
                for (who, group, set_name, number), mask in drawn.items():
                    language, sentence = groups[group][set_name][number]
                    path = os.path.join(directory, "%s-%d-x%d-%s-%s-%d.png" % (who, font, scale, group, set_name, number + 1))
                    prepare(mask, scale, arguments.resample).save(path)
                    lines.append((who, font, scale, group, set_name, language, sentence, path))

        with concurrent.futures.ThreadPoolExecutor(max(1, arguments.jobs)) as pool:
            reads = list(pool.map(lambda line: ocr(line[7], arguments.psm, line[5]), lines))

        tallies = collections.defaultdict(Tally)
        for (who, font, scale, group, set_name, language, sentence, path), read in zip(lines, reads):
            tallies[(who, font, scale, group, set_name)].add(sentence, read)
            tallies[(who, font, scale, group, "all")].add(sentence, read)
            if arguments.verbose:
                print("   %-8s %2d x%d %-8s %-8s %s %r" % (who, font, scale, group, set_name, language, read))

    print("Character error rate (edit distance / length); Tesseract --psm %d; %s resampling; Terminus %s"
          % (arguments.psm, arguments.resample, "bold" if arguments.terminus_face == "b" else "normal"))
    print("(Terminus %s for our %s; ours drawn with --latin1)"
          % (", ".join(str(TERMINUS_SIZE[f]) for f in fonts), ", ".join(map(str, fonts))))
    for group, sets in groups.items():
        print()
        print("Group %s: " % group + "; ".join("%s %d (%d characters)" % (name, len(s), sum(len(t) for _, t in s))
                                               for name, s in sets.items()))
        for set_name, missing in uncovered(sets).items():
            if missing:
                print("  (the %s set lacks %s)" % (set_name, missing))
        print_table("", tallies, fonts, scales, group, sets, Tally.rate)
        if any('"' in sentence for sentences in sets.values() for _, sentence in sentences):
            print_table("The same without the double quote (its cells, 1 to 3 columns, have no room for two clear marks):",
                        tallies, fonts, scales, group, sets, Tally.rate_without_quote)
        print("Confusions over %s, truth->read (\"\" lost, +x read where there is none):" % " and ".join(sets))
        for font in fonts:
            for scale in scales:
                for who in ("ours", "terminus"):
                    print("%-8s %2d x%d: %s" % (who, font, scale, tallies[(who, font, scale, group, "all")].report()))


if __name__ == "__main__":
    main()
