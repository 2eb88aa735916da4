"""The ten performers, drawn from simple shapes in a 320 x 400 design space.

Every performer is a Performer subclass: the base class draws the shared body (big round head, small
body, stubby arms and legs, the face with its expressions); a subclass sets colours and draws its hair,
hat, outfit details and prop. A Pose says where the two hands are, which face to make and which
prop mode to use, so the same performer can be drawn for the portrait and for the four card poses.
"hl" is the hand on the viewer's left, "hr" the one on the viewer's right.
"""
import math

from .canvas import (Canvas, Grad, bezier, darken, ellipse_pts, lighten, mix, rgba, rot, round_poly,
                     smooth_closed, smooth_open, star_pts)
from .palette import (BLUSH, CREAM, CREAM2, CURTAIN, CYAN, EYE, GOLD, GOLD_DARK, GOLD_LIGHT, HAIR_AUBURN,
                      HAIR_BLACK, HAIR_BLONDE, HAIR_BROWN, HAIR_CHESTNUT, HAIR_DARK, INK, MOUTH, PLUM,
                      PLUM2, ROLE_COLOURS, SILVER, SKIN, TONGUE, WHITE, WOOD, WOOD_DARK, WOOD_LIGHT,
                      hexc)

W, H = 320, 400
OW = 3.4                      # outline width in design pixels
HX, HY = 160.0, 150.0         # head centre
HRX, HRY = 86.0, 80.0         # head radii
SL, SR = (118.0, 246.0), (202.0, 246.0)   # shoulders
REST_L, REST_R = (100.0, 318.0), (220.0, 318.0)


class Pose:
    def __init__(self, hl=REST_L, hr=REST_R, face="smile", mode="play", sparkle=False, **extra):
        self.hl, self.hr, self.face, self.mode, self.sparkle = hl, hr, face, mode, sparkle
        self.extra = extra

    def get(self, k, default=None):
        return self.extra.get(k, default)


def stick(c, p0, ang_deg, length, width, col, ol=INK, ow=2.6):
    a = math.radians(ang_deg)
    p1 = (p0[0] + math.cos(a) * length, p0[1] + math.sin(a) * length)
    c.line([p0, p1], width, col, ol, ow)
    return p1


def angle_from(p_from, p_to):
    return math.degrees(math.atan2(p_to[1] - p_from[1], p_to[0] - p_from[0]))


def along(p, ang_deg, d):
    a = math.radians(ang_deg)
    return (p[0] + math.cos(a) * d, p[1] + math.sin(a) * d)


