"""Interface skin: panels, buttons, bars, bubbles, small markers, feature icons, backgrounds, effects."""
import math
import random

from PIL import Image, ImageDraw

from . import items
from .canvas import (Canvas, Grad, bezier, darken, ellipse_pts, lighten, mix, rgba, rot, round_poly,
                     smooth_closed, smooth_open, star_pts)
from .glyphs import draw_text
from .palette import (BLUE, BTN_BLUE, BTN_GRAY, BTN_GREEN, BTN_ORANGE, CREAM, CREAM2, CURTAIN, CURTAIN_DARK, CURTAIN_LIGHT, CYAN, GEM, GOLD, GOLD_DARK,
                      GOLD_DEEP, GOLD_LIGHT, GRAY, GREEN, INK, INK_SOFT, LILAC, NIGHT, ORANGE, PLUM, PLUM2,
                      PLUM3, RAINBOW, RED, ROLE_COLOURS, SILVER, SKIN, WHITE, WOOD, WOOD_DARK, WOOD_LIGHT, hexc)

# ---- panels and buttons --------------------------------------------------------------------------


def panel(dark=False, size=96):
    c = Canvas(size, size)
    s = size
    c.rrect(1, 1, s - 1, s - 1, 26, INK)
    c.rrect(4, 4, s - 4, s - 4, 23, Grad("v", [(0, GOLD_LIGHT), (0.5, GOLD), (1, GOLD_DARK)]))
    if dark:
        c.rrect(9, 9, s - 9, s - 9, 18, INK_SOFT)
        c.rrect(10.5, 10.5, s - 10.5, s - 10.5, 17, Grad("v", [(0, PLUM3), (1, PLUM2)]))
        c.line([(26, 14), (s - 26, 14)], 2, (255, 255, 255, 40))
    else:
        c.rrect(9, 9, s - 9, s - 9, 18, GOLD_DEEP)
        c.rrect(10.5, 10.5, s - 10.5, s - 10.5, 17, Grad("v", [(0, CREAM), (1, CREAM2)]))
        c.line([(26, 14.5), (s - 26, 14.5)], 2.4, (255, 255, 255, 200))
    c.line([(24, 5.6), (s - 24, 5.6)], 1.6, (255, 255, 255, 150))
    return c.result()


BUTTONS = {
    "btnGreen": BTN_GREEN,
    "btnBlue": BTN_BLUE,
    "btnOrange": BTN_ORANGE,
    "btnGray": BTN_GRAY,
}


def button(col, w=192, h=80):
    c = Canvas(w, h)
    lip = darken(col, 0.32)
    c.rrect(1, 1, w - 1, h - 1, 28, INK)
    c.rrect(4, 8, w - 4, h - 4, 25, lip)
    c.rrect(4, 4, w - 4, h - 11, 25, Grad("v", [(0, lighten(col, 0.16)), (0.6, col), (1, darken(col, 0.06))]))
    c.rrect(14, 9, w - 14, h * 0.42, 14, (255, 255, 255, 38))
    c.circle(22, 17, 3.4, (255, 255, 255, 160))
    return c.result()


def btn_close(size=64):
    c = Canvas(size, size)
    m = size / 2
    c.circle(m, m, m - 1, INK)
    c.circle(m, m, m - 4, Grad("v", [(0, GOLD_LIGHT), (1, GOLD_DARK)]))
    c.circle(m, m + 1.5, m - 9, darken(RED, 0.3))
    c.circle(m, m, m - 9, Grad("v", [(0, lighten(RED, 0.25)), (1, RED)]))
    d = (m - 9) * 0.42
    for a, b in (((m - d, m - d), (m + d, m + d)), ((m + d, m - d), (m - d, m + d))):
        c.line([a, b], 7.5, INK)
    for a, b in (((m - d, m - d), (m + d, m + d)), ((m + d, m - d), (m - d, m + d))):
        c.line([a, b], 5, WHITE)
    c.ellipse(m - 8, m - 13, 6, 3.4, (255, 255, 255, 120))
    return c.result()


