"""Items: coins, gems, boxes, box tickets, tier stars, card backgrounds and the role cards."""
import math

from PIL import Image, ImageDraw

from . import cast
from .canvas import (Canvas, Grad, darken, ellipse_pts, lighten, mix, rgba, rot, round_poly, smooth_closed,
                     star_pts)
from .palette import (AMETHYST, BRONZE, CREAM, CURTAIN, GEM, GEM_DARK, GOLD, GOLD_DARK, GOLD_DEEP, GOLD_LIGHT,
                      INK, JADE, LILAC, NIGHT, PLUM, PLUM2, PLUM3, RAINBOW, ROLE_COLOURS, SILVER, WHITE,
                      WOOD, WOOD_DARK, WOOD_LIGHT, hexc)

# ---- coins and gems ------------------------------------------------------------------------------


def coin(c, cx, cy, r, ow=None, emboss=True):
    ow = ow if ow is not None else max(1.6, r * 0.12)
    c.circle(cx, cy, r, GOLD_DARK, INK, ow)
    c.circle(cx, cy - r * 0.06, r * 0.9, Grad("v", [(0, GOLD_LIGHT), (0.55, GOLD), (1, GOLD_DARK)]))
    c.circle(cx, cy - r * 0.06, r * 0.66, GOLD_DARK)
    c.circle(cx, cy - r * 0.02, r * 0.62, Grad("v", [(0, GOLD), (1, GOLD_LIGHT)]))
    if emboss:
        c.star(cx, cy - r * 0.02, r * 0.4, r * 0.18, GOLD_DARK, rnd=r * 0.03)
    c.ellipse(cx - r * 0.42, cy - r * 0.5, r * 0.18, r * 0.1, (255, 255, 255, 200))


def coin_edge(c, cx, cy, rx, ry, ow):
    """A coin seen from the side, for stacks."""
    c.ellipse(cx, cy + ry * 0.55, rx, ry, GOLD_DARK, INK, ow)
    c.ellipse(cx, cy, rx, ry, Grad("h", [(0, GOLD_DARK), (0.35, GOLD_LIGHT), (1, GOLD)]), INK, ow)
    c.ellipse(cx, cy, rx * 0.72, ry * 0.62, GOLD_DARK)
    c.ellipse(cx, cy + ry * 0.06, rx * 0.66, ry * 0.52, GOLD)


def gem(c, cx, cy, r, col=GEM, dark=GEM_DARK, ow=None):
    """A cut gem, wider than high: flat top, pointed bottom."""
    ow = ow if ow is not None else max(1.6, r * 0.1)
    top = cy - r * 0.55
    mid = cy - r * 0.12
    bot = cy + r * 0.85
    outline = [(cx - r * 0.55, top), (cx + r * 0.55, top), (cx + r, mid), (cx, bot), (cx - r, mid)]
    c.poly(outline, col, INK, ow)
    light = lighten(col, 0.55)
    c.poly([(cx - r * 0.55, top), (cx + r * 0.55, top), (cx + r * 0.3, mid), (cx - r * 0.3, mid)], light)
    c.poly([(cx - r * 0.55, top), (cx - r * 0.3, mid), (cx - r, mid)], lighten(col, 0.3))
    c.poly([(cx + r * 0.55, top), (cx + r, mid), (cx + r * 0.3, mid)], col)
    c.poly([(cx - r, mid), (cx - r * 0.3, mid), (cx, bot)], col)
    c.poly([(cx - r * 0.3, mid), (cx + r * 0.3, mid), (cx, bot)], lighten(col, 0.18))
    c.poly([(cx + r * 0.3, mid), (cx + r, mid), (cx, bot)], dark)
    c.line([(cx - r, mid), (cx + r, mid)], max(1, ow * 0.5), mix(INK, col, 0.5))
    c.sparkle(cx - r * 0.32, top + r * 0.18, r * 0.28, WHITE)