class Performer:
    role = 0
    skin = SKIN[0]
    hair = HAIR_DARK
    top = WHITE
    sleeve = None            # colour of the sleeves; None = same as top
    sleeve_len = 0.55        # 0 = bare arms, 1 = long sleeves
    bottom = PLUM2
    skirt = False
    legs = None              # colour of legs under a skirt (None = skin)
    shoes = INK
    long_hair = False
    fringe = "bangs"
    lashes = False

    # ---- whole figure -------------------------------------------------------------------------
    def draw(self, c, pose):
        self.behind(c, pose)
        self.draw_legs(c, pose)
        self.draw_torso(c, pose)
        props = not pose.get("noprop")
        if props:
            self.prop(c, pose, "back")
        self.draw_head(c, pose)
        self.draw_arms(c, pose)
        if props:
            self.prop(c, pose, "front")
        self.draw_hands(c, pose)
        if props:
            self.prop(c, pose, "top")
        if pose.sparkle:
            self.sparkles(c, pose)

    # ---- body ---------------------------------------------------------------------------------
    def behind(self, c, pose):
        if self.long_hair:
            self.back_hair(c)

    def back_hair(self, c, length=150, width=102, col=None):
        col = col or self.hair
        pts = [(HX - 92, HY - 20), (HX - width, HY + 60), (HX - width + 8, HY + length - 20),
               (HX - 62, HY + length), (HX, HY + length - 14), (HX + 62, HY + length),
               (HX + width - 8, HY + length - 20), (HX + width, HY + 60), (HX + 92, HY - 20),
               (HX + 74, HY - 74), (HX, HY - 96), (HX - 74, HY - 74)]
        c.poly(smooth_closed(pts, 8), col, INK, OW)

    def draw_legs(self, c, pose):
        legcol = self.legs or self.skin
        if self.skirt:
            for x in (126, 170):
                c.rrect(x, 330, x + 24, 380, 10, legcol, INK, OW)
        else:
            c.rrect(114, 300, 206, 336, 14, self.bottom, INK, OW)
            for x in (116, 164):
                c.rrect(x, 306, x + 40, 376, 14, self.bottom, INK, OW)
            c.rrect(114, 302, 206, 334, 12, self.bottom)
            c.line([(160, 318), (160, 360)], 2.4, darken(self.bottom, 0.3))
        for x in (138, 182):
            c.ellipse(x, 381, 23, 12, self.shoes, INK, OW)
            c.ellipse(x - 6, 377, 9, 4, lighten(self.shoes, 0.35))
        if self.skirt:
            self.draw_skirt(c, pose)

    def draw_skirt(self, c, pose):
        pts = round_poly([(112, 296), (208, 296), (236, 350), (84, 350)], 12)
        c.poly(pts, self.bottom, INK, OW)

    def torso_pts(self):
        return round_poly([(116, 226), (204, 226), (226, 320), (94, 320)], 22)

    def draw_torso(self, c, pose):
        c.poly(self.torso_pts(), self.top, INK, OW)
        self.outfit(c, pose)

    def outfit(self, c, pose):
        pass

    def draw_arms(self, c, pose):
        sl = self.sleeve or self.top
        for s, h in ((SL, pose.hl), (SR, pose.hr)):
            c.line([s, h], 23, self.skin, INK, OW)
            if self.sleeve_len > 0:
                m = (s[0] + (h[0] - s[0]) * self.sleeve_len, s[1] + (h[1] - s[1]) * self.sleeve_len)
                c.line([s, m], 27, sl, INK, OW)

    def draw_hands(self, c, pose):
        for h in (pose.hl, pose.hr):
            c.circle(h[0], h[1], 14.5, self.skin, INK, OW)

    # ---- head ---------------------------------------------------------------------------------
    def draw_head(self, c, pose):
        for sx in (-1, 1):
            c.ellipse(HX + sx * 84, HY + 18, 14, 16, self.skin, INK, OW)
            c.ellipse(HX + sx * 84, HY + 18, 7, 8, darken(self.skin, 0.08))
        c.ellipse(HX, HY, HRX, HRY, self.skin, INK, OW)
        self.face(c, pose)
        self.hair_front(c, pose)
        self.hat(c, pose)

    def eye(self, c, x, y, kind):
        if kind == "open":
            c.ellipse(x, y, 10, 13, EYE)
            c.circle(x + 3.2, y - 4.5, 4.2, WHITE)
            c.circle(x - 3.5, y + 5, 2, lighten(EYE, 0.5))
        elif kind == "happy":          # ^
            c.line(ellipse_pts(x, y + 6, 11, 11, 12, 200, 340), 5, EYE)
        elif kind == "closed":         # u
            c.line(ellipse_pts(x, y - 2, 10, 8, 12, 20, 160), 4.5, EYE)

    def face(self, c, pose):
        f = pose.face
        ex, ey = 31, HY + 12
        left = right = "open"
        if f == "wink":
            right = "happy"
        elif f in ("joy", "laugh"):
            left = right = "happy"
        elif f == "calm":
            left = right = "closed"
        self.eye(c, HX - ex, ey, left)
        self.eye(c, HX + ex, ey, right)
        if self.lashes:
            for sx, k in ((-1, left), (1, right)):
                if k == "open":
                    x = HX + sx * ex + sx * 8
                    c.line([(x, ey - 8), (x + sx * 6, ey - 13)], 3, EYE)
        for sx in (-1, 1):
            c.ellipse(HX + sx * 52, HY + 36, 14, 8, BLUSH)
        c.ellipse(HX, HY + 27, 3.5, 2.5, darken(self.skin, 0.18))
        my = HY + 40
        if f in ("smile", "calm"):
            c.line(ellipse_pts(HX, my - 6, 12, 9, 14, 25, 155), 4.2, EYE)
        elif f in ("grin", "joy", "wink"):
            pts = ellipse_pts(HX, my - 3, 15, 14, 20, 0, 180)
            c.poly(pts, MOUTH, EYE, 2.6)
            c.ellipse(HX, my + 6, 8, 4.5, TONGUE)
        elif f == "sing":
            c.ellipse(HX, my + 1, 7, 9, MOUTH, EYE, 2.6)
            c.ellipse(HX, my + 6, 4, 3, TONGUE)
        elif f == "laugh":
            pts = ellipse_pts(HX, my - 5, 19, 18, 20, 0, 180)
            c.poly(pts, MOUTH, EYE, 2.6)
            c.ellipse(HX, my + 6, 10, 5, TONGUE)

    # ---- hair ---------------------------------------------------------------------------------
    FRINGES = {
        # offsets from the head centre, right to left, for the lower edge of the fringe
        "bangs": [(84, 30), (78, -6), (64, -24), (48, -20), (32, -34), (14, -26), (-4, -38),
                  (-22, -26), (-40, -36), (-56, -22), (-70, -24), (-80, -4), (-85, 30)],
        "side": [(84, 28), (80, -8), (66, -34), (40, -48), (16, -52), (-4, -46), (-30, -30),
                 (-52, -14), (-70, -6), (-82, 4), (-86, 34)],
        "part": [(85, 44), (80, 6), (64, -26), (40, -46), (14, -58), (0, -48), (-14, -58),
                 (-40, -46), (-64, -26), (-80, 6), (-85, 44)],
        "short": [(84, 6), (76, -26), (56, -42), (30, -44), (8, -50), (-16, -44), (-40, -44),
                  (-62, -38), (-78, -22), (-85, 6)],
    }

    def hair_cap(self, c, fringe=None, col=None, top_bump=0.0, spikes=0, side_len=None):
        col = col or self.hair
        fr = self.FRINGES[fringe or self.fringe]
        rx, ry = HRX + 7, HRY + 9 + top_bump
        a0 = math.degrees(math.atan2(fr[-1][1] / ry, fr[-1][0] / rx)) % 360
        a1 = math.degrees(math.atan2(fr[0][1] / ry, fr[0][0] / rx)) % 360 + 360
        outer = []
        n = 40
        for i in range(n + 1):
            a = math.radians(a0 + (a1 - a0) * i / n)
            r = 1.0
            if spikes and 0.12 < i / n < 0.88 and i % 2 == 1:
                r = 1.16
            outer.append((HX + rx * r * math.cos(a), HY - 4 + ry * r * math.sin(a)))
        lower = [(HX + x, HY + y) for x, y in fr]
        lower = smooth_open(lower, 5)
        pts = outer + lower
        c.poly(pts, col, INK, OW)
        # shine
        c.line(ellipse_pts(HX - 6, HY - 6, rx - 20, ry - 20, 10, 222, 258), 6, lighten(col, 0.3))
        return pts

    def hair_front(self, c, pose):
        self.hair_cap(c)

    def hat(self, c, pose):
        pass

    # ---- props and effects ----------------------------------------------------------------------
    def prop(self, c, pose, phase):
        pass

    def sparkles(self, c, pose):
        spots = pose.get("spots") or [(40, 60, 16), (284, 92, 12), (30, 250, 10), (292, 300, 14),
                                      (250, 30, 9)]
        for x, y, r in spots:
            c.sparkle(x, y, r + 2.5, INK)
            c.sparkle(x, y, r, GOLD_LIGHT)