def bar_bg(w=240, h=32):
    c = Canvas(w, h)
    c.rrect(0.5, 0.5, w - 0.5, h - 0.5, h / 2, INK)
    c.rrect(3, 3, w - 3, h - 3, h / 2 - 3, Grad("v", [(0, NIGHT), (1, PLUM2)]))
    c.rrect(6, 4.5, w - 6, 9, 3, (0, 0, 0, 60))
    return c.result()


def bar_fill(w=240, h=32):
    c = Canvas(w, h)
    c.rrect(3, 3, w - 3, h - 3, h / 2 - 3, Grad("v", [(0, GOLD_LIGHT), (0.45, GOLD), (1, GOLD_DARK)]))
    c.rrect(10, 6, w - 10, 11, 2.5, (255, 255, 255, 150))
    return c.result()


def tip(w=320, h=72):
    c = Canvas(w, h)
    c.rrect(1, 1, w - 1, h - 1, 24, (255, 201, 74, 230))
    c.rrect(3.5, 3.5, w - 3.5, h - 3.5, 22, (30, 15, 43, 230))
    return c.result()


def talk(w=240, h=140):
    c = Canvas(w, h)
    body = (6, 6, w - 6, h - 34)
    tail = [(40, h - 40), (30, h - 6), (78, h - 40)]
    c.poly(tail, INK, INK, 3.4)
    c.rrect(*body, 30, WHITE, INK, 3.4)
    c.poly([(42, h - 42), (34, h - 13), (74, h - 42)], WHITE)
    return c.result()


def red_point(size=28):
    c = Canvas(size, size)
    m = size / 2
    c.circle(m, m, m - 0.8, WHITE, INK, 0.8)
    c.circle(m, m, m - 3.4, Grad("v", [(0, lighten(RED, 0.25)), (1, darken(RED, 0.1))]))
    c.ellipse(m - 3, m - 4.5, 3.6, 2.4, (255, 255, 255, 170))
    return c.result()


def lock(size=64):
    c = Canvas(size, size)
    sh = ellipse_pts(32, 28, 14, 16, 20, 180, 360)
    c.line(sh + [(46, 30)], 12, INK)
    c.line([(18, 30)] + sh + [(46, 30)], 7, Grad("v", [(0, WHITE), (1, SILVER)]))
    c.rrect(10, 26, 54, 58, 9, Grad("v", [(0, GOLD_LIGHT), (0.5, GOLD), (1, GOLD_DARK)]), INK, 3.2)
    c.rrect(15, 30, 49, 34, 2, (255, 255, 255, 130))
    c.circle(32, 40, 5, INK)
    c.poly([(29, 42), (35, 42), (36, 51), (28, 51)], INK)
    return c.result()


def arrow(right, size=64):
    c = Canvas(size, size)
    pts = [(20, 8), (52, 32), (20, 56)] if right else [(44, 8), (12, 32), (44, 56)]
    pts = round_poly([(x, y) for x, y in pts], 7, 6)
    c.poly(pts, INK, INK, 4)
    inner = round_poly([(22, 14), (46, 32), (22, 50)] if right else [(42, 14), (18, 32), (42, 50)], 5, 6)
    c.poly(inner, Grad("v", [(0, GOLD_LIGHT), (0.6, GOLD), (1, GOLD_DARK)]))
    c.line([(26, 19), (36, 26)] if right else [(38, 19), (28, 26)], 3, (255, 255, 255, 160))
    return c.result()


def cover(size=96):
    c = Canvas(size, size)
    c.rrect(0, 0, size, size, 24, (20, 8, 30, 165))
    return c.result()


# ---- feature icons -------------------------------------------------------------------------------


def badge(c, ring=GOLD):
    c.circle(48, 48, 46, INK)
    c.circle(48, 48, 43, Grad("v", [(0, lighten(ring, 0.4)), (0.5, ring), (1, darken(ring, 0.3))]))
    c.circle(48, 48, 37.5, INK_SOFT)
    c.circle(48, 48, 36, Grad("v", [(0, PLUM3), (1, PLUM2)]))
    c.ellipse(48, 24, 24, 9, (255, 255, 255, 30))


