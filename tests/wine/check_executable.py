#!/usr/bin/env python3
"""Checks a Windows build of the program as Windows loads it, read with pefile:
    check_executable.py MACHINE EXECUTABLE SOURCE_ROOT
MACHINE is i386 or AMD64. The executable is for that machine, a GUI program, takes DLLs only
from Windows itself, and holds exactly the resources of resources/ and main_window/, byte for
byte where they are files of the project."""

import json
import struct
import sys
import unittest
from pathlib import Path

import pefile

RT_ICON, RT_RCDATA, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 10, 14, 16, 24
EN_US = 1033

# DLLs of Windows itself, those the program takes now and ADVAPI32: a dependency beyond them
# (a MinGW runtime, zlib) would have to ship beside the executable, which is meant to run alone.
# Another of Windows' own joins here when the program needs it.
SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "msvcrt.dll", "advapi32.dll"}

# The application icon's images in the order Windows picks from: width and bits per pixel.
ICON_IMAGES = [(48, 8), (32, 8), (24, 8), (16, 8), (256, 32), (48, 32), (32, 32), (24, 32), (16, 32)]

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def icon_file_images(path):
    """The 12-byte directory entries (without their offsets) and image bytes of an .ico file."""
    data = path.read_bytes()
    _, _, count = struct.unpack_from("<HHH", data, 0)
    images = []
    for i in range(count):
        entry = data[6 + 16 * i : 6 + 16 * (i + 1)]
        size, offset = struct.unpack_from("<II", entry, 8)
        images.append((entry[:12], data[offset : offset + size]))
    return images


class ExecutableTest(unittest.TestCase):
    machine = None
    executable = None
    root = None

    @classmethod
    def setUpClass(cls):
        cls.pe = pefile.PE(str(cls.executable))
        # (type, name) -> {language: bytes}; a name is a number or a string.
        cls.resources = {}
        for type_entry in cls.pe.DIRECTORY_ENTRY_RESOURCE.entries:
            for name_entry in type_entry.directory.entries:
                name = str(name_entry.name) if name_entry.name is not None else name_entry.id
                for language in name_entry.directory.entries:
                    entry = language.data.struct
                    data = cls.pe.get_data(entry.OffsetToData, entry.Size)
                    cls.resources.setdefault((type_entry.id, name), {})[language.id] = data

    def resource(self, type_id, name):
        languages = self.resources.get((type_id, name), {})
        self.assertEqual(list(languages), [EN_US], f"resource {type_id}/{name}")
        return languages[EN_US]

    def test_is_for_its_machine(self):
        self.assertEqual(pefile.MACHINE_TYPE[self.pe.FILE_HEADER.Machine],
                         "IMAGE_FILE_MACHINE_" + self.machine)

    def test_is_a_gui_program(self):
        self.assertEqual(pefile.SUBSYSTEM_TYPE[self.pe.OPTIONAL_HEADER.Subsystem],
                         "IMAGE_SUBSYSTEM_WINDOWS_GUI")

    def test_imports_only_windows_own_dlls(self):
        dlls = {entry.dll.decode().lower() for entry in self.pe.DIRECTORY_ENTRY_IMPORT}
        self.assertIn("user32.dll", dlls)
        self.assertEqual(dlls - SYSTEM_DLLS, set())

    def test_holds_exactly_the_programs_resources(self):
        icons = {(RT_ICON, number) for number in range(1, len(ICON_IMAGES) + 1)}
        self.assertEqual(set(self.resources), {(RT_MANIFEST, 1), (RT_GROUP_ICON, "MAINICON"),
                                               (RT_VERSION, 1), (RT_RCDATA, "TFORM1")} | icons)

    def test_manifest_is_the_projects(self):
        self.assertEqual(self.resource(RT_MANIFEST, 1),
                         (self.root / "resources/stripview.manifest").read_bytes())

    def test_main_form_layout_is_the_projects(self):
        self.assertEqual(self.resource(RT_RCDATA, "TFORM1"),
                         (self.root / "main_window/Unit1.json").read_bytes())

    def test_icon_group_holds_the_icon_files_images_as_bitmaps(self):
        group = self.resource(RT_GROUP_ICON, "MAINICON")
        reserved, kind, count = struct.unpack_from("<HHH", group, 0)
        self.assertEqual((reserved, kind, count), (0, 1, len(ICON_IMAGES)))
        icon_file = icon_file_images(self.root / "resources/icon/stripview.ico")
        self.assertEqual(len(icon_file), len(ICON_IMAGES))
        for index, (size, bits) in enumerate(ICON_IMAGES):
            with self.subTest(image=index, size=size, bits=bits):
                entry = group[6 + 14 * index : 6 + 14 * (index + 1)]
                width, height = entry[0] or 256, entry[1] or 256
                self.assertEqual((width, height), (size, size))
                self.assertEqual(struct.unpack_from("<H", entry, 6)[0], bits)
                image = self.resource(RT_ICON, struct.unpack_from("<H", entry, 12)[0])
                self.assertFalse(image.startswith(PNG_SIGNATURE), "a PNG-compressed image")
                header_size, bitmap_width, bitmap_height, _, bitmap_bits = struct.unpack_from(
                    "<IiiHH", image, 0)
                # A bitmap with its mask below: twice the height.
                self.assertEqual((header_size, bitmap_width, bitmap_height, bitmap_bits),
                                 (40, size, 2 * size, bits))
                self.assertEqual(entry[:12], icon_file[index][0])
                self.assertEqual(image, icon_file[index][1])

    def test_version_record_is_resources_version_json(self):
        self.resource(RT_VERSION, 1)
        record = json.loads((self.root / "resources/version.json").read_text())
        fixed = self.pe.VS_FIXEDFILEINFO[0]

        def packed(version):
            a, b, c, d = (int(part) for part in version.split("."))
            return (a << 16 | b, c << 16 | d)

        self.assertEqual((fixed.FileVersionMS, fixed.FileVersionLS), packed(record["FileVersion"]))
        self.assertEqual((fixed.ProductVersionMS, fixed.ProductVersionLS),
                         packed(record["ProductVersion"]))
        self.assertEqual((fixed.FileFlagsMask, fixed.FileFlags, fixed.FileOS, fixed.FileType,
                          fixed.FileSubtype),
                         (record["FileFlagsMask"], record["FileFlags"], record["FileOS"],
                          record["FileType"], record["FileSubtype"]))
        tables, translations = {}, []
        for block in self.pe.FileInfo[0]:
            for table in getattr(block, "StringTable", []):
                tables[table.LangID.decode()] = {key.decode(): value.decode()
                                                 for key, value in table.entries.items()}
            for var in getattr(block, "Var", []):
                translations.append(var.entry.get(b"Translation"))
        self.assertEqual(tables, record["StringFileInfo"])
        self.assertEqual(translations, [" ".join(f"0x{language:04x} 0x{codepage:04x}"
                                                 for language, codepage in
                                                 record["VarFileInfo"]["Translation"])])


if __name__ == "__main__":
    ExecutableTest.machine, executable, root = sys.argv[1:4]
    ExecutableTest.executable, ExecutableTest.root = Path(executable), Path(root)
    unittest.main(argv=sys.argv[:1], verbosity=2)
