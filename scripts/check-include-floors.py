#!/usr/bin/env python3
"""Checks that the platform's floors include only downwards.

The shared floors stand in one order, each including only those below it and itself:
base (the vocabulary) -> system -> png (the decoder) -> graphics -> controls -> forms; the
window systems' ports (qt, win32) stand on top and never include each other. Prints each include
that breaks the order and exits 1 if there is one.

    scripts/check-include-floors.py [ROOT]
"""
import pathlib
import re
import sys

FLOORS = ["base", "system", "png", "graphics", "controls", "forms"]
PORTS = {"qt", "win32"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)


def floor_of(folder):
    return len(FLOORS) if folder in PORTS else FLOORS.index(folder)


def wrong_includes(root):
    platform = root / "platform"
    for source in sorted(platform.rglob("*")):
        if source.suffix not in (".h", ".cpp") or not source.is_file():
            continue
        folder = source.relative_to(platform).parts[0]
        if folder not in FLOORS and folder not in PORTS:
            continue
        for included in INCLUDE.findall(source.read_text(encoding="utf-8")):
            parts = pathlib.PurePosixPath(included).parts
            if parts[0] != "platform":
                continue  # beside the file, on its own floor
            target = parts[1]
            if target not in FLOORS and target not in PORTS:
                continue
            across_ports = folder in PORTS and target in PORTS and folder != target
            if across_ports or floor_of(target) > floor_of(folder):
                yield f"{source.relative_to(root)} includes {included}"


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    wrong = list(wrong_includes(root))
    for line in wrong:
        print(line)
    print(f"{len(wrong)} includes against the floors' order")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