def icon_invest():
    c = Canvas(96, 96)
    badge(c)
    for i, (x, n) in enumerate(((30, 2), (48, 3), (66, 4))):
        for k in range(n):
            items.coin_edge(c, x, 70 - k * 8, 10, 4.4, 2)
    arrow_pts = [(24, 50), (44, 32), (54, 42), (66, 28)]
    c.line(arrow_pts, 9, INK)
    c.poly([(58, 22), (76, 18), (72, 36)], GREEN, INK, 2.6)
    c.line(arrow_pts, 5, GREEN)
    return c.result()


def icon_battle():
    c = Canvas(96, 96)
    badge(c)
    sh = smooth_closed([(48, 18), (72, 26), (70, 52), (48, 78), (26, 52), (24, 26)], 6)
    c.poly(sh, Grad("v", [(0, lighten(CURTAIN, 0.2)), (1, CURTAIN_DARK)]), INK, 3)
    c.poly(smooth_closed([(48, 24), (66, 30), (64, 50), (48, 70), (32, 50), (30, 30)], 6), None)
    c.line(smooth_closed([(48, 24), (66, 30), (64, 50), (48, 70), (32, 50), (30, 30)], 6) + [(48, 24)], 2.4,
           GOLD)
    bolt = [(52, 26), (36, 52), (47, 52), (42, 70), (60, 42), (49, 42), (56, 26)]
    c.poly(bolt, GOLD_LIGHT, INK, 2.6)
    return c.result()


def icon_jitian():
    c = Canvas(96, 96)
    badge(c, ring=hexc("#B07BFF"))
    arc = ellipse_pts(48, 50, 27, 27, 30, -60, 220)
    c.line(arc, 9, INK)
    c.line(arc, 5, CYAN)
    end = arc[-1]
    c.poly([(end[0] - 10, end[1] + 8), (end[0] + 9, end[1] + 4), (end[0] - 2, end[1] - 12)], CYAN, INK, 2.4)
    c.star(48, 50, 17, 7.5, Grad("v", [(0, GOLD_LIGHT), (1, GOLD)]), INK, 2.6, rnd=1.2)
    c.sparkle(70, 24, 7, WHITE)
    return c.result()


def icon_box():
    c = Canvas(96, 96)
    badge(c)
    items.gift_box(c, 48, 56, 48, 36, 3, 2.6)
    return c.result()


def icon_rank():
    c = Canvas(96, 96)
    badge(c)
    gold = Grad("v", [(0, GOLD_LIGHT), (0.5, GOLD), (1, GOLD_DARK)])
    for sx in (-1, 1):
        c.line(ellipse_pts(48 + sx * 20, 36, 10, 10, 12, 90 - sx * 90 - 60, 90 - sx * 90 + 60), 5, INK)
    for sx in (-1, 1):
        c.line(ellipse_pts(48 + sx * 20, 36, 10, 10, 12, 90 - sx * 90 - 60, 90 - sx * 90 + 60), 2.4, GOLD)
    cup = [(30, 22), (66, 22), (64, 38), (56, 52), (40, 52), (32, 38)]
    c.poly(round_poly(cup, 6), gold, INK, 2.8)
    c.rrect(43, 52, 53, 62, 2, GOLD_DARK, INK, 2.4)
    c.rrect(34, 62, 62, 72, 3, WOOD_DARK, INK, 2.6)
    c.star(48, 34, 8, 3.6, WHITE)
    c.line([(36, 28), (38, 38)], 2.4, (255, 255, 255, 170))
    return c.result()


def icon_task():
    c = Canvas(96, 96)
    badge(c)
    c.rrect(28, 22, 68, 76, 6, WOOD_LIGHT, INK, 2.8)
    c.rrect(32, 28, 64, 72, 3, CREAM)
    c.rrect(39, 18, 57, 28, 4, SILVER, INK, 2.4)
    for k in range(3):
        y = 38 + k * 11
        c.rrect(36, y - 3, 42, y + 3, 1.5, WHITE, INK, 1.6)
        c.line([(46, y), (60, y)], 3, LILAC)
    c.line([(36, 38), (39, 41), (45, 33)], 3, GREEN)
    c.line([(36, 49), (39, 52), (45, 44)], 3, GREEN)
    return c.result()


