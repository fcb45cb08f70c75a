"""The playground page in a real browser: its pixels against the tools'.

Loads the built page (build/playground/) in headless Chromium with settings
in the URL fragment, types the text into it where a case says so, reads the
PNG the page puts into its `png-data` element and compares it, pixel for
pixel, with what talmirex-render --at draws for the same settings (lines and
blocks of lines); the sample screen on the page against talmirex-sample
--screenshot; the BDF the page downloads against talmirex-render --bdf; the
glyph explorer's GlyphCodes against the glyph tables' sources; the code the
page shows, compiled against the font library and run, against the page's
own picture. A differing case leaves NAME-ACTUAL.png (the page's) and
NAME-EXPECTED.png (the tool's) in the output folder.

  playground_browser_test.py --page build/playground --render PATH --sample PATH [--output DIR]
      [--tables DIR] [--library FILE]

--tables is the folder of the generated glyph tables (default: font/generated
in the build that holds --render), --library the font library's archive
(default: font/libtalmirex.a there).
"""

import argparse
import base64
import functools
import http.server
import io
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import unittest

from PIL import Image

from devtools_pipe import Browser, find_chromium

Arguments = None

PATTERN_BACKGROUND = "pattern"
# The settings a fragment key left out takes on the page.
PAGE_DEFAULTS = dict(font=16, colour=8015, spacing=1, at="16,16", palette="grey", bg="black")
SOURCE_ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def serve(folder):
    """A static server for the page on a free port of 127.0.0.1."""
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def decode_c_escapes(literal):
    r"""The bytes of a string literal's body: \xNN (two digits, as the encoder and the page write them), \\, \"
    and plain characters."""
    out = bytearray()
    i = 0
    while i < len(literal):
        if literal[i] == "\\":
            if literal[i + 1] == "x":
                out.append(int(literal[i + 2:i + 4], 16))
                i += 4
                continue
            out += {"n": b"\n", "t": b"\t", "r": b"\r"}.get(literal[i + 1], literal[i + 1].encode("latin-1"))
            i += 2
            continue
        out += literal[i].encode("latin-1")
        i += 1
    return bytes(out)


def fragment_text(data):
    return "".join(f"%{byte:02X}" for byte in data)


def rgb_of_png(data):
    image = Image.open(io.BytesIO(data))
    image.load()
    return image.convert("RGB")