def icon_gold(size=48):
    c = Canvas(size, size)
    coin(c, size / 2, size / 2, size * 0.42, ow=size * 0.05)
    return c.result()


def icon_diamond(size=48):
    c = Canvas(size, size)
    gem(c, size / 2, size * 0.5, size * 0.44, ow=size * 0.05)
    return c.result()


def item_gold():
    c = Canvas(128, 128)
    for i, (x, y) in enumerate([(40, 100), (64, 104), (88, 100), (50, 84), (76, 86), (62, 68)]):
        coin_edge(c, x, y, 22, 9, 2.6)
    coin(c, 84, 66, 26, 3)
    coin(c, 40, 72, 20, 2.6)
    c.sparkle(104, 30, 10, INK)
    c.sparkle(104, 30, 8, WHITE)
    return c.result()


def item_diamond():
    c = Canvas(128, 128)
    gem(c, 38, 86, 22, hexc("#FF7FB8"), hexc("#C43C7C"), 2.6)
    gem(c, 92, 88, 20, hexc("#8C6BFF"), hexc("#5236C9"), 2.6)
    gem(c, 64, 62, 40, ow=3.2)
    c.sparkle(106, 34, 10, INK)
    c.sparkle(106, 34, 8, WHITE)
    return c.result()


# ---- boxes ---------------------------------------------------------------------------------------

BOX_STYLE = {
    # body, lid, ribbon, label
    1: (hexc("#C98552"), hexc("#B06F40"), BRONZE, "small box"),
    2: (hexc("#3FA0E8"), hexc("#2F84C8"), SILVER, "medium box"),
    3: (hexc("#8A5CF0"), hexc("#7246D6"), GOLD, "large box"),
    4: (hexc("#FFC94A"), hexc("#F0A830"), CURTAIN, "royal box"),
}


def gift_box(c, cx, cy, w, h, tier, ow=3.4):
    body, lid, ribbon, _ = BOX_STYLE[tier]
    x0, x1 = cx - w / 2, cx + w / 2
    top = cy - h / 2
    lid_h = h * 0.26
    # body
    c.rrect(x0 + w * 0.04, top + lid_h * 0.7, x1 - w * 0.04, cy + h / 2, w * 0.06,
            Grad("v", [(0, darken(body, 0.12)), (1, body)]), INK, ow)
    c.rrect(x0 + w * 0.04, top + lid_h * 0.7, cx - w * 0.02, cy + h / 2, w * 0.06, (255, 255, 255, 28))
    # ribbon down the middle
    rw = w * 0.16
    c.rrect(cx - rw / 2, top + lid_h * 0.7, cx + rw / 2, cy + h / 2, 1, ribbon, INK, ow * 0.7)
    c.rrect(cx - rw / 2 + 2, top + lid_h, cx - rw / 2 + rw * 0.35, cy + h / 2 - 2, 1, lighten(ribbon, 0.45))
    # lid
    c.rrect(x0, top, x1, top + lid_h, w * 0.06, Grad("v", [(0, lighten(lid, 0.15)), (1, lid)]), INK, ow)
    c.rrect(cx - rw / 2, top, cx + rw / 2, top + lid_h, 1, ribbon, INK, ow * 0.7)
    c.line([(x0 + w * 0.08, top + lid_h * 0.3), (cx - rw, top + lid_h * 0.3)], ow * 0.9, lighten(lid, 0.4))
    # bow
    bw = w * 0.3
    for sx in (-1, 1):
        loop = smooth_closed([(cx, top + 2), (cx + sx * bw * 0.5, top - bw * 0.75), (cx + sx * bw, top - bw * 0.5),
                              (cx + sx * bw * 0.9, top - bw * 0.05)], 8)
        c.poly(loop, ribbon, INK, ow * 0.8)
        c.poly(smooth_closed([(cx + sx * bw * 0.2, top - 3), (cx + sx * bw * 0.5, top - bw * 0.5),
                              (cx + sx * bw * 0.72, top - bw * 0.32)], 6), darken(ribbon, 0.2))
    c.circle(cx, top - 2, bw * 0.22, ribbon, INK, ow * 0.8)
    c.circle(cx - bw * 0.06, top - 4, bw * 0.07, lighten(ribbon, 0.5))
    if tier >= 3:
        for (px, py) in ((x0 + w * 0.22, cy + h * 0.18), (x1 - w * 0.22, cy + h * 0.18)):
            c.star(px, py, w * 0.08, w * 0.035, GOLD_LIGHT if tier == 3 else WHITE, INK, ow * 0.5, rnd=1)
    if tier == 4:
        # a little crown on the lid and gems on the body
        kx, ky = cx, top - bw * 0.62
        crown = [(kx - 16, ky + 8), (kx - 18, ky - 10), (kx - 8, ky - 1), (kx, ky - 16), (kx + 8, ky - 1),
                 (kx + 18, ky - 10), (kx + 16, ky + 8)]
        c.poly(crown, GOLD_LIGHT, INK, ow * 0.7)
        c.circle(kx, ky + 1, 3.4, hexc("#4FC3F7"))
        for px in (x0 + w * 0.2, x1 - w * 0.2):
            gem(c, px, cy - h * 0.05, w * 0.07, hexc("#EC407A"), hexc("#A8154A"), ow * 0.5)