def icon_reward():
    c = Canvas(96, 96)
    badge(c)
    c.rrect(24, 46, 72, 74, 4, Grad("v", [(0, WOOD_LIGHT), (1, WOOD)]), INK, 2.8)
    lid = ellipse_pts(48, 46, 24, 16, 20, 180, 360)
    c.poly(lid, Grad("v", [(0, lighten(WOOD_LIGHT, 0.2)), (1, WOOD)]), INK, 2.8)
    for x in (30, 66):
        c.rrect(x - 3, 32, x + 3, 74, 1, GOLD, INK, 1.6)
    c.rrect(23, 44, 73, 49, 1, GOLD, INK, 1.6)
    c.rrect(43, 46, 53, 58, 2, GOLD_LIGHT, INK, 2)
    c.circle(48, 51, 1.8, INK)
    # small clock
    c.circle(68, 30, 12, CREAM, INK, 2.4)
    c.line([(68, 30), (68, 23)], 2.4, INK)
    c.line([(68, 30), (73, 33)], 2.4, INK)
    return c.result()


def icon_sign():
    c = Canvas(96, 96)
    badge(c)
    c.rrect(24, 26, 72, 74, 7, CREAM, INK, 2.8)
    c.rrect(24, 26, 72, 40, 7, RED)
    c.rrect(24, 33, 72, 40, 0, RED)
    for x in (36, 60):
        c.rrect(x - 3, 20, x + 3, 32, 3, SILVER, INK, 2)
    for r in range(2):
        for q in range(3):
            c.rrect(31 + q * 12, 45 + r * 12, 39 + q * 12, 53 + r * 12, 2, lighten(LILAC, 0.4))
    c.line([(40, 58), (48, 66), (66, 44)], 8, INK)
    c.line([(40, 58), (48, 66), (66, 44)], 4.4, GREEN)
    return c.result()


def icon_shop():
    c = Canvas(96, 96)
    badge(c)
    c.line(ellipse_pts(48, 34, 11, 12, 16, 180, 360), 6, INK)
    c.line(ellipse_pts(48, 34, 11, 12, 16, 180, 360), 3, CREAM)
    bag = round_poly([(28, 34), (68, 34), (72, 74), (24, 74)], 5)
    c.poly(bag, Grad("v", [(0, lighten(ROLE_COLOURS[9], 0.2)), (1, ROLE_COLOURS[9])]), INK, 2.8)
    items.gem(c, 48, 56, 13, ow=2)
    return c.result()


def icon_double_gold():
    c = Canvas(96, 96)
    badge(c)
    items.coin(c, 42, 44, 20, 2.6)
    draw_text(c, "x2", 64, 66, 22, 6, WHITE, INK, 2.4)
    return c.result()


def icon_info():
    c = Canvas(96, 96)
    badge(c)
    c.circle(48, 48, 24, Grad("v", [(0, lighten(BLUE, 0.25)), (1, BLUE)]), INK, 2.8)
    draw_text(c, "i", 48, 48, 28, 7, WHITE)
    return c.result()


def icon_name():
    c = Canvas(96, 96)
    badge(c)
    # name tag
    c.rrect(20, 50, 62, 72, 5, CREAM, INK, 2.6)
    c.line([(27, 61), (50, 61)], 3, LILAC)
    # pencil
    cx, cy, ang = 58, 42, -45
    body = rot([(cx - 26, cy - 6), (cx + 14, cy - 6), (cx + 14, cy + 6), (cx - 26, cy + 6)], cx, cy, ang)
    tipp = rot([(cx + 14, cy - 6), (cx + 28, cy), (cx + 14, cy + 6)], cx, cy, ang)
    lead = rot([(cx + 23, cy - 2.4), (cx + 28, cy), (cx + 23, cy + 2.4)], cx, cy, ang)
    eraser = rot([(cx - 34, cy - 6), (cx - 26, cy - 6), (cx - 26, cy + 6), (cx - 34, cy + 6)], cx, cy, ang)
    c.poly(eraser, hexc("#F07A86"), INK, 2.4)
    c.poly(body, GOLD, INK, 2.4)
    c.poly(tipp, CREAM2, INK, 2.4)
    c.poly(lead, INK)
    c.line(rot([(cx - 24, cy - 2), (cx + 12, cy - 2)], cx, cy, ang), 2, GOLD_LIGHT)
    return c.result()