def first_difference(actual, expected):
    if actual.size != expected.size:
        return f"size {actual.size} instead of {expected.size}"
    a, e = actual.tobytes(), expected.tobytes()
    if a == e:
        return None
    differing = [i for i in range(0, len(a), 3) if a[i:i + 3] != e[i:i + 3]]
    x, y = (differing[0] // 3) % actual.width, (differing[0] // 3) // actual.width
    return (f"{len(differing)} pixels differ; the first at ({x}, {y}): page {tuple(a[differing[0]:differing[0] + 3])}, "
            f"expected {tuple(e[differing[0]:differing[0] + 3])}")


# Each case: the page's settings, the text (bytes) handed through the
# fragment, what is typed (characters) after it, and the bytes the tools are
# given. Fragment keys left out take the page's defaults (PAGE_DEFAULTS).
LONG_TEXT = bytes((0x41 + i % 26) for i in range(255))  # A..Z over and over
# A link's text far past what a text holds: 450,000 characters of fragment.
VERY_LONG_TEXT = bytes((0x41 + i % 26) for i in range(150_000))
CASES = [
    dict(name="font8-plain-typed", settings=dict(font=8, colour=15), typed="Hello, world!"),
    dict(name="font12-gradient-rising-half", settings=dict(font=12, colour=7005, spacing=2), typed="Quillant 1996"),
    dict(name="font16-gradient-falling-half", settings=dict(font=16, colour=8015, spacing=3, palette="vga"),
         text=b"abcxyz ABCQ 0189()"),
    dict(name="font24-gradient-falling-half", settings=dict(font=24, colour=8013, spacing=4, at="0,0"),
         text=b"TALMIREX"),
    dict(name="gradient-rising-1", settings=dict(font=16, colour=1003), text=b"Rising 1 per row"),
    dict(name="gradient-falling-1", settings=dict(font=16, colour=2015, palette="vga"), text=b"Falling 1"),
    dict(name="gradient-rising-2", settings=dict(font=12, colour=3001), text=b"Rising 2 per row"),
    dict(name="gradient-falling-2-below-zero", settings=dict(font=24, colour=4005), text=b"Negative"),
    dict(name="gradient-rising-3-per-2", settings=dict(font=8, colour=5005, scale=3), text=b"updated nov. 1996"),
    dict(name="gradient-falling-3-per-2", settings=dict(font=16, colour=6015), text=b"Falling 3 per 2"),
    dict(name="gradient-past-255", settings=dict(font=24, colour=1255), text=b"Wraps"),
    dict(name="lower-by-1-pattern", settings=dict(font=24, colour=256, bg=PATTERN_BACKGROUND), text=b"Lower 1"),
    dict(name="raise-by-1-pattern", settings=dict(font=24, colour=257, bg=PATTERN_BACKGROUND), text=b"Raise 1"),
    dict(name="lower-by-4-pattern", settings=dict(font=24, colour=258, bg=PATTERN_BACKGROUND, palette="vga"),
         text=b"Lower 4"),
    dict(name="raise-by-4-pattern", settings=dict(font=24, colour=259, bg=PATTERN_BACKGROUND), text=b"Raise 4"),
    dict(name="overlapping-read-modify-write", settings=dict(font=16, colour=258, spacing=-5, bg=PATTERN_BACKGROUND),
         text=b"OVERLAP"),
    dict(name="no-rule-draws-nothing", settings=dict(font=16, colour=260), text=b"Nothing", note="has no rule"),
    dict(name="spacing-minus-one", settings=dict(font=12, colour=12, spacing=-1), typed="Tight text, spacing -1"),
    dict(name="off-the-screen", settings=dict(font=24, colour=15, at="600,470"), text=b"Edge"),
    dict(name="text-of-255-bytes", settings=dict(font=8, colour=9, spacing=-4, at="0,100"), typed=LONG_TEXT.decode()),
    dict(name="text-over-255-is-cut", settings=dict(font=8, colour=9, spacing=-4, at="0,100"),
         text=LONG_TEXT + b"0123456789", expected_text=LONG_TEXT, note="draws the first 255"),
    dict(name="text-of-150000-bytes-is-cut", settings=dict(font=8, colour=9, spacing=-4, at="0,100"),
         text=VERY_LONG_TEXT, expected_text=LONG_TEXT, note="The text is 150000 bytes"),
    # Typed text goes through the module's UTF-8 mapping: the euro sign is
    # byte 80h; 80h and E9h have no glyph in the 16-row font and draw the
    # default one, while the extended font draws them.
    dict(name="bytes-without-entry", settings=dict(font=16, colour=15), typed="a\u20acb\u00e9c",
         expected_text=b"a\x80b\xe9c", note="default glyph"),
    dict(name="extended-font-typed", settings=dict(font="16-latin1", colour=8015, spacing=2),
         typed="\u00c7a co\u00fbte 12,50 \u20ac \u2013 na\u00efve", expected_text="\u00c7a co\u00fbte 12,50 \u20ac \u2013 na\u00efve".encode("cp1252")),
    dict(name="character-without-a-byte", settings=dict(font="24-latin1", colour=8013), typed="a\u4e2db",
         expected_text=b"a?b", note="have no byte in the fonts"),
]


class PlaygroundPage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = serve(Arguments.page)
        cls.base = f"http://127.0.0.1:{cls.server.server_address[1]}/index.html"
        cls.browser = Browser(find_chromium())
        cls.page = cls.browser.open_page()
        cls.page.command("Page.enable")
        cls.scratch = tempfile.TemporaryDirectory(prefix="talmirex-playground-")
        os.makedirs(Arguments.output, exist_ok=True)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.shutdown()
        cls.server.server_close()
        cls.scratch.cleanup()

    def load(self, fragment):
        # A new document every time: about:blank first, as a changed fragment
        # alone would not reload the page.
        self.page.navigate("about:blank")
        self.page.wait_for("location.href === 'about:blank'")
        self.page.navigate(self.base + "#" + fragment)
        self.page.wait_for("document.body && document.body.dataset.ready === 'true'")

    def page_png(self, element):
        url = self.page.evaluate(f"document.getElementById('{element}').textContent")
        self.assertTrue(url.startswith("data:image/png;base64,"), f"{element} holds no PNG: {url[:40]!r}")
        return base64.b64decode(url.split(",", 1)[1])

    def assert_same_pixels(self, name, actual_png, expected_png):
        for kind in ("ACTUAL", "EXPECTED"):
            leftover = os.path.join(Arguments.output, f"{name}-{kind}.png")
            if os.path.exists(leftover):
                os.remove(leftover)
        actual, expected = rgb_of_png(actual_png), rgb_of_png(expected_png)
        difference = first_difference(actual, expected)
        if difference:
            actual.save(os.path.join(Arguments.output, f"{name}-ACTUAL.png"))
            expected.save(os.path.join(Arguments.output, f"{name}-EXPECTED.png"))
            self.fail(f"{name}: {difference} (images in {Arguments.output})")

    def render(self, name, settings, text):
        output = os.path.join(self.scratch.name, f"{name}.png")
        settings = {**PAGE_DEFAULTS, **settings}
        font = str(settings["font"])
        command = [Arguments.render, "--font", font.removesuffix("-latin1"), "--colour", str(settings["colour"]),
                   "--spacing", str(settings["spacing"]), "--at", settings["at"],
                   "--palette", settings["palette"], "--encoding", "latin-1", "--output", output]
        if font.endswith("-latin1"):
            command.append("--latin1")
        if settings["bg"] != "black":
            command += ["--background", settings["bg"]]
        # A block of lines: the page's width, align, gap and lines keys.
        for key, option in (("width", "--width"), ("align", "--align"), ("gap", "--line-gap"), ("lines", "--max-lines")):
            if key in settings:
                command += [option, str(settings[key])]
        subprocess.run([*command, "--", text], check=True, stdin=subprocess.DEVNULL)
        with open(output, "rb") as file:
            return file.read()

    def test_text_equals_render_tool(self):
        for case in CASES:
            with self.subTest(case["name"]):
                settings = case["settings"]
                keys = [f"{key}={value}" for key, value in settings.items()]
                self.load("&".join([f"text={fragment_text(case.get('text', b''))}", *keys, "export"]))
                if "typed" in case:
                    self.page.evaluate("document.getElementById('text').focus()")
                    self.page.type_text(case["typed"])
                drawn = case.get("expected_text") or case.get("text", b"") + case.get("typed", "").encode("latin-1")
                self.assert_same_pixels(case["name"], self.page_png("png-data"), self.render(case["name"], settings, drawn))
                if "note" in case:
                    self.assertIn(case["note"], self.page.evaluate("document.getElementById('notes').textContent"))

    def test_colour_controls_make_the_code(self):
        # The kind "5000 + s" and a typed start colour 5 make code 5005.
        self.load(f"text={fragment_text(b'Kind and start')}&font=16&export")
        self.page.evaluate("(() => { const kind = document.getElementById('colour-kind');"
                           " kind.value = [...kind.options].find(o => o.text.startsWith('5000')).value;"
                           " kind.dispatchEvent(new Event('change')); })()")
        self.page.evaluate("(() => { const start = document.getElementById('colour-value');"
                           " start.value = ''; start.focus(); })()")
        self.page.type_text("5")
        self.assertEqual(self.page.evaluate("document.getElementById('colour').value"), "5005")
        settings = dict(font=16, colour=5005)
        self.assert_same_pixels("colour-controls", self.page_png("png-data"),
                                self.render("colour-controls", settings, b"Kind and start"))

    def test_pen_advance_and_ink_box(self):
        # The 8-row "l" is one column of ink on its rows 1 to 8; the pen moves
        # as far as talmirex-render's image without --at is wide (the columns
        # the pen passes, where the ink lies within them).
        self.load("text=%6C%6C&font=8&at=100,50&spacing=2")
        facts = self.page.evaluate("[document.getElementById('pen-advance').textContent,"
                                   " document.getElementById('ink-box-text').textContent]")
        output = os.path.join(self.scratch.name, "advance.png")
        subprocess.run([Arguments.render, "--spacing", "2", "--output", output, "ll"], check=True)
        with Image.open(output) as image:
            advance = image.width
        self.assertEqual(facts[0], f"{advance} column(s): the pen moves from x 100 to x {100 + advance}")
        first_ink = facts[1].split(",")[0]
        self.assertEqual(first_ink, "x 100 to " + str(100 + advance // 2))
        self.assertIn("y 50 to 57", facts[1])

    def test_sample_screen_equals_sample_program(self):
        self.load("export")
        screenshot = os.path.join(self.scratch.name, "sample.png")
        subprocess.run([Arguments.sample, "--headless", "--screenshot", screenshot], check=True,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
        with open(screenshot, "rb") as file:
            self.assert_same_pixels("sample-screen", self.page_png("sample-png-data"), file.read())

    def notes(self):
        return self.page.evaluate("document.getElementById('notes').textContent")

    def test_a_long_link_by_a_hash_change_is_cut(self):
        self.load(f"text={fragment_text(b'Short')}&export")
        self.page.evaluate(f"location.hash = '#text={fragment_text(VERY_LONG_TEXT)}&font=16&export'")
        self.page.wait_for("document.getElementById('font').value === '16'")
        self.assertIn("The text is 150000 bytes", self.notes())
        self.assertEqual(self.page.evaluate("document.getElementById('text').value"), LONG_TEXT.decode())
        link = self.page.evaluate("document.getElementById('share').getAttribute('href')")
        self.assertTrue(link.startswith(f"#text={fragment_text(LONG_TEXT)}&font=16&"), link[:80])

    def test_fragment_keys_are_read_strictly(self):
        # (fragment, the controls font and scale then show, a note's words)
        cases = [
            ("font=0x10", ["16", "fit"], "font=0x10 is not 8, 12, 16 or 24"),
            ("font=16.0", ["16", "fit"], "font=16.0 is not 8, 12, 16 or 24"),
            ("scale=0x2", ["16", "fit"], "scale=0x2 is not fit, 1, 2, 3 or 4"),
            ("font=24&font=8", ["24", "fit"], 'gives the key "font" more than once; the page uses the first'),
            ("scale=3&font=12&scale=2", ["12", "3"], 'gives the key "scale" more than once'),
            ("width=-5&font=12", ["12", "fit"], "width=-5 is not a width from 0 to 32767"),
            ("width=100&align=middle", ["16", "fit"], "align=middle is not left, centre or right"),
        ]
        for fragment, controls, note in cases:
            with self.subTest(fragment):
                self.load(fragment)
                shown = self.page.evaluate("['font', 'scale'].map(id => document.getElementById(id).value)")
                self.assertEqual(shown, controls)
                self.assertIn(note, self.notes())

    def test_opened_as_a_file_it_says_how_to_serve_it(self):
        self.page.navigate("about:blank")
        self.page.wait_for("location.href === 'about:blank'")
        self.page.navigate("file://" + os.path.abspath(os.path.join(Arguments.page, "index.html")))
        self.page.wait_for("document.body && document.body.dataset.ready === 'failed'")
        notes = self.notes()
        self.assertIn("opened as a file (file://)", notes)
        self.assertIn("./run-playground.sh", notes)

    def test_fragment_round_trip(self):
        # The page's share link, loaded again, sets every control as it was.
        self.load("text=%41%E9%7F&font=24&colour=6015&spacing=-2&at=3,40&palette=vga&bg=pattern&scale=2")
        link = self.page.evaluate("document.getElementById('share').getAttribute('href')")
        self.assertEqual(link, "#text=%41%E9%7F&font=24&colour=6015&spacing=-2&at=3,40&palette=vga&bg=pattern&scale=2")
        controls = ("['text','font','colour','spacing','at-x','at-y','palette','bg','scale']"
                    ".map(id => document.getElementById(id).value)")
        self.assertEqual(self.page.evaluate(controls), ["A\u00e9\u007f", "24", "6015", "-2", "3", "40", "vga", "pattern", "2"])


    # ---- blocks of lines ----

    def line_boxes(self):
        return self.page.evaluate("document.querySelectorAll('#line-boxes .line-box').length")

    def test_block_equals_render_tool(self):
        # (name, settings, text handed through the fragment, text typed into
        # the field after it, lines the block has)
        cases = [
            ("block-centred-wrapped", dict(font=16, colour=8015, at="20,40", width=300, align="centre"),
             b"", "Wrapped and centred: a text block of the sixteen-row font\nwith a hard break.", 3),
            ("block-right-elided", dict(font="24-latin1", colour=2015, at="0,100", width=250, align="right",
                                        gap=4, lines=2, spacing=2),
             "Na\u00efve caf\u00e9 text, right-aligned, cut after two lines by the limit".encode("cp1252"), "", 2),
            ("block-left-crlf-tabs", dict(font=8, colour=15, at="5,5", width=120, align="left", gap=0),
             b"one\r\n\ttab-indented line\r\n\r\nafter an empty line", "", 4),
            ("block-pattern-lower", dict(font=12, colour=258, at="30,30", width=200, align="centre",
                                         bg=PATTERN_BACKGROUND), b"Lower by four on the pattern, wrapped", "", 2),
        ]
        for name, settings, text, typed, lines in cases:
            with self.subTest(name):
                keys = [f"{key}={value}" for key, value in settings.items()]
                self.load("&".join([f"text={fragment_text(text)}", *keys, "export"]))
                if typed:
                    self.page.evaluate("document.getElementById('text').focus()")
                    self.page.command("Input.insertText", text=typed)
                drawn = text + typed.encode("latin-1")
                self.assert_same_pixels(name, self.page_png("png-data"), self.render(name, settings, drawn))
                self.assertEqual(self.line_boxes(), lines)
                self.assertIn(f"{lines} line(s)", self.page.evaluate("document.getElementById('pen-advance').textContent"))

    def test_block_takes_more_than_a_line_holds(self):
        # A block lays out past 255 bytes; the share link keeps the block's keys.
        text = b" ".join([b"word%03d" % i for i in range(60)])  # 479 bytes
        settings = dict(font=8, colour=9, at="0,0", width=636, gap=0)
        self.load(f"text={fragment_text(text)}&font=8&colour=9&at=0,0&width=636&gap=0&export")
        self.assert_same_pixels("block-long", self.page_png("png-data"), self.render("block-long", settings, text))
        self.assertNotIn("drops", self.notes())
        link = self.page.evaluate("document.getElementById('share').getAttribute('href')")
        self.assertTrue(link.endswith("&width=636&align=left&gap=0"), link[-60:])

    # ---- the colour code control ----

    def choose_kind(self, label_start):
        self.page.evaluate("(() => { const kind = document.getElementById('colour-kind');"
                           f" kind.value = [...kind.options].find(o => o.text.startsWith({label_start!r})).value;"
                           " kind.dispatchEvent(new Event('change')); })()")

    def type_into(self, field, text):
        self.page.evaluate(f"(() => {{ const f = document.getElementById('{field}'); f.value = ''; f.focus(); }})()")
        self.page.type_text(text)

    def colour_control(self):
        return self.page.evaluate("['colour-kind', 'colour-value', 'colour'].map(id => {"
                                  " const f = document.getElementById(id);"
                                  " return id === 'colour-kind' ? f.options[f.selectedIndex].text : f.value; })")

    def test_colour_control_round_trips_every_kind(self):
        # (the kind's label, its parameter or None, the code they make)
        kinds = [
            ("plain", "7", 7), ("256", None, 256), ("257", None, 257), ("258", None, 258), ("259", None, 259),
            ("1000", "7", 1007), ("2000", "7", 2007), ("3000", "7", 3007), ("4000", "7", 4007),
            ("5000", "7", 5007), ("6000", "7", 6007), ("7000", "7", 7007), ("8000", "200", 8200),
            ("any other", None, 300),
        ]
        self.load(f"text={fragment_text(b'Kinds')}&export")
        self.assertEqual(len(kinds), self.page.evaluate("document.getElementById('colour-kind').options.length"))
        for label, parameter, code in kinds:
            with self.subTest(label):
                # Kind and parameter make the code ...
                self.choose_kind(label)
                if parameter is not None:
                    self.type_into("colour-value", parameter)
                else:
                    self.assertTrue(self.page.evaluate("document.getElementById('colour-value').disabled"))
                shown = self.colour_control()
                self.assertTrue(shown[0].startswith(label), shown)
                self.assertEqual(shown[2], str(code))
                # ... and the code typed, from another kind, sets them.
                self.choose_kind("plain")
                self.type_into("colour", str(code))
                self.assertEqual(self.colour_control(), [shown[0], parameter or "", str(code)])
                self.assertIn(f"colour={code}&", self.page.evaluate("location.hash"))

    # ---- the glyph explorer ----

    @staticmethod
    def table_codes(path):
        """The GlyphCode of every byte in a table source, as its C++ string literals hold it."""
        codes = {}
        with open(path, encoding="utf-8") as file:
            for match in re.finditer(r'\{0x([0-9A-Fa-f]{2}), ((?:"(?:[^"\\]|\\.)*"\s*)+)\}', file.read()):
                literal = "".join(re.findall(r'"((?:[^"\\]|\\.)*)"', match.group(2)))
                codes[int(match.group(1), 16)] = decode_c_escapes(literal)
        return codes

    def choose_glyph(self, byte):
        self.page.evaluate(f"document.querySelector('#glyph-grid [data-byte=\"{byte}\"]').click()")

    def glyph_detail(self):
        return self.page.evaluate("['glyph-code', 'glyph-cell', 'glyph-advance', 'glyph-run']"
                                  ".map(id => document.getElementById(id).textContent)")

    def test_glyph_explorer_shows_the_tables_codes(self):
        # (font, spacing, byte, the table source that holds its code)
        cases = [
            ("8", 1, ord("A"), os.path.join(SOURCE_ROOT, "font", "src", "Font8Entries.h")),
            ("16", 3, ord("g"), os.path.join(Arguments.tables, "Font16Entries.h")),
            ("24-latin1", -2, 0xE9, os.path.join(Arguments.tables, "Font24Latin1Additions.h")),
        ]
        for font, spacing, byte, source in cases:
            with self.subTest(f"{font} {byte:02X}h"):
                codes = self.table_codes(source)
                code = codes[byte]
                self.load(f"font={font}&spacing={spacing}")
                if font == "8":
                    self.assertEqual(self.page.evaluate("document.getElementById('glyph-grid').children.length"),
                                     len(codes))
                self.choose_glyph(byte)
                shown, cell, advance, runs = self.glyph_detail()
                self.assertEqual(decode_c_escapes(shown), code)
                columns, top, bottom = code[0] - 0x40, code[1] - 0x41, code[2] - 0x41
                self.assertEqual(cell, f"{columns} column(s) by rows {top} to {bottom}")
                self.assertTrue(advance.startswith(f"{columns + spacing} column(s)"), advance)
                run_count = len(code) - 4
                self.assertEqual(runs, f"All {run_count} run(s): the cell as the font module draws it.")
                # Stepped from the start: the first run, then the second, each
                # its length in pixels, ink first where the code starts with 1.
                self.page.evaluate("document.getElementById('run-first').click()")
                for step in (1, 2):
                    self.page.evaluate("document.getElementById('run-next').click()")
                    ink = (code[3] == ord("1")) == (step % 2 == 1)
                    length = max(code[3 + step] - 0x60, 0)
                    self.assertTrue(self.glyph_detail()[3].startswith(
                        f"Run {step} of {run_count}: {length} pixel(s) of {'ink' if ink else 'blank'}"),
                        self.glyph_detail()[3])

    # ---- the code to copy ----

    def snippet(self, kind):
        self.page.evaluate(f"(() => {{ const k = document.getElementById('snippet-kind'); k.value = '{kind}';"
                           " k.dispatchEvent(new Event('change')); })()")
        return self.page.evaluate("document.getElementById('snippet').textContent")

    def test_snippet_for_a_setting(self):
        self.load("text=%41%22%E9%63%0A%5C&font=24-latin1&colour=8013&spacing=2&at=10,20&width=200&align=centre"
                  "&gap=3&lines=2")
        block = ("talmirex::TextBlock block;\nblock.x = 10;\nblock.y = 20;\nblock.width = 200;\n"
                 "block.align = talmirex::TextAlign::Centre;\nblock.spacing = 2;\nblock.lineGap = 3;\n"
                 "block.maxLines = 2;\n")
        self.assertEqual(self.snippet("screen"),
                         "// On the emulated screen, once it is open (talmirex::screen and talmirex::platform).\n"
                         '#include "talmirex/font/Fonts.h"\n#include "talmirex/font/GraphicsSurface.h"\n'
                         '#include "talmirex/font/TextBlock.h"\n\n' + block +
                         'talmirex::DrawTextBlock(talmirex::Font24Latin1, "A\\"\\xE9" "c\\n\\\\", block, 8013, '
                         "talmirex::GraphicsScreenTarget{});\n")
        self.load("text=%48%69&font=12&colour=1003&spacing=-1&at=3,4")
        self.assertEqual(self.snippet("screen"),
                         "// On the emulated screen, once it is open (talmirex::screen and talmirex::platform).\n"
                         '#include "talmirex/font/DrawText.h"\n\ntalmirex::DrawText12("Hi", 3, 4, 1003, -1);\n')

    def test_snippet_compiled_draws_the_pages_pixels(self):
        # The IndexedSurface code, compiled against the font library and run,
        # writes the colour numbers of the page's picture.
        compiler = shutil.which("c++") or shutil.which("g++")
        if compiler is None or not os.path.exists(Arguments.library):
            self.skipTest("no C++ compiler or no built font library")
        cases = [
            ("snippet-line", "text=%C7a%20co%FBte%20%80&font=16-latin1&colour=5003&spacing=2&at=30,40&bg=pattern"),
            ("snippet-block", f"text={fragment_text(b'A block drawn by the snippet it shows, centred')}"
                              "&font=12&colour=7002&at=40,60&width=180&align=centre&gap=2&lines=2"),
        ]
        for name, fragment in cases:
            with self.subTest(name):
                self.load(fragment + "&export")
                code = self.snippet("surface")
                palette = self.page.evaluate("Array.from(paletteColours(document.getElementById('palette').value))")
                program = os.path.join(self.scratch.name, name)
                includes = "\n".join(line for line in code.splitlines() if line.startswith("#include"))
                source = (f"{includes}\n#include <cstdio>\n\nint main() {{\n"
                          + "\n".join("    " + line for line in code.splitlines() if not line.startswith("#include"))
                          + "\n    std::fwrite(pixels.data(), 1, pixels.size(), stdout);\n}\n")
                with open(program + ".cpp", "w", encoding="utf-8") as file:
                    file.write(source)
                # The library's build writes one header of its own (BuildConfig.h) beside its archive.
                generated = os.path.join(os.path.dirname(Arguments.library), "include")
                subprocess.run([compiler, "-std=c++20", "-I", os.path.join(SOURCE_ROOT, "font", "include"),
                                "-I", generated,
                                "-I", os.path.join(SOURCE_ROOT, "codepage", "include"),
                                "-I", os.path.join(SOURCE_ROOT, "common", "base", "include"),
                                program + ".cpp", Arguments.library, "-o", program], check=True)
                pixels = subprocess.run([program], check=True, capture_output=True).stdout
                self.assertEqual(len(pixels), 640 * 480)
                image = Image.frombytes("RGB", (640, 480), bytes(c for p in pixels for c in palette[3 * p:3 * p + 3]))
                expected = io.BytesIO()
                image.save(expected, format="PNG")
                self.assert_same_pixels(name, self.page_png("png-data"), expected.getvalue())

    # ---- the BDF download ----

    def test_bdf_download_equals_render_tool(self):
        for font, spacing in (("16", 1), ("8-latin1", 1), ("24", 3), ("12-latin1", 0)):
            with self.subTest(f"{font} spacing {spacing}"):
                self.load(f"font={font}&spacing={spacing}")
                page_bdf = base64.b64decode(self.page.evaluate(
                    "(() => { const b = bdfOfFont(state.settings.font, state.settings.spacing); let s = '';"
                    " for (const x of b) s += String.fromCharCode(x); return btoa(s); })()"))
                output = os.path.join(self.scratch.name, "font.bdf")
                command = [Arguments.render, "--bdf", font.removesuffix("-latin1"), "--spacing", str(spacing),
                           "--output", output]
                if font.endswith("-latin1"):
                    command.append("--latin1")
                subprocess.run(command, check=True)
                with open(output, "rb") as file:
                    self.assertEqual(page_bdf, file.read())
        # A spacing that would move the pen back: no file, a note instead.
        self.load("font=8&spacing=-3")
        self.page.evaluate("document.getElementById('download-bdf').click()")
        self.assertIn("would move the pen back", self.notes())

    # ---- layout ----

    def test_layout_has_no_horizontal_scroll(self):
        # (window width, fragment, whether the controls sit beside the screen)
        cases = [(1280, "", True), (1280, "scale=4&width=600&text=%41", True), (800, "", False),
                 (800, "scale=3&font=24", False), (1000, "scale=2", False)]
        try:
            for width, fragment, beside in cases:
                with self.subTest(f"{width} {fragment}"):
                    self.page.command("Emulation.setDeviceMetricsOverride", width=width, height=900,
                                      deviceScaleFactor=1, mobile=False)
                    self.load(fragment)
                    scroll, client = self.page.evaluate(
                        "[document.documentElement.scrollWidth, document.documentElement.clientWidth]")
                    self.assertLessEqual(scroll, client)
                    panel, screen = self.page.evaluate(
                        "[document.querySelector('.panel').getBoundingClientRect().toJSON(),"
                        " document.getElementById('screen-scroll').getBoundingClientRect().toJSON()]")
                    self.assertEqual(screen["left"] >= panel["right"], beside)
                    self.assertLessEqual(screen["right"], client)
                    if "scale" not in fragment:
                        # Fitted: square pixels, the canvas 4:3 and as wide as its column.
                        canvas = self.page.evaluate(
                            "document.getElementById('screen').getBoundingClientRect().toJSON()")
                        self.assertAlmostEqual(canvas["width"] / canvas["height"], 640 / 480, places=2)
        finally:
            self.page.command("Emulation.clearDeviceMetricsOverride")


def main():
    global Arguments
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", required=True, help="the built page's folder")
    parser.add_argument("--render", required=True, help="talmirex-render")
    parser.add_argument("--sample", required=True, help="talmirex-sample")
    parser.add_argument("--output", default=os.path.join(tempfile.gettempdir(), "talmirex-playground-test"),
                        help="where differing images are left")
    parser.add_argument("--tables", help="the generated glyph tables' folder")
    parser.add_argument("--library", help="the font library's archive, libtalmirex.a")
    Arguments, rest = parser.parse_known_args()
    build = os.path.dirname(os.path.dirname(os.path.abspath(Arguments.render)))
    Arguments.tables = Arguments.tables or os.path.join(build, "font", "generated")
    Arguments.library = Arguments.library or os.path.join(build, "font", "libtalmirex.a")
    if find_chromium() is None:
        print("playground browser tests SKIPPED: no chromium on the PATH")
        return 0
    result = unittest.main(argv=[sys.argv[0], *rest], exit=False, verbosity=2).result
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