# -------------------------------------------------------------------------------------------------
# 1 Peach Lin: street busker with a ukulele, hair bun
class Peach(Performer):
    lashes = True
    role = 1
    skin = SKIN[0]
    hair = HAIR_BROWN
    top = ROLE_COLOURS[1]
    sleeve_len = 0.45
    bottom = darken(ROLE_COLOURS[1], 0.12)
    skirt = True
    shoes = hexc("#7A3B3B")
    fringe = "side"

    def behind(self, c, pose):
        c.circle(HX + 4, HY - 92, 32, self.hair, INK, OW)
        c.line(ellipse_pts(HX + 4, HY - 92, 20, 20, 10, 200, 260), 5, lighten(self.hair, 0.3))

    def hair_front(self, c, pose):
        self.hair_cap(c)
        c.ellipse(HX + 4, HY - 76, 24, 9, ROLE_COLOURS[1], INK, 2.8)
        c.ellipse(HX - 4, HY - 78, 6, 3, lighten(ROLE_COLOURS[1], 0.45))

    def outfit(self, c, pose):
        for sx in (-1, 1):
            c.poly(ellipse_pts(HX + sx * 15, 228, 18, 13, 16, 0, 180), CREAM, INK, 2.6)
        c.flatline([(98, 300), (222, 300)], 0.1, self.top)
        for x in (142, 178):
            c.circle(x, 276, 4, CREAM, INK, 2)

    def draw_skirt(self, c, pose):
        super().draw_skirt(c, pose)
        c.line([(90, 340), (230, 340)], 6, CREAM)

    def ukulele(self, c, cx, cy, ang, s=1.0):
        body = "#E59A52"
        def T(pts):
            return rot([(cx + x * s, cy + y * s) for x, y in pts], cx, cy, ang)
        low = ellipse_pts(0, 0, 31, 30, 40)
        up = ellipse_pts(0, -38, 24, 23, 40)
        neck = round_poly([(-7, -56), (7, -56), (6, -128), (-6, -128)], 2)
        head = round_poly([(-11, -150), (11, -150), (9, -126), (-9, -126)], 5)
        c.poly(T(neck), WOOD_DARK, INK, OW)
        c.poly(T(head), WOOD_DARK, INK, OW)
        c.poly(T(low), hexc(body), INK, OW)
        c.poly(T(up), hexc(body), INK, OW)
        c.poly(T(low), hexc(body))
        c.poly(T(ellipse_pts(-6, -6, 18, 16, 20)), lighten(hexc(body), 0.2))
        c.poly(T(ellipse_pts(0, -26, 9, 9, 24)), WOOD_DARK)
        c.poly(T(round_poly([(-13, 12), (13, 12), (13, 18), (-13, 18)], 2)), WOOD_DARK)
        for sx in (-3, 3):
            c.line(T([(sx, 14), (sx, -140)]), 1.2, CREAM)
        for k in range(3):
            c.circle(*T([(-13 + 0, -144 + k * 8)])[0], 2.2, GOLD)
            c.circle(*T([(13, -144 + k * 8)])[0], 2.2, GOLD)

    def prop(self, c, pose, phase):
        if phase != "front":
            return
        m = pose.mode
        if m in ("play", "perform"):
            self.ukulele(c, 148, 300, 55 if m == "play" else 62)
        elif m in ("wave", "cheer"):
            h = pose.hr
            self.ukulele(c, h[0] + 14, h[1] + 95, 10 if m == "wave" else 18, 0.92)
        if m == "perform":
            for x, y, r in ((250, 120, 10), (276, 160, 8)):
                note(c, x, y, r, ROLE_COLOURS[1])

    def draw_hands(self, c, pose):
        super().draw_hands(c, pose)


def note(c, x, y, r, col):
    c.ellipse(x, y, r * 1.2, r, col, INK, 2.6)
    c.line([(x + r * 1.05, y - 2), (x + r * 1.05, y - r * 3.2), (x + r * 2.2, y - r * 2.4)], 3.2, INK)


# -------------------------------------------------------------------------------------------------
# 2 Milo Chen: juggler with a flat cap and three balls
class Milo(Performer):
    role = 2
    skin = SKIN[1]
    hair = HAIR_BLACK
    top = CREAM
    sleeve = CREAM
    sleeve_len = 0.5
    bottom = hexc("#6C5646")
    shoes = hexc("#3B2A2A")
    fringe = "short"

    def hair_front(self, c, pose):
        self.hair_cap(c, "short")

    def hat(self, c, pose):
        teal = ROLE_COLOURS[2]
        crown = smooth_closed([(HX - 96, HY - 30), (HX - 84, HY - 76), (HX - 30, HY - 104),
                               (HX + 40, HY - 104), (HX + 92, HY - 78), (HX + 100, HY - 34),
                               (HX, HY - 26)], 8)
        c.poly(crown, teal, INK, OW)
        c.line(ellipse_pts(HX - 8, HY - 46, 66, 40, 10, 215, 255), 6, lighten(teal, 0.3))
        brim = ellipse_pts(HX + 8, HY - 32, 84, 17, 40, 0, 180) + [(HX + 92, HY - 34), (HX - 76, HY - 34)]
        c.poly(ellipse_pts(HX + 8, HY - 30, 84, 16, 40), darken(teal, 0.22), INK, OW)
        c.circle(HX + 2, HY - 103, 7, darken(teal, 0.2), INK, 2.6)

    def outfit(self, c, pose):
        teal = ROLE_COLOURS[2]
        left = round_poly([(118, 228), (146, 228), (150, 318), (96, 318)], 10)
        right = round_poly([(174, 228), (202, 228), (224, 318), (170, 318)], 10)
        c.poly(left, teal, INK, 2.8)
        c.poly(right, teal, INK, 2.8)
        for y in (262, 290):
            c.circle(158, y, 3.6, darken(teal, 0.3))
        c.poly([(148, 228), (160, 246), (172, 228)], hexc("#F5A623"), INK, 2.4)

    BALLS = [ROLE_COLOURS[1], GOLD, ROLE_COLOURS[7]]

    def prop(self, c, pose, phase):
        if phase != "top":
            return
        spots = pose.get("balls") or [(58, 196), (262, 118), (72, 92)]
        path = pose.get("arc")
        if path:
            for i in range(0, len(path) - 1, 2):
                c.line(path[i:i + 2], 3.2, lighten(ROLE_COLOURS[2], 0.35))
        for (x, y), col in zip(spots, self.BALLS):
            r = pose.get("ball_r", 17)
            c.circle(x, y, r, col, INK, OW)
            c.circle(x - r * 0.35, y - r * 0.35, r * 0.3, lighten(col, 0.55))


# -------------------------------------------------------------------------------------------------
# 3 Ruby Song: ribbon dancer with a ponytail
class Ruby(Performer):
    lashes = True
    role = 3
    skin = SKIN[1]
    hair = HAIR_AUBURN
    top = ROLE_COLOURS[3]
    sleeve_len = 0.0
    bottom = lighten(ROLE_COLOURS[3], 0.2)
    skirt = True
    legs = hexc("#FBE3E6")
    shoes = ROLE_COLOURS[3]
    fringe = "bangs"

    def behind(self, c, pose):
        sw = pose.get("tail", 1)
        pts = [(HX + 44, HY - 82), (HX + 92 * sw, HY - 104), (HX + 132 * sw, HY - 70),
               (HX + 146 * sw, HY - 10), (HX + 138 * sw, HY + 56), (HX + 114 * sw, HY + 96),
               (HX + 112 * sw, HY + 40), (HX + 98 * sw, HY - 20), (HX + 70, HY - 60)]
        c.poly(smooth_closed(pts, 8), self.hair, INK, OW)
        c.line(smooth_open([(HX + 100 * sw, HY - 80), (HX + 124 * sw, HY - 40), (HX + 126 * sw, HY + 20)], 6),
               5, lighten(self.hair, 0.28))

    def hair_front(self, c, pose):
        self.hair_cap(c)
        c.circle(HX + 62, HY - 76, 13, ROLE_COLOURS[3], INK, OW)
        c.circle(HX + 58, HY - 80, 4, lighten(ROLE_COLOURS[3], 0.5))

    def outfit(self, c, pose):
        c.poly(ellipse_pts(HX, 226, 26, 14, 20, 0, 180), self.skin, INK, 2.4)
        c.star(HX, 270, 14, 6, GOLD, INK, 2.4, rnd=1.5)

    def draw_skirt(self, c, pose):
        pts = [(110, 296), (210, 296)]
        frill = []
        for i in range(9):
            x = 240 - i * 20
            frill.append((x, 346 if i % 2 == 0 else 336))
        pts = round_poly([(112, 294), (208, 294), (242, 344), (78, 344)], 10)
        c.poly(pts, self.bottom, INK, OW)
        for i in range(5):
            c.circle(92 + i * 34, 344, 11, self.bottom, INK, 2.4)
        c.poly(round_poly([(112, 294), (208, 294), (240, 342), (80, 342)], 10), self.bottom)
        c.line([(104, 318), (216, 318)], 4, lighten(self.bottom, 0.35))

    def prop(self, c, pose, phase):
        if phase == "front":
            h = pose.hr
            ang = pose.get("stick", -60)
            tip = stick(c, h, ang, 44, 5, WOOD_DARK)
            path = pose.get("ribbon")
            pts = smooth_open([tip] + path, 8)
            c.line(pts, 12, ROLE_COLOURS[3], INK, OW)
            c.line(pts, 3.4, lighten(ROLE_COLOURS[3], 0.45))