def box_sprite(tier):
    c = Canvas(160, 160)
    if tier >= 3:
        glow = c.layer()
        glow.circle(80, 84, 70, Grad("r", [(0, (255, 233, 163, 190 if tier == 4 else 120)), (1, (255, 201, 74, 0))]))
        c.paste(glow)
    s = {1: 0.78, 2: 0.86, 3: 0.94, 4: 1.0}[tier]
    gift_box(c, 80, 92 - (1 - s) * 10, 112 * s, 92 * s, tier, 3.4)
    if tier == 4:
        for x, y, r in ((22, 40, 10), (140, 52, 8), (132, 136, 7)):
            c.sparkle(x, y, r + 2, INK)
            c.sparkle(x, y, r, WHITE)
    return c.result()


def ticket_sprite(tier):
    """Box ticket: a ticket with notched sides carrying the box's picture."""
    c = Canvas(128, 128)
    body, lid, ribbon, _ = BOX_STYLE[tier]
    x0, y0, x1, y1 = 8, 24, 120, 104
    tk = c.layer()
    tk.rrect(x0 - 3.4, y0 - 3.4, x1 + 3.4, y1 + 3.4, 14, INK)
    tk.rrect(x0, y0, x1, y1, 11, Grad("v", [(0, lighten(body, 0.35)), (1, body)]))
    c.paste(tk)
    # the notches must cut through: redraw them transparent on the full image
    d = ImageDraw.Draw(c.img)
    s = c.ss
    for sx in (x0 - 3.4, x1 + 3.4):
        d.ellipse([(sx - 10) * s, (64 - 10) * s, (sx + 10) * s, (64 + 10) * s], fill=(0, 0, 0, 0))
    # the ink ring around each notch
    for sx in (x0 - 3.4, x1 + 3.4):
        pts = ellipse_pts(sx, 64, 11.7, 11.7, 24, -90, 90) if sx < 64 else ellipse_pts(sx, 64, 11.7, 11.7, 24, 90, 270)
        c.line(pts, 3.4, INK)
    # perforation
    for k in range(7):
        c.circle(92, y0 + 8 + k * 10.7, 2.2, darken(body, 0.3))
    # inner border
    c.line([(x0 + 16, y0 + 6), (86, y0 + 6)], 2, (255, 255, 255, 120))
    gift_box(c, 52, 68, 54, 44, tier, 2.4)
    for k in range(tier):
        c.star(106, y0 + 18 + k * 15, 6.5, 3, GOLD_LIGHT, INK, 1.6, rnd=0.6)
    return c.result()


