#!/usr/bin/env python3
"""Checks the Wine prefixes that scripts/wine-prefix.sh makes, in a folder of the test's own:
    prefix_test.py SOURCE_ROOT
A prefix that does not fit the installed Wine is made again, one that fits is kept; each has
Wine's Tahoma and the Japanese font links, and nothing is written into the home; a making
whose first program fails is tried again."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

FONT_LINK = r"HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink"
FONT_REPLACEMENTS = r"HKCU\Software\Wine\Fonts\Replacements"
DLL_OVERRIDES = r"HKCU\Software\Wine\DllOverrides"
DESKTOP = r"HKCU\Control Panel\Desktop"

class WinePrefixTest(unittest.TestCase):
    root = None

    def setUp(self):
        self.folder = Path(tempfile.mkdtemp(prefix="stripview-prefix-"))
        self.home = self.folder / "home"
        self.home.mkdir()
        self.prefix = self.folder / "prefix"
        self.environment = dict(os.environ, HOME=str(self.home), WINEPREFIX=str(self.prefix),
                                WINEDEBUG="-all")
        self.environment.pop("DISPLAY", None)

    def tearDown(self):
        subprocess.run(["wineserver", "-k"], env=self.environment, stderr=subprocess.DEVNULL)
        shutil.rmtree(self.folder, ignore_errors=True)

    def make(self, *pixels_per_inch):
        subprocess.run(["bash", str(self.root / "scripts/wine-prefix.sh"), str(self.prefix),
                        *pixels_per_inch], env=self.environment, check=True)

    def registry_value(self, key, name):
        return subprocess.run(["wine", "reg", "query", key, "/v", name], env=self.environment,
                              stdin=subprocess.DEVNULL, capture_output=True, text=True).stdout

    def check_fonts_and_links(self):
        fonts = self.prefix / "drive_c/windows/Fonts"
        installed = subprocess.run(["dpkg", "-L", "fonts-wine"], capture_output=True, text=True,
                                   check=True).stdout.split()
        for name in ("tahoma.ttf", "tahomabd.ttf"):
            source = next(Path(path) for path in installed if Path(path).name == name)
            self.assertEqual((fonts / name).read_bytes(), source.read_bytes(), name)
        self.assertIn("ipag.ttf", self.registry_value(FONT_LINK, "Tahoma"))
        self.assertIn("IPAGothic", self.registry_value(FONT_REPLACEMENTS, "SimSun"))
        self.assertIn("winemenubuilder.exe", self.registry_value(DLL_OVERRIDES, "winemenubuilder.exe"))

    def make_over(self, stamp_file, stamp, *pixels_per_inch):
        """Makes the prefix where one lies with `stamp` in `stamp_file` beside it; whether the
        old prefix was kept."""
        self.prefix.mkdir(exist_ok=True)
        marker = self.prefix / "left-by-the-old-prefix"
        marker.touch()
        stamp_file.write_text(stamp)
        self.make(*pixels_per_inch)
        return marker.exists()

    def test_a_prefix_that_does_not_fit_is_made_again_and_one_that_fits_is_kept(self):
        stamp_file = Path(str(self.prefix) + ".stamp")
        # An earlier set-up's, with a bare stamp and no fonts.
        self.assertFalse(self.make_over(Path(str(self.prefix) + ".made"), ""), "made again")
        self.check_fonts_and_links()
        fitting = stamp_file.read_text()
        # The same Wine's before wine32 came or after it went: the other loader.
        loaders = ("loader: 32-bit and 64-bit", "loader: 64-bit only")
        other = fitting.replace(loaders[0], "OTHER").replace(loaders[1], loaders[0])
        other = other.replace("OTHER", loaders[1])
        self.assertNotEqual(other, fitting)
        self.assertFalse(self.make_over(stamp_file, other), "made again for the other loader")
        self.check_fonts_and_links()
        self.assertEqual(stamp_file.read_text(), fitting)
        self.assertTrue(self.make_over(stamp_file, fitting), "a prefix that fits is kept")
        # Asked for a scaled desktop, the prefix at Wine's own resolution does not fit.
        self.assertFalse(self.make_over(stamp_file, fitting, "144"), "made again at 144")
        self.check_fonts_and_links()
        self.assertIn("0x90", self.registry_value(DESKTOP, "LogPixels"), "144 pixels per inch")
        self.assertTrue(self.make_over(stamp_file, stamp_file.read_text(), "144"),
                        "one that fits is kept")
        self.assertEqual(list(self.home.iterdir()), [], "nothing written into the home")

    def test_a_making_whose_first_program_fails_is_tried_again(self):
        # A wineboot that fails once, as Wine's first program in a new prefix now and then does.
        fake = self.folder / "bin"
        fake.mkdir()
        tries = self.folder / "tries"
        (fake / "wineboot").write_text(
            "#!/bin/sh\n"
            f'echo >> "{tries}"\n'
            f'[ "$(wc -l < "{tries}")" -gt 1 ] || exit 53\n'
            f'exec "{shutil.which("wineboot")}" "$@"\n')
        (fake / "wineboot").chmod(0o755)
        self.environment["PATH"] = f"{fake}:{self.environment['PATH']}"
        self.make()
        self.assertEqual(len(tries.read_text().splitlines()), 2)
        self.assertTrue(Path(str(self.prefix) + ".stamp").exists())
        self.check_fonts_and_links()


if __name__ == "__main__":
    WinePrefixTest.root = Path(sys.argv[1])
    unittest.main(argv=sys.argv[:1], verbosity=2)