# -------------------------------------------------------------------------------------------------
# 4 Kai Zhou: drummer with a headband and drumsticks
class Kai(Performer):
    role = 4
    skin = SKIN[2]
    hair = HAIR_BLACK
    top = ROLE_COLOURS[4]
    sleeve_len = 0.0
    bottom = hexc("#3E3552")
    shoes = WHITE
    fringe = "short"

    def hair_front(self, c, pose):
        self.hair_cap(c, "short", spikes=1, top_bump=4)

    def hat(self, c, pose):
        amber = ROLE_COLOURS[4]
        band = ellipse_pts(HX, HY - 6, 92, 56, 30, 190, 350)
        # knot tails on the right
        c.poly([(HX + 84, HY - 34), (HX + 118, HY - 52), (HX + 112, HY - 30)], amber, INK, 2.8)
        c.poly([(HX + 84, HY - 28), (HX + 120, HY - 18), (HX + 104, HY - 6)], amber, INK, 2.8)
        c.line(band, 15, amber, INK, OW)
        c.line(ellipse_pts(HX, HY - 6, 92, 56, 30, 220, 320), 3, lighten(amber, 0.5))

    def outfit(self, c, pose):
        c.poly(ellipse_pts(HX, 226, 24, 16, 20, 0, 180), self.skin, INK, 2.4)
        c.line([(104, 300), (216, 300)], 5, darken(ROLE_COLOURS[4], 0.2))
        # a little lightning bolt
        bolt = [(164, 250), (146, 280), (160, 280), (152, 304), (176, 270), (162, 270), (170, 250)]
        c.poly(bolt, CREAM, INK, 2.4)

    def drum(self, c, cx, cy, s=1.0):
        amber = ROLE_COLOURS[4]
        w, h = 66 * s, 42 * s
        c.rrect(cx - w, cy, cx + w, cy + h, 10, hexc("#C8423A"), INK, OW)
        for i in range(7):
            x = cx - w + 10 + i * (2 * w - 20) / 6
            c.line([(x, cy + 6), (x + 8 * s, cy + h - 6)], 2.6, GOLD_LIGHT)
        c.rrect(cx - w - 3, cy + h - 8, cx + w + 3, cy + h + 2, 5, SILVER, INK, 2.6)
        c.ellipse(cx, cy, w + 3, 14 * s, SILVER, INK, OW)
        c.ellipse(cx, cy - 1, w - 4, 10 * s, CREAM)

    def prop(self, c, pose, phase):
        if phase == "back":
            if pose.get("drum", True):
                self.drum(c, 160, pose.get("drum_y", 318))
        if phase == "front":
            for h, key, default in ((pose.hl, "al", -120), (pose.hr, "ar", -60)):
                stick(c, h, pose.get(key, default), 66, 7, WOOD_LIGHT)
                c.circle(*along(h, pose.get(key, default), 66), 5, WOOD_LIGHT, INK, 2.4)
        if phase == "top" and pose.get("hits"):
            for x, y in pose.get("hits"):
                for a in (-40, -90, -140):
                    p0, p1 = along((x, y), a, 10), along((x, y), a, 22)
                    c.line([p0, p1], 4, GOLD, INK, 1.8)


# -------------------------------------------------------------------------------------------------
# 5 Luna Xu: stage magician with a top hat and little stars
class Luna(Performer):
    lashes = True
    role = 5
    skin = SKIN[0]
    hair = hexc("#2F2348")
    top = ROLE_COLOURS[5]
    sleeve_len = 0.9
    bottom = hexc("#2B2046")
    shoes = INK
    long_hair = True
    fringe = "part"

    def hair_front(self, c, pose):
        self.hair_cap(c)

    def hat(self, c, pose):
        v = ROLE_COLOURS[5]
        tilt = pose.get("hat_tilt", 8)
        cx, cy = HX + 10, HY - 72
        def T(pts):
            return rot(pts, cx, cy, tilt)
        c.poly(T(ellipse_pts(cx, cy, 80, 15, 40)), darken(v, 0.3), INK, OW)
        crown = round_poly([(cx - 46, cy + 2), (cx - 52, cy - 62), (cx + 52, cy - 62), (cx + 46, cy + 2)], 8)
        c.poly(T(crown), v, INK, OW)
        c.poly(T(round_poly([(cx - 47, cy - 16), (cx + 47, cy - 16), (cx + 46, cy + 1), (cx - 46, cy + 1)], 3)),
               GOLD, INK, 2.6)
        c.poly(T(ellipse_pts(cx, cy - 62, 52, 10, 30)), lighten(v, 0.2), INK, 2.6)
        c.line(T([(cx - 30, cy - 52), (cx - 34, cy - 22)]), 5, lighten(v, 0.3))
        c.star(*T([(cx + 24, cy - 8)])[0], 9, 4, GOLD_LIGHT, INK, 1.8)

    def outfit(self, c, pose):
        v = ROLE_COLOURS[5]
        c.poly([(140, 228), (180, 228), (160, 276)], CREAM, INK, 2.6)
        c.poly([(148, 230), (172, 230), (160, 244)], hexc("#D7263D"), INK, 2)
        for y in (268, 292):
            c.circle(160, y, 4.5, GOLD, INK, 2)
        # coat tails
        c.poly([(96, 312), (124, 312), (108, 338)], darken(v, 0.25), INK, 2.6)
        c.poly([(196, 312), (224, 312), (212, 338)], darken(v, 0.25), INK, 2.6)

    def prop(self, c, pose, phase):
        if phase == "front":
            a = pose.get("wand", -55)
            h = pose.hr
            tip = along(h, a, 62)
            c.line([h, tip], 8, INK)
            c.line([along(h, a, 50), tip], 8, WHITE, INK, 2.4)
        if phase == "top":
            a = pose.get("wand", -55)
            tip = along(pose.hr, a, 66)
            c.sparkle(tip[0], tip[1], 16, INK)
            c.sparkle(tip[0], tip[1], 13, GOLD_LIGHT)
            for x, y, r in pose.get("stars", [(52, 96, 12), (270, 250, 9), (44, 214, 8), (286, 140, 7)]):
                c.star(x, y, r, r * 0.45, GOLD, INK, 2.2, rnd=1)


