"""Where the main form's windows lie at a screen's resolution, derived from the form's layout
(main_window/Unit1.json) by the rule it is loaded with: the font's height scaled by the screen's
pixels per inch / the layout's, the controls and the designed client size by the text height the
screen measures in that font / the layout's. A client size the picture sets is in device pixels
and not scaled."""

import json
from collections import namedtuple
from pathlib import Path

Rect = namedtuple("Rect", "left top width height")


def mul_div(value, numerator, denominator):
    """value * numerator / denominator rounded to nearest, halves away from zero, as Windows'
    MulDiv rounds."""
    product = value * numerator
    magnitude = (abs(product) + denominator // 2) // denominator
    return -magnitude if product < 0 else magnitude


def _component(parent, name):
    return next(c for c in parent["components"] if c["name"] == name)


def _rect(component):
    p = component["properties"]
    return Rect(p["Left"], p["Top"], p["Width"], p["Height"])


class ScaledForm:
    """The form's client size and its strip's (Panel1) and edit box's (Edit1) rectangles in the
    form's client area."""

    def __init__(self, designed, text_height, client):
        def scale(value):
            return mul_div(value, text_height, designed.text_height)

        self.designed_client = tuple(scale(v) for v in designed.client)
        self.client = tuple(client) if client else self.designed_client
        design = [scale(v) for v in designed.design_size]
        panel = Rect(*(scale(v) for v in designed.panel))
        # Anchored left, right and bottom: as wide as the client grew, as far down.
        growth = [now - then for now, then in zip(self.client, design)]
        self.panel = Rect(panel.left, panel.top + growth[1], panel.width + growth[0],
                          panel.height)
        edit = Rect(*(scale(v) for v in designed.edit))
        self.edit = Rect(self.panel.left + edit.left, self.panel.top + edit.top, edit.width,
                         edit.height)


class DesignedForm:
    """The main form as its layout designs it, at the layout's resolution and text height."""

    PANEL_ANCHORS = {"akLeft", "akRight", "akBottom"}

    def __init__(self, layout):
        form = json.loads(Path(layout).read_text(encoding="utf-8"))
        p = form["properties"]
        self.pixels_per_inch, self.text_height = p["PixelsPerInch"], p["TextHeight"]
        self.font_name, self.font_height = p["Font"]["Name"], p["Font"]["Height"]
        self.client = (p["ClientWidth"], p["ClientHeight"])
        self.design_size = tuple(p["DesignSize"])
        panel = _component(form, "Panel1")
        if set(panel["properties"]["Anchors"]) != self.PANEL_ANCHORS:
            raise ValueError(f"Panel1's anchors are no longer {sorted(self.PANEL_ANCHORS)}")
        self.panel = _rect(panel)
        self.edit = _rect(_component(panel, "Edit1"))

    def font_height_at(self, pixels_per_inch):
        return mul_div(self.font_height, pixels_per_inch, self.pixels_per_inch)

    def scaled(self, text_height, client=None):
        """The form at a measured text height, its client area `client` where a picture set it."""
        return ScaledForm(self, text_height, client)
