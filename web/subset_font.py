#!/usr/bin/python3
"""Cuts the CJK font down to the characters the game can show, for the page.

The characters are every one in the texts of the three languages (the design data's language tables),
the layouts and the sources (texts built in code), with printable ASCII, the general punctuation and the
full-width forms, so a typed name in Latin letters always has its glyphs.

    subset_font.py FONT.ttc FACE OUT.otf ROOT...
"""
import pathlib
import sys

from fontTools import subset


def characters(roots):
    found = set(chr(c) for c in range(0x20, 0x7F))
    found.update(chr(c) for c in range(0x2000, 0x2070))  # general punctuation
    found.update(chr(c) for c in range(0x3000, 0x3040))  # CJK symbols and punctuation
    found.update(chr(c) for c in range(0xFF01, 0xFF5F))  # full-width forms
    for root in roots:
        for path in pathlib.Path(root).rglob("*"):
            if path.suffix not in {".csv", ".json", ".cpp", ".h"} or not path.is_file():
                continue
            text = path.read_text(encoding="utf-8", errors="ignore")
            found.update(c for c in text if ord(c) >= 0x80)
    return "".join(sorted(found))


def main():
    font, face, out, *roots = sys.argv[1:]
    options = subset.Options()
    options.font_number = int(face)
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    loaded = subset.load_font(font, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=characters(roots))
    subsetter.subset(loaded)
    subset.save_font(loaded, out, options)


if __name__ == "__main__":
    main()
