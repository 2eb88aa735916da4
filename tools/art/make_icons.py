#!/usr/bin/env python3
"""Draws the desktop icons of the game: the troupe's star performer in her gold ring (the art of the
role head sprites) at every hicolor size from 16 to 512 pixels, and a scalable SVG of the same
design drawn with plain shapes. Writes packaging/icons/hicolor/<n>x<n>/apps/tenfold.png and
packaging/icons/hicolor/scalable/apps/tenfold.svg; the output is deterministic."""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
SIZES = (16, 22, 24, 32, 48, 64, 96, 128, 256, 512)


def ensure_pillow():
    try:
        import PIL  # noqa: F401
    except ImportError:
        if sys.executable != "/usr/bin/python3" and os.path.exists("/usr/bin/python3"):
            os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
        sys.exit("make_icons.py needs Pillow: apt-get install python3-pil")


def hex_colour(c):
    return "#%02x%02x%02x" % tuple(c[:3])


def svg_icon():
    """The same ring and a simplified head: gold ring, the role colour behind, a round face, hair,
    crown, eyes and smile; every colour from the game's palette."""
    from artlib.canvas import lighten
    from artlib.palette import GOLD, GOLD_DARK, GOLD_LIGHT, INK, ROLE_COLOURS
    col = ROLE_COLOURS[10]
    ink, gl, gd, g = hex_colour(INK), hex_colour(GOLD_LIGHT), hex_colour(GOLD_DARK), hex_colour(GOLD)
    bg0, bg1 = hex_colour(lighten(col, 0.75)), hex_colour(lighten(col, 0.2))
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">
  <title>Tenfold</title>
  <defs>
    <linearGradient id="ring" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="{gl}"/>
      <stop offset="1" stop-color="{gd}"/>
    </linearGradient>
    <radialGradient id="back" cx="0.5" cy="0.45" r="0.6">
      <stop offset="0" stop-color="{bg0}"/>
      <stop offset="1" stop-color="{bg1}"/>
    </radialGradient>
  </defs>
  <circle cx="256" cy="256" r="250" fill="{ink}"/>
  <circle cx="256" cy="256" r="236" fill="url(#ring)"/>
  <circle cx="256" cy="256" r="214" fill="url(#back)"/>
  <path d="M128 300 C120 170 190 112 256 112 C322 112 392 170 384 300 L360 380 L152 380 Z"
        fill="{gl}" stroke="{ink}" stroke-width="10" stroke-linejoin="round"/>
  <ellipse cx="256" cy="300" rx="118" ry="110" fill="#fde3cf" stroke="{ink}" stroke-width="10"/>
  <path d="M150 262 C170 190 230 170 256 200 C282 170 342 190 362 262 C330 220 290 222 256 236
           C222 222 182 220 150 262 Z" fill="{gl}" stroke="{ink}" stroke-width="8" stroke-linejoin="round"/>
  <path d="M186 150 L206 92 L236 132 L256 78 L276 132 L306 92 L326 150 Z"
        fill="{g}" stroke="{ink}" stroke-width="10" stroke-linejoin="round"/>
  <circle cx="256" cy="104" r="10" fill="#ffffff" stroke="{ink}" stroke-width="5"/>
  <ellipse cx="214" cy="304" rx="14" ry="18" fill="{ink}"/>
  <ellipse cx="298" cy="304" rx="14" ry="18" fill="{ink}"/>
  <ellipse cx="190" cy="336" rx="18" ry="10" fill="#f7a8a8"/>
  <ellipse cx="322" cy="336" rx="18" ry="10" fill="#f7a8a8"/>
  <path d="M232 348 Q256 372 280 348" fill="none" stroke="{ink}" stroke-width="9" stroke-linecap="round"/>
</svg>
"""


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(REPO, "packaging", "icons", "hicolor"), help="hicolor folder")
    args = ap.parse_args()
    ensure_pillow()
    sys.path.insert(0, HERE)
    from artlib import sprites
    for n in SIZES:
        folder = os.path.join(args.out, f"{n}x{n}", "apps")
        os.makedirs(folder, exist_ok=True)
        sprites.role_head(10, n).save(os.path.join(folder, "tenfold.png"), optimize=True)
    folder = os.path.join(args.out, "scalable", "apps")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "tenfold.svg"), "w", encoding="utf-8") as f:
        f.write(svg_icon())
    print(f"icons written to {args.out}")


if __name__ == "__main__":
    main()
