#!/usr/bin/env python3
"""The Windows executable under Wine as a user meets it, on the X display and window manager
that scripts/test.sh starts, in the prefix and with the server that wine_session.py started:
    window_test.py PREFIX PIXELS_PER_INCH EXECUTABLE INSPECTOR SOURCE_ROOT SHOTS_FOLDER [TEST...]
PIXELS_PER_INCH is the screen's resolution the prefix was made with. The form inspector reads
the windows as the window system holds them; pixels come from the screen. Where the windows lie
and how large they are is derived from the form's layout, the resolution and the text height
the window system measures (scaled_layout.py); the picture is shown 1:1 at every resolution.
Wine draws a layered child window opaque, so the strip's see-through pixels are not Wine's to
show: its attributes are tested, and the pixels beneath it only as no lighter than the strip
seen through (which opaque black is too)."""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import zlib
from pathlib import Path

import wine_session as wine
from scaled_layout import DesignedForm

SAMPLE_TEXT = "エディットボックス"
# Latin letters, whose glyphs the form's face has itself: where the edit box puts them shows its
# font's height, no fallback face in between.
TYPED_TEXT = "abcdefgh"
LWA_ALPHA = 2
CLOSE_KEYS = "alt+F4"  # the window manager's close, a WM_DELETE_WINDOW to the program


class Picture:
    """A PNG file's pixels as 8-bit RGBA rows, decoded by ImageMagick, apart from the program."""

    def __init__(self, path):
        self.path = path
        size = subprocess.run(["identify", "-format", "%w %h", str(path)], capture_output=True,
                              text=True, check=True).stdout
        self.width, self.height = (int(n) for n in size.split())
        self.rgba = subprocess.run(["convert", str(path), "-depth", "8", "rgba:-"],
                                   capture_output=True, check=True).stdout

    def over(self, x, y, background):
        """The pixel at x, y composed over `background` (0xRRGGBB) as a premultiplied pixel is:
        the colour premultiplied by alpha, plus the background by what alpha leaves, each
        rounded to nearest."""
        r, g, b, a = self.rgba[4 * (y * self.width + x) : 4 * (y * self.width + x) + 4]
        channels = [(background >> shift) & 0xFF for shift in (16, 8, 0)]
        r, g, b = ((a * c + 127) // 255 + ((255 - a) * under + 127) // 255
                   for c, under in zip((r, g, b), channels))
        return r << 16 | g << 8 | b


def icon_file_argb(path):
    """The 32-bit images of an .ico file, by size: each a list of ARGB values, row by row."""
    data = path.read_bytes()
    count = struct.unpack_from("<H", data, 4)[0]
    images = {}
    for entry in range(count):
        width, height, _, _, _, bits, _, offset = struct.unpack_from("<BBBBHHII", data,
                                                                     6 + 16 * entry)
        width, height = width or 256, height or 256
        if bits != 32:
            continue
        header_size = struct.unpack_from("<I", data, offset)[0]
        pixels = data[offset + header_size:offset + header_size + 4 * width * height]
        argb = []
        for y in reversed(range(height)):  # a bitmap's rows run from the bottom up
            for b, g, r, a in struct.iter_unpack("<4B", pixels[4 * width * y:4 * width * (y + 1)]):
                argb.append(a << 24 | r << 16 | g << 8 | b)
        images[(width, height)] = argb
    return images