def icon_ad():
    c = Canvas(96, 96)
    c.rrect(6, 16, 90, 80, 16, INK)
    c.rrect(9.5, 19.5, 86.5, 76.5, 13, Grad("v", [(0, lighten(ORANGE, 0.2)), (1, darken(RED, 0.05))]))
    c.rrect(16, 24, 80, 36, 6, (255, 255, 255, 60))
    tri = round_poly([(38, 30), (64, 48), (38, 66)], 4)
    c.poly(tri, WHITE, INK, 3)
    for x in (16, 80):
        for k in range(3):
            c.rrect(x - 3, 32 + k * 12, x + 3, 38 + k * 12, 1.5, (255, 255, 255, 120))
    return c.result()


def icon_event():
    c = Canvas(96, 96)
    burst = []
    for i in range(24):
        r = 44 if i % 2 == 0 else 34
        a = math.radians(-90 + i * 15)
        burst.append((48 + r * math.cos(a), 48 + r * math.sin(a)))
    c.poly(round_poly(burst, 2.5, 3), INK, INK, 2.5)
    burst2 = [(48 + (x - 48) * 0.9, 48 + (y - 48) * 0.9) for x, y in burst]
    c.poly(round_poly(burst2, 2, 3), Grad("v", [(0, GOLD_LIGHT), (0.5, ORANGE), (1, darken(ORANGE, 0.2))]))
    c.circle(48, 48, 24, (255, 255, 255, 50))
    items.coin(c, 34, 60, 11, 2)
    draw_text(c, "!", 50, 46, 38, 9, WHITE, INK, 2.6)
    return c.result()


def icon_qte():
    c = Canvas(96, 96)
    cx, cy = 37, 36
    for r, col in ((36, lighten(GOLD, 0.5)), (27, GOLD)):
        pts = ellipse_pts(cx, cy, r, r, 72)
        c.line(pts + pts[:1], 4.5, col, INK, 2)
    items.coin(c, cx, cy, 16, 2.4)
    # a tapping hand: index finger reaching up-left to the coin
    skin = SKIN[1]
    ang = -128
    tip_ = (cx + 14, cy + 16)
    base = along_pt(tip_, ang + 180, 24)
    fist = rot(round_poly([(base[0] - 12, base[1] - 7), (base[0] + 14, base[1] - 10),
                           (base[0] + 17, base[1] + 15), (base[0] - 7, base[1] + 18)], 8), base[0], base[1], 8)
    c.line([tip_, base], 13, skin, INK, 3)
    c.poly(fist, skin, INK, 3)
    c.line([tip_, along_pt(tip_, ang + 180, 18)], 13, skin)
    c.ellipse(tip_[0] + 1, tip_[1] + 2, 3.6, 2.6, darken(skin, 0.1))
    for k in range(3):
        p0 = (base[0] + 2 + k * 6, base[1] - 4 + k * 2)
        c.line([p0, (p0[0] + 2, p0[1] + 8)], 2.4, darken(skin, 0.25))
    return c.result()


def along_pt(p, ang_deg, d):
    a = math.radians(ang_deg)
    return (p[0] + math.cos(a) * d, p[1] + math.sin(a) * d)


# ---- backgrounds ---------------------------------------------------------------------------------


