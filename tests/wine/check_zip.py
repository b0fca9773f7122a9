#!/usr/bin/env python3
"""Checks the zip scripts/build-windows.sh packs for Windows users:
    check_zip.py ZIP VERSION SOURCE_ROOT X64_EXECUTABLE X86_EXECUTABLE
It holds one folder named for the version with both executables as built, the project's licence,
the notices of the libraries linked into them, and the read-me, and nothing else."""

import re
import sys
import unittest
import zipfile
from pathlib import Path


class WindowsZipTest(unittest.TestCase):
    zip_path = version = root = executables = None

    def setUp(self):
        self.zip = zipfile.ZipFile(self.zip_path)
        self.folder = f"stripview-{self.version}/"

    def tearDown(self):
        self.zip.close()

    def test_lists_the_executables_licence_and_read_me_in_one_folder(self):
        files = sorted(info.filename for info in self.zip.infolist() if not info.is_dir())
        self.assertEqual(files, sorted(self.folder + name for name in
                                       ("LICENSE.txt", "README.txt", "THIRD-PARTY-NOTICES.txt",
                                        "x64/stripview.exe", "x86/stripview.exe")))

    def test_holds_the_executables_as_built(self):
        for machine, executable in self.executables.items():
            with self.subTest(machine=machine):
                self.assertEqual(self.zip.read(f"{self.folder}{machine}/stripview.exe"),
                                 executable.read_bytes())

    def test_holds_the_projects_licence_and_read_me(self):
        self.assertEqual(self.zip.read(self.folder + "LICENSE.txt"),
                         (self.root / "LICENSE").read_bytes())
        read_me = self.zip.read(self.folder + "README.txt")
        self.assertEqual(read_me, (self.root / "resources/windows/README.txt").read_bytes())
        self.assertIn(b"test.png is read from the current folder", read_me)

    def test_notices_hold_the_licence_of_each_library_linked_in(self):
        notices = self.zip.read(self.folder + "THIRD-PARTY-NOTICES.txt").decode()
        # The sources scripts/build-windows.sh builds the libraries from lie beside the zip.
        sources = self.zip_path.parent
        both, x64, x86 = "both executables", r"x64\\stripview\.exe", r"x86\\stripview\.exe"
        licences = {
            "libspng": (both, next(sources.glob("libspng-source/libspng-*/LICENSE"))),
            "ISA-L": (x64, next(sources.glob("isal-source/libisal-*/LICENSE"))),
            "libdeflate": (x86, next(sources.glob("libdeflate-source/libdeflate-*/COPYING"))),
            "zlib": (both, Path("/usr/share/doc/libz-mingw-w64-dev/copyright")),
            "JSON for Modern C++": (both, Path("/usr/share/doc/nlohmann-json3-dev/copyright")),
            "the mingw-w64 runtime and winpthreads":
                (both, Path("/usr/share/doc/mingw-w64-common/copyright")),
        }
        for name, (executables, licence) in licences.items():
            with self.subTest(library=name):
                self.assertRegex(notices, rf"\n- {re.escape(name)} [0-9.]+, in {executables}\n")
                self.assertIn(f"\n{name} ", notices)
                self.assertIn(licence.read_text(), notices)


if __name__ == "__main__":
    zip_path, WindowsZipTest.version, root, x64, x86 = sys.argv[1:6]
    WindowsZipTest.zip_path, WindowsZipTest.root = Path(zip_path), Path(root)
    WindowsZipTest.executables = {"x64": Path(x64), "x86": Path(x86)}
    unittest.main(argv=sys.argv[:1], verbosity=2)