# -------------------------------------------------------------------------------------------------
# 6 Bo Wang: comedian and host, round glasses and a microphone
class Bo(Performer):
    role = 6
    skin = SKIN[2]
    hair = HAIR_DARK
    top = ROLE_COLOURS[6]
    sleeve_len = 0.9
    bottom = hexc("#3A2D4A")
    shoes = hexc("#5A3A2A")
    fringe = "side"

    def hair_front(self, c, pose):
        self.hair_cap(c, "side", top_bump=2)

    def face(self, c, pose):
        super().face(c, pose)
        for sx in (-1, 1):
            c.circle(HX + sx * 31, HY + 12, 21, (255, 255, 255, 60))
            c.ring(HX + sx * 31, HY + 12, 21, 4.4, INK)
        c.line(ellipse_pts(HX, HY + 14, 10, 6, 10, 200, 340), 4, INK)
        for sx in (-1, 1):
            c.line([(HX + sx * 52, HY + 8), (HX + sx * 76, HY + 2)], 4, INK)

    def outfit(self, c, pose):
        lime = ROLE_COLOURS[6]
        c.poly([(134, 228), (186, 228), (160, 290)], CREAM, INK, 2.6)
        c.poly([(120, 228), (144, 228), (160, 290), (140, 300)], darken(lime, 0.2), INK, 2.4)
        c.poly([(200, 228), (176, 228), (160, 290), (180, 300)], darken(lime, 0.2), INK, 2.4)
        # bow tie
        c.poly([(160, 240), (138, 228), (138, 252)], CURTAIN, INK, 2.4)
        c.poly([(160, 240), (182, 228), (182, 252)], CURTAIN, INK, 2.4)
        c.circle(160, 240, 6, darken(CURTAIN, 0.2), INK, 2)
        c.circle(150, 306, 4, GOLD, INK, 1.8)

    def mic(self, c, h, ang):
        end = along(h, ang, 42)
        back = along(h, ang, -16)
        c.line([back, end], 12, hexc("#3A3446"), INK, OW)
        c.circle(end[0], end[1], 16, SILVER, INK, OW)
        for dx, dy in ((-6, -4), (0, -7), (6, -4), (-4, 4), (4, 4), (0, 0)):
            c.circle(end[0] + dx, end[1] + dy, 1.8, hexc("#8C8FA3"))
        c.circle(end[0] - 6, end[1] - 7, 4, WHITE)
        return end

    def prop(self, c, pose, phase):
        if phase == "front":
            self.mic(c, pose.hr, pose.get("mic", -110))
        if phase == "top" and pose.get("sound"):
            x, y = pose.get("sound")
            for k in range(3):
                c.line(ellipse_pts(x, y, 14 + k * 10, 14 + k * 10, 10, -40, 40), 4, GOLD, INK, 1.4)


# -------------------------------------------------------------------------------------------------
# 7 Iris Qiao: violinist with long hair
class Iris(Performer):
    lashes = True
    role = 7
    skin = SKIN[0]
    hair = HAIR_CHESTNUT
    top = ROLE_COLOURS[7]
    sleeve_len = 0.5
    bottom = ROLE_COLOURS[7]
    skirt = True
    legs = hexc("#FFF0E0")
    shoes = hexc("#2F5E8C")
    long_hair = True
    fringe = "bangs"

    def back_hair(self, c, length=168, width=104, col=None):
        super().back_hair(c, length, width, col)

    def hair_front(self, c, pose):
        self.hair_cap(c)
        c.poly(star_pts(HX - 60, HY - 66, 12, 6, 5), WHITE, INK, 2.4)

    def outfit(self, c, pose):
        c.poly(ellipse_pts(HX, 226, 30, 20, 20, 0, 180), WHITE, INK, 2.6)
        c.line([(100, 298), (220, 298)], 6, WHITE)

    def draw_skirt(self, c, pose):
        pts = round_poly([(112, 292), (208, 292), (242, 352), (78, 352)], 14)
        c.poly(pts, self.bottom, INK, OW)
        c.line([(86, 340), (234, 340)], 5, WHITE)

    def violin(self, c, cx, cy, ang, s=1.0):
        body = hexc("#C0642C")
        def T(pts):
            return rot([(cx + x * s, cy + y * s) for x, y in pts], cx, cy, ang)
        outline = smooth_closed([(0, -40), (20, -36), (22, -16), (14, -4), (26, 14), (26, 34), (0, 44),
                                 (-26, 34), (-26, 14), (-14, -4), (-22, -16), (-20, -36)], 6)
        neck = round_poly([(-5, -40), (5, -40), (4, -98), (-4, -98)], 2)
        c.poly(T(neck), hexc("#2A1D24"), INK, OW)
        c.circle(*T([(0, -104)])[0], 8 * s, WOOD_DARK, INK, 2.6)
        c.poly(T(outline), body, INK, OW)
        c.poly(T(ellipse_pts(-8, 16, 10, 14, 16)), lighten(body, 0.22))
        for sx in (-11, 11):
            c.line(T([(sx, 0), (sx * 0.9, 20)]), 2.6, INK)
        c.poly(T(round_poly([(-4, -36), (4, -36), (5, 10), (-5, 10)], 2)), hexc("#2A1D24"))
        c.poly(T(round_poly([(-10, 22), (10, 22), (8, 27), (-8, 27)], 1)), WOOD_DARK)

    def prop(self, c, pose, phase):
        m = pose.mode
        if phase == "front":
            if m in ("play", "perform"):
                vx, vy, va = pose.get("violin", (216, 250, 58))
                self.violin(c, vx, vy, va)
            elif m in ("wave", "cheer"):
                vx, vy, va = pose.get("violin", (238, 268, 10))
                self.violin(c, vx, vy, va, 0.9)
        if phase == "top":
            b0, b1 = pose.get("bow", ((96, 300), (270, 196)))
            c.line([b0, b1], 4, WOOD_DARK, INK, 2)
            c.line([along(b0, angle_from(b0, b1), 6), along(b1, angle_from(b1, b0), 6)], 1.6, CREAM)
            if pose.get("notes"):
                for x, y, r in pose.get("notes"):
                    note(c, x, y, r, ROLE_COLOURS[7])

    def draw_hands(self, c, pose):
        super().draw_hands(c, pose)