def curtain(c, x0, x1, y0, y1, side, folds=5, tie_y=None):
    """A stage curtain hanging between x0 and x1; side -1 = left (gathered towards the left edge)."""
    w = x1 - x0
    fw = w / folds
    for i in range(folds):
        a = x0 + i * fw
        b = a + fw + 1
        if tie_y:
            # gather to the tie: the fold narrows towards the outer edge at tie_y
            edge = x0 if side < 0 else x1
            gather = 0.35
            ta = edge + (a - edge) * gather
            tb = edge + (b - edge) * gather
            pts = ([(a, y0), (b, y0)] + smooth_open([(b, y0), (b, tie_y * 0.55 + y0 * 0.45), (tb, tie_y)], 8)
                   + smooth_open([(tb, tie_y), (tb + (b - tb) * 0.5, (tie_y + y1) / 2), (b + side * 6, y1)], 8)
                   + [(a + side * 6, y1)]
                   + smooth_open([(a + side * 6, y1), (ta + (a - ta) * 0.5, (tie_y + y1) / 2), (ta, tie_y)], 8)
                   + smooth_open([(ta, tie_y), (a, tie_y * 0.55 + y0 * 0.45), (a, y0)], 8))
        else:
            pts = [(a, y0), (b, y0), (b, y1), (a, y1)]
        g = Grad("h", [(0, CURTAIN_DARK), (0.45, CURTAIN_LIGHT), (0.7, CURTAIN), (1, CURTAIN_DARK)],
                 (min(p[0] for p in pts), y0, max(p[0] for p in pts), y1))
        c.poly(pts, g)
    if tie_y:
        edge = x0 if side < 0 else x1
        tx = edge + (x1 - x0) * 0.35 * (1 if side < 0 else -1)
        c.rrect(min(edge, tx) - 6, tie_y - 12, max(edge, tx) + 6, tie_y + 12, 10, GOLD, INK, 3)
        c.circle(tx, tie_y + 16, 10, GOLD, INK, 3)
        c.poly([(tx - 8, tie_y + 20), (tx + 8, tie_y + 20), (tx + 12, tie_y + 64), (tx - 12, tie_y + 64)],
               GOLD, INK, 3)
        for k in range(5):
            x = tx - 9 + k * 4.5
            c.line([(x, tie_y + 30), (x, tie_y + 62)], 1.6, GOLD_DARK)


def valance(c, w, h):
    """The scalloped top border of the stage with a gold fringe."""
    n = 6
    sw = w / n
    pts = [(0, 0), (w, 0), (w, h * 0.55)]
    for i in range(n, 0, -1):
        x1 = i * sw
        x0 = x1 - sw
        pts += ellipse_pts((x0 + x1) / 2, h * 0.55, sw / 2, h * 0.45, 16, 0, 180)
    pts.append((0, h * 0.55))
    c.poly(pts, Grad("v", [(0, CURTAIN_DARK), (0.6, CURTAIN), (1, CURTAIN_LIGHT)], (0, 0, w, h)), INK, 4)
    # gold piping along the lower edge
    edge = []
    for i in range(n):
        x0 = i * sw
        edge += ellipse_pts(x0 + sw / 2, h * 0.55, sw / 2, h * 0.45, 16, 180, 0)
    c.line(edge, 6, GOLD)
    for i in range(n + 1):
        x = i * sw
        c.circle(x, h * 0.55, 9, GOLD, INK, 3)
        c.poly([(x - 6, h * 0.55 + 6), (x + 6, h * 0.55 + 6), (x + 9, h * 0.55 + 34), (x - 9, h * 0.55 + 34)],
               GOLD, INK, 2.4)
    c.line([(0, h * 0.18), (w, h * 0.18)], 5, GOLD)
    c.line([(0, h * 0.18 + 8), (w, h * 0.18 + 8)], 2, GOLD_DARK)


def stage_floor(c, w, y0, y1):
    c.poly([(0, y0), (w, y0), (w, y1), (0, y1)], Grad("v", [(0, WOOD_DARK), (0.35, WOOD), (1, WOOD_LIGHT)]))
    vx = w / 2
    for i in range(-8, 9):
        xb = vx + i * 110
        xt = vx + i * 44
        c.line([(xt, y0), (xb, y1)], 2.4, darken(WOOD_DARK, 0.2))
    for k, t in enumerate((0.18, 0.42, 0.72)):
        y = y0 + (y1 - y0) * t
        c.line([(0, y), (w, y)], 1.6, (60, 28, 18, 120))
    c.rrect(-10, y0 - 10, w + 10, y0 + 6, 4, GOLD_DARK, INK, 3)
    c.line([(0, y0 - 6), (w, y0 - 6)], 2, GOLD_LIGHT)


def spotlights(c, w, h, spots, alpha=34):
    beams = c.layer()
    for (x, top_w, x_bot, bot_w, y_bot) in spots:
        beams.poly([(x - top_w, -10), (x + top_w, -10), (x_bot + bot_w, y_bot), (x_bot - bot_w, y_bot)],
                   Grad("v", [(0, (255, 244, 214, 255)), (1, (255, 244, 214, 60))], (0, 0, w, y_bot)))
        beams.ellipse(x_bot, y_bot, bot_w, bot_w * 0.22, (255, 244, 214, 200))
    c.paste(beams, alpha / 255)


