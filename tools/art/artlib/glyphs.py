"""A tiny stroke alphabet for the few letters and digits that appear inside pictures (the logo, "x2",
"i", "!"). Each glyph is a list of polylines in a box 0..w wide and 0..1 high (y down); arcs are
sampled here, so the art needs no font at all."""
import math

from .canvas import ellipse_pts


def _arc(cx, cy, rx, ry, a0, a1, n=16):
    return ellipse_pts(cx, cy, rx, ry, n, a0, a1)


GLYPHS = {
    "T": (0.8, [[(0, 0), (0.8, 0)], [(0.4, 0), (0.4, 1)]]),
    "E": (0.66, [[(0.66, 0), (0, 0), (0, 1), (0.66, 1)], [(0, 0.5), (0.52, 0.5)]]),
    "N": (0.8, [[(0, 1), (0, 0), (0.8, 1), (0.8, 0)]]),
    "F": (0.64, [[(0.64, 0), (0, 0), (0, 1)], [(0, 0.5), (0.5, 0.5)]]),
    "O": (0.86, [_arc(0.43, 0.5, 0.43, 0.5, 0, 360, 40)]),
    "L": (0.6, [[(0, 0), (0, 1), (0.6, 1)]]),
    "D": (0.8, [[(0, 0), (0, 1), (0.3, 1)] + _arc(0.3, 0.5, 0.5, 0.5, 90, -90, 20)[0:] + [(0.3, 0), (0, 0)]]),
    "x": (0.6, [[(0, 0.4), (0.6, 1)], [(0.6, 0.4), (0, 1)]]),
    "2": (0.66, [_arc(0.33, 0.3, 0.33, 0.3, 180, 360 + 30, 16) + [(0, 1), (0.68, 1)]]),
    "1": (0.4, [[(0.05, 0.18), (0.3, 0), (0.3, 1)]]),
    "0": (0.7, [_arc(0.35, 0.5, 0.35, 0.5, 0, 360, 40)]),
    "!": (0.1, [[(0.05, 0), (0.05, 0.62)], [(0.05, 0.98), (0.05, 1)]]),
    "i": (0.1, [[(0.05, 0), (0.05, 0.02)], [(0.05, 0.38), (0.05, 1)]]),
    "?": (0.6, [_arc(0.3, 0.28, 0.3, 0.28, 180, 360 + 70, 16) + [(0.3, 0.62)], [(0.3, 0.98), (0.3, 1)]]),
}


def text_strokes(text, x, y, h, spacing=0.28):
    """Polylines of a text at (x, y) top-left with height h; returns (strokes, width)."""
    strokes = []
    cx = x
    for ch in text:
        if ch == " ":
            cx += h * 0.45
            continue
        w, lines = GLYPHS[ch]
        for ln in lines:
            strokes.append([(cx + px * h, y + py * h) for px, py in ln])
        cx += (w + spacing) * h
    return strokes, cx - x - spacing * h


def draw_text(c, text, cx, cy, h, width, fill, ol=None, ow=0, spacing=0.28):
    """Centred stroke text: outline pass for every stroke first, then the fill."""
    _, tw = text_strokes(text, 0, 0, h, spacing)
    strokes, _ = text_strokes(text, cx - tw / 2, cy - h / 2, h, spacing)
    if ol is not None:
        for s in strokes:
            c.line(s, width + 2 * ow, ol)
    for s in strokes:
        c.line(s, width, fill)
    return strokes
