#!/usr/bin/env python3
"""The Wine prefix and wineserver the window tests share, and how the tests run Windows programs
in it and look at them on the X display:
    wine_session.py start PREFIX [PIXELS_PER_INCH]
                                    makes the prefix where it is missing, at that screen
                                    resolution where one is given, and starts its server
    wine_session.py stop PREFIX     ends the server and Wine's processes with it
One server for the whole run: started for each program instead, it costs seconds every time."""

import json
import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

# Makes the prefix, with the fonts the form is laid out for, where it is missing or no longer fits
# the installed Wine.
MAKE_PREFIX = Path(__file__).resolve().parents[2] / "scripts/wine-prefix.sh"


def wine_environment(prefix):
    environment = dict(os.environ)
    environment.update({
        "WINEPREFIX": str(prefix),
        "WINEDEBUG": "-all",
    })
    return environment


def quiet(command, prefix, **options):
    return subprocess.run(command, env=wine_environment(prefix), stdin=subprocess.DEVNULL,
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **options)


def start(prefix, *pixels_per_inch):
    # The resolution is written through the server that makes the prefix, which then ends: the
    # server started below reads it from the prefix's files, where one that was up would have
    # kept its own copy of the registry.
    subprocess.run(["bash", str(MAKE_PREFIX), str(prefix), *pixels_per_inch], check=True)
    # Apart from the caller's output: the server lives on, and CTest reads until all have closed it.
    # One that is up already (the prefix's making leaves none) answers 2 and stays.
    quiet(["wineserver", "-p"], prefix)
    # Wine's own processes (services, devices) start with a server's first program and live on;
    # started here, they hold no test's output open.
    quiet(["wine", "cmd", "/c", "exit"], prefix)


def stop(prefix):
    quiet(["wineserver", "-k"], prefix)


class WineProgram:
    """A Windows program run by `wine` in a folder, in a process group of its own."""

    def __init__(self, prefix, executable, folder):
        self.process = subprocess.Popen(["wine", str(executable)], cwd=folder,
                                        env=wine_environment(prefix), stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                        start_new_session=True)

    def wait(self, timeout):
        """The exit code, or None when the program still runs after `timeout` seconds."""
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def end(self):
        if self.process.poll() is None:
            os.killpg(self.process.pid, 9)
            self.process.wait()


def inspect(prefix, inspector, caption, wait_ms=15000):
    """What the form inspector says of the top-level window titled `caption`, or None."""
    # Into a file rather than a pipe, which a Wine process started meanwhile may inherit and hold.
    with tempfile.TemporaryFile() as output:
        result = subprocess.run(["wine", str(inspector), caption, str(wait_ms)],
                                env=wine_environment(prefix), stdin=subprocess.DEVNULL,
                                stdout=output, stderr=subprocess.DEVNULL,
                                timeout=wait_ms / 1000 + 30)
        output.seek(0)
        return json.loads(output.read().decode("utf-8")) if result.returncode == 0 else None


def measure_font(prefix, inspector, face, height, text):
    """The face GDI gives for `face` at `height`, its text height, and where an edit box in that
    font puts each character of `text` (form_inspector --font)."""
    with tempfile.TemporaryFile() as output:
        subprocess.run(["wine", str(inspector), "--font", face, str(height), text],
                       env=wine_environment(prefix), stdin=subprocess.DEVNULL, stdout=output,
                       stderr=subprocess.DEVNULL, timeout=60, check=True)
        output.seek(0)
        return json.loads(output.read().decode("utf-8"))


def wait_until(condition, timeout):
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value or time.monotonic() > end:
            return value
        time.sleep(0.05)


def windows_path(prefix, path):
    """The name a Windows program in the prefix knows `path` by."""
    return subprocess.run(["winepath", "-w", str(path)], env=wine_environment(prefix),
                          capture_output=True, text=True, check=True).stdout.strip()


def run(command):
    return subprocess.run(command, capture_output=True, text=True).stdout


def viewable_x_windows(windows_class):
    """The viewable X windows of a Windows program's class: Wine names it after the executable.
    A window that goes while xdotool walks the tree (another Wine program's, as it ends) ends the
    search with an X error and nothing found: such a search is made again."""
    for _ in range(50):
        search = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", windows_class],
                                capture_output=True, text=True)
        if "X Error" not in search.stderr:
            return [int(w) for w in search.stdout.split()]
    raise RuntimeError(f"xdotool's search failed 50 times: {search.stderr}")


def x_windows(windows_class, title):
    """The viewable X windows of the class titled `title` in _NET_WM_NAME, which holds it in UTF-8
    (WM_NAME has "?" for each character beyond Latin-1)."""
    return [window for window in viewable_x_windows(windows_class)
            if run(["xprop", "-id", str(window), "-notype", "_NET_WM_NAME"]).strip() ==
            f'_NET_WM_NAME = "{title}"']


def x_geometry(window):
    """The window's x, y, width and height on the screen."""
    values = {}
    for line in run(["xwininfo", "-id", str(window)]).splitlines():
        key, _, value = line.strip().partition(":")
        values[key] = value.strip()
    return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
            int(values["Width"]), int(values["Height"]))


class Screen:
    """The screen's pixels, 0xRRGGBB each."""

    def __init__(self):
        size = run(["xdpyinfo"]).split("dimensions:")[1].split()[0]
        self.width, self.height = (int(n) for n in size.split("x"))
        self.rgb = subprocess.run(["import", "-silent", "-window", "root", "-depth", "8", "rgb:-"],
                                  capture_output=True, check=True).stdout

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return self.rgb[i] << 16 | self.rgb[i + 1] << 8 | self.rgb[i + 2]


if __name__ == "__main__":
    {"start": start, "stop": stop}[sys.argv[1]](Path(sys.argv[2]), *sys.argv[3:])


def x_window_icons(window):
    """The icons a window shows in its frame and task list (_NET_WM_ICON), by size: each a list
    of ARGB values, row by row."""
    text = run(["xprop", "-id", str(window), "-notype", "-f", "_NET_WM_ICON", "32c", " $0+",
                "_NET_WM_ICON"])
    values = [int(v) for v in text.partition(" ")[2].replace(",", " ").split()]
    icons = {}
    while len(values) >= 2:
        width, height = values[:2]
        icons[(width, height)] = values[2:2 + width * height]
        values = values[2 + width * height:]
    return icons