# ---- tier stars ----------------------------------------------------------------------------------

STAR_TIERS = {
    1: ("bronze", [(0, lighten(BRONZE, 0.45)), (0.5, BRONZE), (1, darken(BRONZE, 0.3))]),
    # a steel silver, dark enough to read as a filled star on the cream panels beside the bronze ones
    2: ("silver", [(0, hexc("#E2EAF4")), (0.45, hexc("#9AACC4")), (1, hexc("#5A6B86"))]),
    3: ("gold", [(0, GOLD_LIGHT), (0.5, GOLD), (1, GOLD_DARK)]),
    4: ("jade", [(0, lighten(JADE, 0.5)), (0.5, JADE), (1, darken(JADE, 0.3))]),
    5: ("amethyst", [(0, lighten(AMETHYST, 0.5)), (0.5, AMETHYST), (1, darken(AMETHYST, 0.3))]),
    6: ("rainbow", [(i / (len(RAINBOW) - 1), col) for i, col in enumerate(RAINBOW)]),
}


def tier_star(tier, size=40):
    c = Canvas(size, size)
    name, stops = STAR_TIERS[tier]
    cx, cy = size / 2, size / 2 + size * 0.03
    ro, ri = size * 0.45, size * 0.21
    pts = round_poly(star_pts(cx, cy, ro, ri), size * 0.04, 4)
    c.poly(pts, INK, INK, size * 0.05)
    inner = round_poly(star_pts(cx, cy, ro - size * 0.035, ri - size * 0.02), size * 0.03, 4)
    c.poly(inner, Grad("d" if tier == 6 else "v", stops, (cx - ro, cy - ro, cx + ro, cy + ro)))
    c.poly(round_poly(star_pts(cx, cy, ro * 0.5, ri * 0.5), 1, 3), (255, 255, 255, 70))
    c.ellipse(cx - size * 0.1, cy - size * 0.18, size * 0.07, size * 0.045, (255, 255, 255, 220))
    if tier == 6:
        c.sparkle(size * 0.82, size * 0.16, size * 0.13, WHITE)
    return c.result()


# ---- cards ---------------------------------------------------------------------------------------

CARD_QUALITY = {
    1: ("bronze", [(0, lighten(BRONZE, 0.35)), (0.5, BRONZE), (1, darken(BRONZE, 0.35))], hexc("#5A3350")),
    2: ("silver", [(0, WHITE), (0.5, SILVER), (1, hexc("#7C8AA0"))], hexc("#3F4A78")),
    3: ("gold", [(0, GOLD_LIGHT), (0.5, GOLD), (1, GOLD_DEEP)], hexc("#6A2E5A")),
    4: ("prism", [(i / (len(RAINBOW) - 1), col) for i, col in enumerate(RAINBOW)], hexc("#3A2A6E")),
}

CARD = 128
CARD_IN = (11, 11, 117, 117)   # the picture window


def card_back(c, k):
    name, stops, back = CARD_QUALITY[k]
    c.rrect(2, 2, CARD - 2, CARD - 2, 16, INK)
    c.rrect(5, 5, CARD - 5, CARD - 5, 13, Grad("d" if k == 4 else "v", stops, (5, 5, CARD - 5, CARD - 5)))
    x0, y0, x1, y1 = CARD_IN
    c.rrect(x0, y0, x1, y1, 9, Grad("r", [(0, lighten(back, 0.35)), (1, darken(back, 0.25))],
                                    (x0 - 30, y0 - 10, x1 + 30, y1 + 50)))
    # spotlight rays
    rays = c.layer()
    for a in range(-70, 71, 28):
        p0 = (64, 4)
        p1 = (64 + 150 * math.sin(math.radians(a - 6)), 4 + 150 * math.cos(math.radians(a - 6)))
        p2 = (64 + 150 * math.sin(math.radians(a + 6)), 4 + 150 * math.cos(math.radians(a + 6)))
        rays.poly([p0, p1, p2], (255, 255, 255, 255))
    win = c.layer()
    win.rrect(x0, y0, x1, y1, 9, WHITE)
    rays.clip_to(win)
    c.paste(rays, 0.07 if k < 4 else 0.12)
    if k == 4:
        holo = c.layer()
        for i in range(-3, 6):
            x = i * 30
            holo.poly([(x, 128), (x + 14, 128), (x + 14 + 128, 0), (x + 128, 0)], RAINBOW[(i + 3) % 7])
        holo.clip_to(win)
        c.paste(holo, 0.16)


