"""The playground page in a real browser: its pixels against the tools'.

Loads the built page (build/playground/) in headless Chromium with settings
in the URL fragment, types the text into it where a case says so, reads the
PNG the page puts into its `png-data` element and compares it, pixel for
pixel, with what talmirex-render --at draws for the same settings; the sample
screen on the page against talmirex-sample --screenshot. A differing case
leaves NAME-ACTUAL.png (the page's) and NAME-EXPECTED.png (the tool's) in the
output folder.

  playground_browser_test.py --page build/playground --render PATH --sample PATH [--output DIR]
"""

import argparse
import base64
import functools
import http.server
import io
import os
import subprocess
import sys
import tempfile
import threading
import unittest

from PIL import Image

from devtools_pipe import Browser, find_chromium

Arguments = None

PATTERN_BACKGROUND = "pattern"


def serve(folder):
    """A static server for the page on a free port of 127.0.0.1."""
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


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
# given. Fragment keys left out take the page's defaults (font 8, colour 15,
# spacing 1, at 8,8, grey palette, black background).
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
        font = str(settings.get("font", 8))
        command = [Arguments.render, "--font", font.removesuffix("-latin1"), "--colour", str(settings.get("colour", 15)),
                   "--spacing", str(settings.get("spacing", 1)), "--at", settings.get("at", "8,8"),
                   "--palette", settings.get("palette", "grey"), "--encoding", "latin-1", "--output", output]
        if font.endswith("-latin1"):
            command.append("--latin1")
        if settings.get("bg", "black") != "black":
            command += ["--background", settings["bg"]]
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
        self.load("text=%6C%6C&at=100,50&spacing=2")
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
            ("font=0x10", ["8", "1"], "font=0x10 is not 8, 12, 16 or 24"),
            ("font=16.0", ["8", "1"], "font=16.0 is not 8, 12, 16 or 24"),
            ("scale=0x2", ["8", "1"], "scale=0x2 is not 1, 2, 3 or 4"),
            ("font=16&font=24", ["16", "1"], 'gives the key "font" more than once; the page uses the first'),
            ("scale=3&font=12&scale=2", ["12", "3"], 'gives the key "scale" more than once'),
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


def main():
    global Arguments
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", required=True, help="the built page's folder")
    parser.add_argument("--render", required=True, help="talmirex-render")
    parser.add_argument("--sample", required=True, help="talmirex-sample")
    parser.add_argument("--output", default=os.path.join(tempfile.gettempdir(), "talmirex-playground-test"),
                        help="where differing images are left")
    Arguments, rest = parser.parse_known_args()
    if find_chromium() is None:
        print("playground browser tests SKIPPED: no chromium on the PATH")
        return 0
    result = unittest.main(argv=[sys.argv[0], *rest], exit=False, verbosity=2).result
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