def night_sky(c, w, h, seed, n=90):
    rnd = random.Random(seed)
    for _ in range(n):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h)
        r = rnd.choice((1.2, 1.6, 2.2, 3.0))
        a = rnd.randint(80, 220)
        if r >= 3.0:
            c.sparkle(x, y, r * 3, (255, 240, 200, a))
        else:
            c.circle(x, y, r, (255, 240, 220, a))


def bg_main():
    w, h = 720, 1280
    c = Canvas(w, h, ss=2)
    c.rrect(0, 0, w, h, 0, Grad("v", [(0, NIGHT), (0.45, PLUM), (0.8, PLUM2), (1, PLUM2)]))
    night_sky(c, w, h * 0.8, 7, 60)
    # back wall pattern: faint diamonds
    pat = c.layer()
    for j in range(0, 24):
        for i in range(0, 10):
            x = i * 80 + (40 if j % 2 else 0)
            y = 160 + j * 46
            pat.poly([(x, y - 18), (x + 12, y), (x, y + 18), (x - 12, y)], LILAC)
    c.paste(pat, 0.06)
    spotlights(c, w, h, [(170, 16, 250, 170, 1090), (550, 16, 470, 170, 1090), (360, 20, 360, 200, 1110)], 30)
    stage_floor(c, w, 1060, h)
    # footlights
    for i in range(9):
        x = 40 + i * 80
        glow = c.layer()
        glow.ellipse(x, 1070, 40, 18, Grad("r", [(0, (255, 233, 163, 200)), (1, (255, 233, 163, 0))]))
        c.paste(glow)
        c.ellipse(x, 1068, 14, 7, GOLD_LIGHT, INK, 2.4)
    curtain(c, -10, 130, 0, 1110, -1, 4, tie_y=760)
    curtain(c, 590, 730, 0, 1110, 1, 4, tie_y=760)
    valance(c, w, 170)
    return c.result()


def bg_launch():
    w, h = 720, 1280
    c = Canvas(w, h, ss=2)
    c.rrect(0, 0, w, h, 0, Grad("v", [(0, NIGHT), (0.55, PLUM), (1, PLUM3)]))
    night_sky(c, w, h, 11, 140)
    spotlights(c, w, h, [(120, 12, 300, 150, 820), (600, 12, 420, 150, 820)], 40)
    # marquee sign
    x0, y0, x1, y1 = 104, 380, 616, 600
    c.rrect(x0, y0, x1, y1, 48, INK)
    c.rrect(x0 + 6, y0 + 6, x1 - 6, y1 - 6, 42, Grad("v", [(0, GOLD_LIGHT), (0.5, GOLD), (1, GOLD_DARK)]))
    c.rrect(x0 + 26, y0 + 26, x1 - 26, y1 - 26, 26, INK)
    c.rrect(x0 + 30, y0 + 30, x1 - 30, y1 - 30, 24, Grad("v", [(0, CURTAIN), (1, CURTAIN_DARK)]))
    # bulbs around the rim
    per = []
    n = 34
    for i in range(n):
        t = i / n
        L = 2 * (x1 - x0 - 32) + 2 * (y1 - y0 - 32)
        d = t * L
        a, b = x1 - x0 - 32, y1 - y0 - 32
        if d < a:
            p = (x0 + 16 + d, y0 + 16)
        elif d < a + b:
            p = (x1 - 16, y0 + 16 + d - a)
        elif d < 2 * a + b:
            p = (x1 - 16 - (d - a - b), y1 - 16)
        else:
            p = (x0 + 16, y1 - 16 - (d - 2 * a - b))
        per.append(p)
    for x, y in per:
        c.circle(x, y, 7.5, WHITE, INK, 2)
        c.circle(x - 1.5, y - 1.5, 3, (255, 255, 255, 255))
    glowl = c.layer()
    for x, y in per:
        glowl.circle(x, y, 14, (255, 240, 190, 90))
    c.paste(glowl)
    # title
    title = c.layer()
    draw_text(title, "TENFOLD", 360, 490, 66, 17, GOLD, INK, 5, spacing=0.24)
    hl = c.layer()
    draw_text(hl, "TENFOLD", 359, 486, 66, 6, (255, 255, 255, 255), spacing=0.24)
    hl.clip_to(title)
    c.paste(title)
    c.paste(hl, 0.35)
    # ten stars in the role colours
    for i in range(10):
        a = math.radians(205 + i * 130 / 9)
        x, y = 360 + 230 * math.cos(a), 370 + 150 * math.sin(a)
        c.star(x, y, 20, 9, ROLE_COLOURS[i + 1], INK, 3, rnd=1.5)
    # stage at the bottom
    stage_floor(c, w, 1040, h)
    curtain(c, -10, 96, 0, 1080, -1, 3, tie_y=820)
    curtain(c, 624, 730, 0, 1080, 1, 3, tie_y=820)
    valance(c, w, 150)
    # a big star on the stage
    glow = c.layer()
    glow.circle(360, 860, 170, Grad("r", [(0, (255, 233, 163, 150)), (1, (255, 201, 74, 0))]))
    c.paste(glow)
    c.star(360, 860, 110, 48, Grad("v", [(0, GOLD_LIGHT), (1, GOLD_DARK)]), INK, 6, rnd=8)
    c.star(360, 860, 60, 26, (255, 255, 255, 90), None, 0, rnd=4)
    return c.result()