# -------------------------------------------------------------------------------------------------
# 8 Leo Han: DJ with headphones and a visor
class Leo(Performer):
    role = 8
    skin = SKIN[3]
    hair = HAIR_BLACK
    top = ROLE_COLOURS[8]
    sleeve_len = 0.9
    bottom = hexc("#2A2F4A")
    shoes = CYAN
    fringe = "short"

    def hair_front(self, c, pose):
        self.hair_cap(c, "short", spikes=1, top_bump=8)

    def hat(self, c, pose):
        navy = ROLE_COLOURS[8]
        # visor band and brim
        c.line(ellipse_pts(HX, HY - 14, 90, 46, 30, 195, 345), 12, navy, INK, OW)
        brim = ellipse_pts(HX, HY - 34, 62, 20, 30, 0, 180) + [(HX + 62, HY - 34)]
        c.poly(ellipse_pts(HX, HY - 32, 66, 18, 40, -10, 190), darken(navy, 0.15), INK, OW)
        c.line(ellipse_pts(HX, HY - 30, 50, 10, 16, 20, 160), 3, lighten(navy, 0.35))
        # headphones
        c.line(ellipse_pts(HX, HY - 4, 100, 104, 40, 192, 348), 11, hexc("#1E2550"), INK, OW)
        for sx in (-1, 1):
            x = HX + sx * 92
            c.rrect(x - 17, HY - 18, x + 17, HY + 38, 14, navy, INK, OW)
            c.rrect(x - 9 + sx * 3, HY - 8, x + 9 + sx * 3, HY + 28, 8, CYAN)
            c.circle(x + sx * 3, HY + 10, 4, WHITE)

    def outfit(self, c, pose):
        navy = ROLE_COLOURS[8]
        c.poly(ellipse_pts(HX, 228, 34, 20, 20, 0, 180), darken(navy, 0.25), INK, 2.6)
        c.line([(150, 236), (146, 270)], 3, CYAN)
        c.line([(170, 236), (174, 270)], 3, CYAN)
        c.circle(146, 272, 3.6, CYAN)
        c.circle(174, 272, 3.6, CYAN)
        c.rrect(126, 284, 194, 312, 10, darken(navy, 0.18), INK, 2.4)
        c.line([(98, 300), (222, 300)], 0.1, navy)

    def record(self, c, cx, cy, r=36):
        c.circle(cx, cy, r, hexc("#1A1620"), INK, OW)
        for k in (0.8, 0.62):
            c.ring(cx, cy, r * k, 1.6, hexc("#3D3650"))
        c.circle(cx, cy, r * 0.34, CYAN)
        c.circle(cx, cy, 3, INK)
        c.line(ellipse_pts(cx, cy, r * 0.9, r * 0.9, 8, 200, 250), 3, hexc("#6A6380"))

    def prop(self, c, pose, phase):
        if phase == "front" and pose.get("record", True):
            x, y = pose.get("rec_at", pose.hl)
            self.record(c, x + pose.get("rec_dx", -6), y + pose.get("rec_dy", -30), pose.get("rec_r", 36))
        if phase == "top" and pose.get("waves"):
            for x, y, a in pose.get("waves"):
                for k in range(2):
                    c.line(ellipse_pts(x, y, 12 + k * 10, 12 + k * 10, 8, a - 35, a + 35), 4, CYAN, INK, 1.4)


# -------------------------------------------------------------------------------------------------
# 9 Mei Gu: opera singer with a flower hairpin and a folding fan
class Mei(Performer):
    lashes = True
    role = 9
    skin = SKIN[1]
    hair = HAIR_BLACK
    top = ROLE_COLOURS[9]
    sleeve_len = 0.9
    bottom = ROLE_COLOURS[9]
    skirt = True
    legs = ROLE_COLOURS[9]
    shoes = GOLD_DARK
    fringe = "part"

    def behind(self, c, pose):
        c.ellipse(HX - 4, HY - 96, 46, 30, self.hair, INK, OW)
        c.line(ellipse_pts(HX - 4, HY - 96, 30, 18, 10, 200, 260), 5, lighten(self.hair, 0.3))
        # hair sticks
        c.line([(HX - 60, HY - 120), (HX + 40, HY - 84)], 4, GOLD, INK, 2)

    def hair_front(self, c, pose):
        self.hair_cap(c)
        fx, fy = HX + 66, HY - 60
        for i in range(5):
            a = math.radians(-90 + i * 72)
            c.circle(fx + 11 * math.cos(a), fy + 11 * math.sin(a), 10, lighten(ROLE_COLOURS[9], 0.25), INK, 2.4)
        for i in range(5):
            a = math.radians(-90 + i * 72)
            c.circle(fx + 11 * math.cos(a), fy + 11 * math.sin(a), 10, lighten(ROLE_COLOURS[9], 0.25))
        c.circle(fx, fy, 6, GOLD, INK, 2)
        for k in range(3):
            c.circle(fx + 14, fy + 24 + k * 11, 3.6, GOLD, INK, 1.6)

    def outfit(self, c, pose):
        c.rrect(140, 222, 180, 238, 5, GOLD, INK, 2.4)
        c.line(smooth_open([(178, 238), (150, 258), (124, 262)], 6), 4.5, GOLD)
        for x, y in ((140, 262), (128, 264)):
            c.circle(x, y, 3, CREAM)
        c.line([(100, 302), (220, 302)], 5, GOLD)

    def draw_skirt(self, c, pose):
        pts = round_poly([(112, 294), (208, 294), (224, 372), (96, 372)], 10)
        c.poly(pts, self.bottom, INK, OW)
        c.line([(176, 330), (180, 372)], 3, darken(self.bottom, 0.25))
        for k in range(3):
            x = 118 + k * 40
            c.poly(ellipse_pts(x + 12, 364, 12, 6, 12, 180, 360), GOLD)

    def fan(self, c, px, py, ang, r=60, spread=130):
        a0, a1 = ang - spread / 2, ang + spread / 2
        pts = [(px, py)] + ellipse_pts(px, py, r, r, 24, a0, a1)
        c.poly(pts, lighten(ROLE_COLOURS[9], 0.3), INK, OW)
        inner = [(px, py)] + ellipse_pts(px, py, r * 0.35, r * 0.35, 12, a0, a1)
        c.poly(ellipse_pts(px, py, r - 4, r - 4, 24, a0, a1) + ellipse_pts(px, py, r - 12, r - 12, 24, a1, a0)[::-1][::-1],
               GOLD_LIGHT)
        for k in range(9):
            a = a0 + (a1 - a0) * k / 8
            c.line([along((px, py), a, r * 0.2), along((px, py), a, r - 2)], 2, darken(ROLE_COLOURS[9], 0.2))
        c.poly(inner, WOOD_DARK)
        for k in range(3):
            a = a0 + (a1 - a0) * (k + 1) / 4
            p = along((px, py), a, r * 0.62)
            c.circle(p[0], p[1], 5, ROLE_COLOURS[9])
        c.circle(px, py, 4, GOLD, INK, 1.6)

    def prop(self, c, pose, phase):
        if phase == "top":
            px, py = pose.hr
            self.fan(c, px + pose.get("fan_dx", 0), py + pose.get("fan_dy", -6), pose.get("fan", -60),
                     pose.get("fan_r", 60))
            if pose.get("notes"):
                for x, y, r in pose.get("notes"):
                    note(c, x, y, r, ROLE_COLOURS[9])