def card_frame(c, k):
    """The frame drawn over the picture: an inner rim and corner studs."""
    name, stops, back = CARD_QUALITY[k]
    x0, y0, x1, y1 = CARD_IN
    ring = c.layer()
    ring.rrect(x0 - 1, y0 - 1, x1 + 1, y1 + 1, 10, INK)
    d = ImageDraw.Draw(ring.img)
    s = ring.ss
    d.rounded_rectangle([(x0 + 1.6) * s, (y0 + 1.6) * s, (x1 - 1.6) * s, (y1 - 1.6) * s], radius=8 * s,
                        fill=(0, 0, 0, 0))
    c.paste(ring)
    c.line([(16, 6.5), (112, 6.5)], 1.6, (255, 255, 255, 150))
    for (px, py) in ((8.5, 8.5), (119.5, 8.5), (8.5, 119.5), (119.5, 119.5)):
        c.circle(px, py, 4.2, INK)
        c.circle(px, py, 2.8, lighten(stops[len(stops) // 2][1], 0.5) if k < 4 else WHITE)
    if k == 4:
        c.sparkle(108, 20, 7, WHITE)


def card_bg(k):
    c = Canvas(CARD, CARD)
    card_back(c, k)
    card_frame(c, k)
    return c.result()


def role_card(role, k):
    c = Canvas(CARD, CARD)
    card_back(c, k)
    art = cast.render(role, cast.CARD_POSE[k])
    x0, y0, x1, y1 = cast.CARD_CROPS[k]
    wx0, wy0, wx1, wy1 = CARD_IN
    ww = wx1 - wx0
    # the crop box scaled into the window
    s = art.ss
    src = Image.new("RGBA", (int((x1 - x0) * s), int((y1 - y0) * s)), (0, 0, 0, 0))
    src.alpha_composite(art.img, (int(-x0 * s), int(-y0 * s)))
    pic = src.resize((int(ww * c.ss), int((wy1 - wy0) * c.ss)), Image.LANCZOS)
    layer = c.layer()
    layer.img.alpha_composite(pic, (int(wx0 * c.ss), int(wy0 * c.ss)))
    # a soft floor shadow under full figures
    win = c.layer()
    win.rrect(wx0, wy0, wx1, wy1, 9, WHITE)
    if k == 4:
        sh = c.layer()
        sh.ellipse(64, 113, 30, 5, (20, 8, 28, 110))
        sh.clip_to(win)
        c.paste(sh)
    layer.clip_to(win)
    c.paste(layer)
    card_frame(c, k)
    # role colour tab at the bottom, quality pips
    col = ROLE_COLOURS[role]
    c.rrect(38, 112, 90, 124, 6, col, INK, 2.2)
    for i in range(k):
        px = 64 + (i - (k - 1) / 2) * 11
        c.star(px, 118, 4.6, 2.1, WHITE, None, 0)
    return c.result()


# ---- diamond shop packs --------------------------------------------------------------------------

PACK_GEMS = [(GEM, GEM_DARK), (hexc("#FF7FB8"), hexc("#C43C7C")), (hexc("#8C6BFF"), hexc("#5236C9"))]

PACK_NAMES = {
    1: "a single gem",
    2: "three gems",
    3: "a heap of gems",
    4: "a leather pouch spilling gems",
    5: "an open chest of gems",
    6: "a great golden chest overflowing with gems, with a crown",
}


def _gem_heap(c, cx, base, spots, scale=1.0):
    """Gems at (dx, dy, r) offsets from (cx, base), drawn back to front, colours taking turns."""
    for i, (dx, dy, r) in enumerate(spots):
        col, dark = PACK_GEMS[i % len(PACK_GEMS)]
        gem(c, cx + dx * scale, base + dy * scale, r * scale, col, dark, max(2.0, r * scale * 0.1))


def _chest(c, cx, cy, w, h, body, trim, ow=3.2):
    x0, x1 = cx - w / 2, cx + w / 2
    c.rrect(x0, cy, x1, cy + h, w * 0.06, Grad("v", [(0, body), (1, darken(body, 0.25))]), INK, ow)
    c.rrect(x0, cy, x1, cy + h * 0.22, w * 0.04, trim, INK, ow * 0.8)
    for px in (x0 + w * 0.16, x1 - w * 0.16):
        c.rrect(px - w * 0.05, cy, px + w * 0.05, cy + h, 1, trim, INK, ow * 0.6)
    c.rrect(cx - w * 0.08, cy + h * 0.3, cx + w * 0.08, cy + h * 0.62, 3, GOLD_LIGHT, INK, ow * 0.7)
    c.circle(cx, cy + h * 0.44, w * 0.025, INK)


def shop_pack(n, size=128):
    """The picture of shop pack n (1..6): more gems the bigger the pack."""
    c = Canvas(size, size)
    m = size / 2
    if n == 1:
        gem(c, m, 66, 38, ow=3.2)
    elif n == 2:
        _gem_heap(c, m, 78, [(-26, 8, 22), (26, 8, 22), (0, -10, 30)])
    elif n == 3:
        _gem_heap(c, m, 82, [(-34, 14, 18), (34, 14, 18), (-14, 18, 18), (16, 18, 18), (-20, -6, 22),
                             (20, -6, 22), (0, -24, 26)])
    elif n == 4:
        # a pouch with gems at its mouth
        pouch = smooth_closed([(m - 38, 118), (m - 46, 82), (m - 24, 54), (m + 24, 54), (m + 46, 82),
                               (m + 38, 118)], 10)
        c.poly(pouch, Grad("v", [(0, hexc("#B0703E")), (1, hexc("#7A4522"))]), INK, 3.2)
        c.rrect(m - 28, 48, m + 28, 60, 6, GOLD, INK, 2.4)
        _gem_heap(c, m, 40, [(-22, 4, 16), (22, 4, 16), (0, -6, 22)])
        gem(c, m + 34, 108, 12, hexc("#FF7FB8"), hexc("#C43C7C"), 2.0)
    elif n == 5:
        _chest(c, m, 62, 100, 52, hexc("#9A5B34"), GOLD_DARK)
        _gem_heap(c, m, 58, [(-30, 0, 16), (30, 0, 16), (-10, -4, 18), (12, -4, 18), (0, -22, 22)])
    else:
        _chest(c, m, 64, 112, 54, GOLD_DARK, GOLD_LIGHT)
        _gem_heap(c, m, 60, [(-40, 2, 16), (40, 2, 16), (-20, -2, 18), (20, -2, 18), (-8, -22, 20),
                             (14, -20, 20), (0, -40, 22)])
        kx, ky = m, 14
        crown = [(kx - 18, ky + 10), (kx - 20, ky - 8), (kx - 9, ky + 1), (kx, ky - 12), (kx + 9, ky + 1),
                 (kx + 20, ky - 8), (kx + 18, ky + 10)]
        c.poly(crown, GOLD_LIGHT, INK, 2.4)
    c.sparkle(size - 20, 22, 9, INK)
    c.sparkle(size - 20, 22, 7, WHITE)
    return c.result()