def write_png_with_alpha(path, width, height):
    """Colours through many values under alpha running from clear to opaque along each row, with
    a fully clear band and a fully opaque one."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            alpha = 0 if y < 10 else 255 if y < 20 else (x * 255) // (width - 1)
            rows += bytes((x % 256, (3 * y) % 256, (x + 2 * y) % 256, alpha))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                     chunk(b"IDAT", zlib.compress(bytes(rows))) + chunk(b"IEND", b""))


def darker_than_seen_through(seen, beneath):
    """Whether each channel of `seen` is no lighter than black at 150/255 over `beneath`."""
    return all(((seen >> s) & 0xFF) <= (105 * ((beneath >> s) & 0xFF) + 127) // 255
               for s in (16, 8, 0))


def advances(xs):
    return [b - a for a, b in zip(xs, xs[1:])]


class WineWindowTest(unittest.TestCase):
    prefix = pixels_per_inch = executable = inspector = root = shots = None

    @classmethod
    def setUpClass(cls):
        if "_NET_SUPPORTING_WM_CHECK(WINDOW)" not in wine.run(
                ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"]):
            raise RuntimeError("needs an X display with a window manager: run "
                                    "scripts/test.sh, which starts them")

    def setUp(self):
        self.folder = Path(tempfile.mkdtemp(prefix="stripview-wine-"))
        self.program = None
        # Measured before the program starts: the inspector's edit box is an X window too, and
        # one that goes while xdotool walks the windows ends its search with nothing found.
        self.designed = DesignedForm(self.root / "main_window/Unit1.json")
        self.font_height = self.designed.font_height_at(self.pixels_per_inch)
        self.font = wine.measure_font(self.prefix, self.inspector, self.designed.font_name,
                                      self.font_height, TYPED_TEXT)

    def tearDown(self):
        if self.program:
            self.program.end()
        shutil.rmtree(self.folder, ignore_errors=True)

    def start(self):
        self.program = wine.WineProgram(self.prefix, self.executable, self.folder)

    def inspect(self, caption):
        report = wine.inspect(self.prefix, self.inspector, caption)
        self.assertIsNotNone(report, f"no window titled {caption} appeared")
        return report

    def inspect_once_active(self, caption):
        """The report once the window is active with the focus in one of its windows: the window
        manager activates a window a moment after it is shown, and the form gives the focus
        then."""
        reports = []
        wine.wait_until(lambda: reports.append(self.inspect(caption)) or (
            reports[-1]["active"] and any(c.get("focused") for c in reports[-1]["children"])), 15)
        return reports[-1]

    def scaled_form(self, report, client=None):
        """The form as the layout and the screen's measures place it; checks that the screen has
        the prefix's resolution and the form's face."""
        self.assertEqual(report["pixelsPerInch"], self.pixels_per_inch,
                         "GetDeviceCaps(LOGPIXELSY)")
        self.assertEqual(self.font["face"], self.designed.font_name, "the face GDI measured")
        form = self.designed.scaled(self.font["textHeight"], client)
        print(f"{self.pixels_per_inch} ppi: font height {self.font_height}, text height "
              f"{self.font['textHeight']}, designed client {form.designed_client}, client "
              f"{form.client}, panel {tuple(form.panel)}, edit {tuple(form.edit)}",
              file=sys.stderr)
        return form

    def x_window(self, title):
        """The program's one viewable X window titled `title`, once it is there."""
        windows = wine.wait_until(lambda: wine.x_windows(self.executable.name, title), 15)
        self.assertEqual(len(windows), 1, f"X windows titled {title}")
        self.assertEqual(wine.viewable_x_windows(self.executable.name), windows,
                         "the program shows no other window")
        return windows[0]

    def settled_screen(self):
        """The screen once two captures 100 ms apart agree."""
        previous = wine.Screen()
        for _ in range(50):
            time.sleep(0.1)
            current = wine.Screen()
            if current.rgb == previous.rgb:
                return current
            previous = current
        return previous

    def edit_and_panel(self, report):
        """The one edit box among the form's child windows, and the window it lies in."""
        edits = [c for c in report["children"] if c["class"].lower() == "edit"]
        self.assertEqual(len(edits), 1, report["children"])
        edit = edits[0]
        self.assertGreaterEqual(edit["parent"], 0, "the edit box lies in a panel")
        return edit, report["children"][edit["parent"]]

    def check_strip(self, report, form, layered):
        edit, panel = self.edit_and_panel(report)
        self.assertEqual(panel["parent"], -1, "the panel is a child of the form")
        self.assertEqual(panel["rect"], list(form.panel))
        self.assertEqual(panel["layered"], layered, "WS_EX_LAYERED")
        if layered:
            self.assertEqual((panel.get("alpha"), panel.get("layeredFlags")), (150, LWA_ALPHA))
        self.assertEqual(edit["rect"], list(form.edit))
        self.assertEqual(edit["text"], SAMPLE_TEXT)
        self.assertEqual(edit["selection"], [0, len(SAMPLE_TEXT)], "all of the text selected")
        self.assertTrue(edit["focused"], "the edit box has the focus")
        self.assertTrue(edit["visible"] and panel["visible"])
        self.assertEqual(report["visibleTopLevel"], 1)

    def check_centred_on_the_desktop(self, report):
        left, top, width, height = report["window"]
        screen_width, screen_height = report["screen"]
        # Rounded as the Linux window tests expect it, an odd half pixel to the right and down.
        self.assertEqual((left, top),
                         (screen_width // 2 - width // 2, screen_height // 2 - height // 2))

    def check_typing_replaces_the_text(self):
        """Typing replaces the text, and the edit box shows it in the form's font: its letters
        as far apart as in an edit box with that font."""
        wine.run(["xdotool", "type", "--delay", "20", TYPED_TEXT])
        edits = []
        wine.wait_until(lambda: edits.append(self.edit_and_panel(self.inspect("Form1"))[0])
                        or edits[-1]["text"] == TYPED_TEXT, 5)
        self.assertEqual(edits[-1]["text"], TYPED_TEXT)
        self.assertEqual(advances(edits[-1]["charactersX"]), advances(self.font["charactersX"]),
                         f"the letters' advances in the form's face at height {self.font_height}")

    def check_icons(self, window, report):
        """The window shows the program's icon, big and small, at the sizes the system gives
        them, as the icon file holds them where it has that size."""
        shown = wine.x_window_icons(window)
        self.assertEqual(sorted(shown), sorted({(s, s) for s in report["iconSizes"]}),
                         "the icons the window shows")
        images = icon_file_argb(self.root / "resources/icon/stripview.ico")
        for size, pixels in shown.items():
            if size in images:
                self.assertEqual(pixels, images[size], f"the {size[0]}-pixel icon")

    def check_closing_ends_with_exit_code_zero(self, window):
        wine.run(["xdotool", "windowactivate", "--sync", str(window), "key", CLOSE_KEYS])
        self.assertEqual(self.program.wait(15), 0)

    def save_shot(self, window, name):
        self.shots.mkdir(parents=True, exist_ok=True)
        subprocess.run(["import", "-silent", "-window", str(window), str(self.shots / name)],
                       check=True)

    def show_picture(self, picture, shot=None):
        """Shows `picture` and checks the window it makes, the strip and the edit box in it."""
        (self.folder / "test.png").write_bytes(picture.path.read_bytes())
        self.start()
        report = self.inspect_once_active("Form1")
        form = self.scaled_form(report, (picture.width, picture.height))
        self.assertEqual(report["client"], [picture.width, picture.height])
        window = self.x_window("Form1")
        x, y, width, height = wine.x_geometry(window)
        self.assertEqual((width, height), (picture.width, picture.height))
        self.assertTrue(report["active"], "the form is the active window")
        self.check_centred_on_the_desktop(report)
        self.check_strip(report, form, layered=True)
        self.check_icons(window, report)

        screen = self.settled_screen()
        if shot:
            self.save_shot(window, shot)
        face, strip, edit = report["buttonFace"], form.panel, form.edit
        wrong = []
        for py in range(picture.height):
            for px in range(picture.width):
                seen, want = screen.at(x + px, y + py), picture.over(px, py, face)
                # Above the strip and in the columns it leaves, the picture 1:1.
                exact = not (strip.left <= px < strip.left + strip.width and
                             strip.top <= py < strip.top + strip.height)
                in_edit = (edit.left <= px < edit.left + edit.width and
                           edit.top <= py < edit.top + edit.height)
                if exact and seen != want:
                    wrong.append(f"{px},{py}: {seen:06x} instead of {want:06x}")
                elif not exact and not in_edit and not darker_than_seen_through(seen, want):
                    wrong.append(f"{px},{py} under the strip: {seen:06x} over {want:06x}")
        self.assertEqual(wrong[:5], [], f"{len(wrong)} pixels wrong")
        self.check_typing_replaces_the_text()
        self.check_closing_ends_with_exit_code_zero(window)

    def test_sample_picture(self):
        self.show_picture(Picture(self.root / "examples/test.png"), shot="sample-picture.png")

    def test_picture_with_alpha(self):
        path = self.folder.parent / (self.folder.name + "-alpha.png")
        write_png_with_alpha(path, 320, 140)
        try:
            self.show_picture(Picture(path))
        finally:
            path.unlink()

    def test_folder_named_test_png(self):
        (self.folder / "test.png").mkdir()
        self.start()
        box = self.inspect("stripview")
        texts = [c["text"] for c in box["children"] if c["class"].lower() == "static"]
        windows_folder = wine.windows_path(self.prefix, self.folder)
        message = f"フォルダー \"{windows_folder}\" の \"test.png\" は通常のファイルではないため開けません。"
        self.assertIn(message, texts)
        self.assertEqual(box["visibleTopLevel"], 1, "the box comes alone")
        box_window = self.x_window("stripview")
        self.save_shot(box_window, "error-box.png")
        wine.run(["xdotool", "windowactivate", "--sync", str(box_window), "key", "Return"])

        report = self.inspect_once_active("Form1")
        form = self.scaled_form(report)
        self.assertEqual(report["client"], list(form.designed_client), "the designed client size")
        self.check_centred_on_the_desktop(report)
        self.check_strip(report, form, layered=False)
        window = self.x_window("Form1")
        x, y, width, height = wine.x_geometry(window)
        self.assertEqual((width, height), form.designed_client)
        screen = self.settled_screen()
        face, strip, edit = report["buttonFace"], form.panel, form.edit
        bottom = strip.top + strip.height
        above = {screen.at(x + px, y + py) for py in range(strip.top) for px in range(width)}
        self.assertEqual(above, {face}, "the form's colour above the strip")
        # The strip's rows: black from its left to its right edge, the form's colour beside it.
        uncovered = {screen.at(x + px, y + py) for py in range(strip.top, height)
                     for px in range(strip.left + strip.width, width)}
        self.assertLessEqual(uncovered, {face}, "the columns right of the strip")
        below = {screen.at(x + px, y + py) for py in range(bottom, height) for px in range(width)}
        self.assertLessEqual(below, {face}, "the rows below the strip")
        black = {screen.at(x + px, y + py) for py in range(strip.top, bottom)
                 for px in range(max(strip.left, 0), strip.left + strip.width)
                 if not (edit.left <= px < edit.left + edit.width and
                         edit.top <= py < edit.top + edit.height)}
        self.assertEqual(black, {0}, "an opaque black strip")
        self.check_closing_ends_with_exit_code_zero(window)


# What CTest takes for a test skipped (SKIP_RETURN_CODE in tests/wine/CMakeLists.txt).
SKIPPED = 77

if __name__ == "__main__":
    if not os.environ.get("DISPLAY"):
        print("skipped: no X display to show the program on (scripts/test.sh starts one)")
        sys.exit(SKIPPED)
    arguments = sys.argv[1:]
    can_run = Path(arguments[4]) / "scripts/wine-can-run.sh"
    if subprocess.run(["bash", str(can_run), arguments[2]]).returncode != 0:
        print("skipped: this Wine runs no such program")
        sys.exit(SKIPPED)
    WineWindowTest.prefix, pixels_per_inch, executable, inspector, root, shots = arguments[:6]
    WineWindowTest.pixels_per_inch = int(pixels_per_inch)
    WineWindowTest.executable, WineWindowTest.inspector = Path(executable), Path(inspector)
    WineWindowTest.root, WineWindowTest.shots = Path(root), Path(shots)
    unittest.main(argv=sys.argv[:1] + arguments[6:], verbosity=2)