# -------------------------------------------------------------------------------------------------
# 10 Aster Bai: the headliner with a star cape and a tiara
class Aster(Performer):
    lashes = True
    role = 10
    skin = SKIN[0]
    hair = HAIR_BLONDE
    top = ROLE_COLOURS[10]
    sleeve_len = 0.3
    bottom = ROLE_COLOURS[10]
    skirt = True
    legs = CREAM
    shoes = GOLD_DARK
    long_hair = True
    fringe = "side"
    CAPE = hexc("#3B2A7A")

    def behind(self, c, pose):
        spread = pose.get("cape", 1.0)
        cape = smooth_closed([(HX - 60, 226), (HX + 60, 226), (HX + 100 + 36 * spread, 330),
                              (HX + 118 + 40 * spread, 392), (HX, 384), (HX - 118 - 40 * spread, 392),
                              (HX - 100 - 36 * spread, 330)], 6)
        c.poly(cape, self.CAPE, INK, OW)
        c.poly(smooth_closed([(HX - 70, 250), (HX - 100 - 30 * spread, 340), (HX - 112 - 34 * spread, 386),
                              (HX - 86 - 30 * spread, 380)], 6), CURTAIN)
        c.poly(smooth_closed([(HX + 70, 250), (HX + 100 + 30 * spread, 340), (HX + 112 + 34 * spread, 386),
                              (HX + 86 + 30 * spread, 380)], 6), CURTAIN)
        for x, y, r in ((HX - 96 - 20 * spread, 300, 10), (HX + 96 + 20 * spread, 296, 9),
                        (HX - 122 - 30 * spread, 370, 8), (HX + 118 + 34 * spread, 364, 11),
                        (HX - 70, 356, 7), (HX + 80, 344, 7)):
            c.star(x, y, r, r * 0.45, GOLD, None, 0, rnd=1)
        self.back_hair(c, 160, 108)

    def hair_front(self, c, pose):
        self.hair_cap(c, "side")
        c.line(smooth_open([(HX + 60, HY - 40), (HX + 84, HY + 10), (HX + 78, HY + 60)], 6), 8,
               darken(self.hair, 0.12))

    def hat(self, c, pose):
        pts = [(HX - 44, HY - 64), (HX - 34, HY - 96), (HX - 18, HY - 78), (HX, HY - 112), (HX + 18, HY - 78),
               (HX + 34, HY - 96), (HX + 44, HY - 64)]
        base = ellipse_pts(HX, HY - 56, 46, 14, 20, 180, 360)
        c.poly(pts + [(HX + 44, HY - 58), (HX - 44, HY - 58)], GOLD, INK, 2.8)
        c.circle(HX, HY - 80, 7, hexc("#4FC3F7"), INK, 2)
        c.circle(HX - 2, HY - 82, 2.4, WHITE)
        for x in (HX - 34, HX + 34):
            c.circle(x, HY - 97, 4, GOLD_LIGHT, INK, 1.6)
        c.circle(HX, HY - 113, 4, GOLD_LIGHT, INK, 1.6)

    def outfit(self, c, pose):
        c.poly(ellipse_pts(HX, 226, 28, 16, 20, 0, 180), self.skin, INK, 2.4)
        c.star(HX, 268, 22, 10, WHITE, INK, 2.6, rnd=2)
        c.line([(100, 300), (220, 300)], 6, GOLD_DARK)
        for sx in (-1, 1):
            c.circle(HX + sx * 48, 232, 9, GOLD_LIGHT, INK, 2.4)

    def draw_skirt(self, c, pose):
        pts = round_poly([(112, 294), (208, 294), (240, 350), (80, 350)], 12)
        c.poly(pts, self.bottom, INK, OW)
        for x, y in ((112, 332), (160, 338), (208, 332)):
            c.star(x, y, 8, 3.6, WHITE)

    def prop(self, c, pose, phase):
        if phase == "top":
            x, y = pose.hr
            s = pose.get("star_r", 22)
            c.star(x + 4, y - 40, s, s * 0.45, GOLD_LIGHT, INK, OW, rnd=2)
            c.star(x + 4, y - 40, s * 0.55, s * 0.25, WHITE, None, 0, rnd=1)
            for dx, dy, r in ((-26, -64, 9), (34, -70, 7), (36, -26, 8)):
                c.sparkle(x + dx, y + dy, r + 2.4, INK)
                c.sparkle(x + dx, y + dy, r, GOLD_LIGHT)


CAST = {1: Peach(), 2: Milo(), 3: Ruby(), 4: Kai(), 5: Luna(), 6: Bo(), 7: Iris(), 8: Leo(), 9: Mei(), 10: Aster()}

NAMES = {1: "Peach Lin", 2: "Milo Chen", 3: "Ruby Song", 4: "Kai Zhou", 5: "Luna Xu", 6: "Bo Wang",
         7: "Iris Qiao", 8: "Leo Han", 9: "Mei Gu", 10: "Aster Bai"}
ACTS = {1: "street busker with a ukulele", 2: "juggler", 3: "ribbon dancer", 4: "drummer",
        5: "stage magician", 6: "comedian and host", 7: "violinist", 8: "DJ", 9: "opera singer",
        10: "the headliner"}