# ---- effects -------------------------------------------------------------------------------------


def double_gold_fx(frame=0, size=160):
    """Glow ring with sparkles; frame 0 is the still, 1..4 loop (sparkles turn, ring breathes)."""
    c = Canvas(size, size)
    m = size / 2
    phase = (frame - 1) / 4 if frame else 0.0
    pulse = 1.0 + 0.06 * math.sin(phase * 2 * math.pi)
    ring = c.layer()
    ring.circle(m, m, 76 * pulse, Grad("r", [(0, (255, 201, 74, 0)), (0.62, (255, 201, 74, 0)),
                                              (0.8, (255, 233, 163, 230)), (0.9, (255, 201, 74, 140)),
                                              (1, (255, 201, 74, 0))]))
    c.paste(ring)
    c.ring(m, m, 58 * pulse, 2.2, (255, 255, 255, 170))
    for i in range(8):
        a = math.radians(i * 45 + phase * 45)
        r = 62 * pulse
        big = i % 2 == 0
        x, y = m + r * math.cos(a), m + r * math.sin(a)
        s = (13 if big else 8) * (1.0 + 0.25 * math.sin((phase + i / 8) * 2 * math.pi))
        c.sparkle(x, y, s + 2, (255, 201, 74, 200))
        c.sparkle(x, y, s, WHITE)
    return c.result()


def level_up_fx(size=160):
    """A burst for a level bought: a golden ring of rays with twinkles, see-through in the middle."""
    c = Canvas(size, size)
    m = size / 2
    for i in range(12):
        a = math.radians(i * 30)
        r0, r1 = size * 0.2, size * (0.46 if i % 2 == 0 else 0.38)
        c.line([(m + r0 * math.cos(a), m + r0 * math.sin(a)), (m + r1 * math.cos(a), m + r1 * math.sin(a))],
               size * 0.035, GOLD, INK, size * 0.012)
    for i in range(6):
        a = math.radians(15 + i * 60)
        r = size * 0.3
        c.sparkle(m + r * math.cos(a), m + r * math.sin(a), size * 0.07, INK)
        c.sparkle(m + r * math.cos(a), m + r * math.sin(a), size * 0.055, GOLD_LIGHT)
    return c.result()


def icon_settings():
    """Settings: a gear on the gold badge."""
    c = Canvas(96, 96)
    badge(c)
    m = 48
    teeth = []
    for i in range(32):
        a = math.radians(i * 11.25)
        r = 27 if (i // 2) % 2 == 0 else 20
        teeth.append((m + r * math.cos(a), m + r * math.sin(a)))
    c.poly(teeth, Grad("v", [(0, lighten(GRAY, 0.4)), (1, GRAY)]), INK, 2.6)
    c.circle(m, m, 8, INK_SOFT, INK, 2.2)
    return c.result()