UP_L, UP_R = (72.0, 176.0), (248.0, 176.0)

# poses: "portrait" and the four card poses; each is the pose and the crop box (design px) of a card
POSES = {
    1: {
        "portrait": Pose((150, 294), (228, 252), "smile", "play"),
        "card2": Pose(UP_L, (236, 262), "grin", "wave"),
        "card3": Pose((146, 300), (226, 246), "sing", "perform"),
        "card4": Pose(UP_L, (250, 196), "joy", "cheer", sparkle=True),
    },
    2: {
        "portrait": Pose((82, 266), (238, 266), "smile", balls=[(42, 184), (160, 22), (284, 118)],
                         arc=smooth_open([(42, 184), (56, 90), (160, 22), (264, 60), (284, 118)], 4)),
        "card2": Pose((72, 214), (238, 300), "grin", balls=[(72, 170), (40, 110), (96, 62)], ball_r=18),
        "card3": Pose((94, 236), (226, 236), "wink", balls=[(60, 140), (160, 20), (262, 140)], ball_r=19,
                      arc=smooth_open([(60, 140), (90, 60), (160, 20), (230, 60), (262, 140)], 4)),
        "card4": Pose(UP_L, UP_R, "joy", sparkle=True, balls=[(56, 120), (160, 16), (264, 120)],
                      spots=[(30, 260, 12), (292, 260, 12), (40, 40, 10), (280, 40, 10)]),
    },
    3: {
        "portrait": Pose((86, 300), (238, 220), "smile", stick=-62,
                         ribbon=[(292, 120), (262, 40), (160, 22), (66, 52), (38, 150), (64, 240), (40, 330)]),
        "card2": Pose(UP_L, (232, 236), "grin", stick=-40, tail=0.9,
                      ribbon=[(300, 170), (296, 270), (250, 330), (296, 380)]),
        "card3": Pose((92, 210), (236, 206), "wink", stick=-80, tail=1.1,
                      ribbon=[(250, 60), (200, 16), (110, 28), (96, 70), (150, 90), (60, 110), (30, 190)]),
        "card4": Pose(UP_L, (250, 170), "joy", sparkle=True, stick=-70,
                      ribbon=[(280, 60), (230, 20), (160, 24), (120, 70), (60, 40), (24, 110), (40, 210), (20, 300)]),
    },
    4: {
        "portrait": Pose((84, 214), (214, 298), "grin", al=-115, ar=110, hits=[(190, 322)]),
        "card2": Pose(UP_L, (222, 276), "smile", al=-100, ar=-40),
        "card3": Pose((110, 280), (210, 280), "wink", al=70, ar=110, hits=[(130, 330), (190, 330)]),
        "card4": Pose(UP_L, UP_R, "joy", sparkle=True, al=-130, ar=-50, drum_y=324),
    },
    5: {
        "portrait": Pose((92, 292), (238, 232), "smile", wand=-50),
        "card2": Pose(UP_L, (236, 262), "grin", wand=-20,
                      stars=[(40, 120, 11), (60, 70, 8), (286, 200, 9)]),
        "card3": Pose((112, 276), (236, 236), "wink", wand=-70, hat_tilt=-6,
                      stars=[(40, 60, 14), (100, 20, 10), (280, 60, 8), (290, 180, 12), (30, 170, 9)]),
        "card4": Pose(UP_L, UP_R, "joy", sparkle=True, wand=-80, stars=[(30, 250, 12), (290, 300, 10)]),
    },
    6: {
        "portrait": Pose((76, 208), (222, 292), "grin", mic=-100),
        "card2": Pose((96, 312), (226, 264), "sing", mic=-130, sound=(196, 186)),
        "card3": Pose((72, 200), (226, 270), "wink", mic=-115),
        "card4": Pose(UP_L, UP_R, "laugh", sparkle=True, mic=-80),
    },
    7: {
        "portrait": Pose((110, 296), (282, 220), "calm", violin=(222, 246, 62),
                         bow=((92, 300), (262, 176))),
        "card2": Pose(UP_L, (228, 300), "grin", "wave", violin=(236, 300, 8), bow=((220, 300), (300, 200))),
        "card3": Pose((104, 262), (282, 216), "wink", violin=(222, 246, 62),
                      bow=((84, 250), (270, 200)), notes=[(60, 110, 9), (270, 120, 8)]),
        "card4": Pose(UP_L, UP_R, "joy", "cheer", sparkle=True, violin=(252, 190, -30),
                      bow=((72, 176), (40, 80))),
    },
    8: {
        "portrait": Pose((78, 244), (252, 166), "smile", waves=[(286, 168, 0)]),
        "card2": Pose((80, 222), (240, 300), "grin", rec_r=40),
        "card3": Pose((100, 300), (252, 166), "wink", record=False, waves=[(286, 168, 0), (34, 168, 180)]),
        "card4": Pose(UP_L, UP_R, "joy", sparkle=True, rec_dy=-20),
    },
    9: {
        "portrait": Pose((124, 300), (226, 276), "smile", fan=-50),
        "card2": Pose((222, 272), (96, 250), "sing", fan=-135, fan_dx=-10, notes=[(262, 100, 9)]),
        "card3": Pose((110, 290), (200, 238), "calm", fan=-80, fan_r=70, fan_dy=-4),
        "card4": Pose(UP_L, UP_R, "joy", sparkle=True, fan=-30),
    },
    10: {
        "portrait": Pose((104, 306), (250, 176), "smile", cape=0.8),
        "card2": Pose(UP_L, (232, 288), "grin", cape=0.6, star_r=16),
        "card3": Pose((96, 300), (254, 172), "wink", cape=0.9, star_r=30),
        "card4": Pose(UP_L, UP_R, "joy", sparkle=True, cape=1.0, star_r=26),
    },
}

# crop boxes of the four card framings (design px, square)
CARD_CROPS = {
    1: (44, 40, 276, 272),      # face and shoulders
    2: (14, 14, 306, 306),      # waist up
    3: (0, 0, 320, 320),        # performing, wider
    4: (-40, 0, 360, 400),      # full figure
}
CARD_POSE = {1: "portrait", 2: "card2", 3: "card3", 4: "card4"}

_cache = {}


for _r in POSES:
    POSES[_r]["head"] = Pose(REST_L, REST_R, "smile", noprop=True)


def render(role, pose_name):
    """The performer drawn at the design size with supersampling, as a Canvas (cached)."""
    key = (role, pose_name)
    if key not in _cache:
        c = Canvas(W, H)
        CAST[role].draw(c, POSES[role][pose_name])
        _cache[key] = c
    return _cache[key]
