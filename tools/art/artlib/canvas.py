"""A small vector canvas on top of Pillow.

Everything is drawn at SS times the output size and scaled down at the end, which gives smooth edges.
Coordinates are in output pixels (floats). A fill is a colour (r, g, b[, a]) or a Grad; translucent
fills and gradients are composited through a mask, solid fills are drawn directly.
Shapes take an optional outline colour `ol` and width `ow`: the shape is first drawn grown by `ow`
in the outline colour, then filled, which gives the sticker-like outlines of the whole art set.
"""
import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter

SS = 4


def rgba(c, a=None):
    if len(c) == 3:
        c = (c[0], c[1], c[2], 255)
    if a is not None:
        c = (c[0], c[1], c[2], int(a))
    return tuple(int(v) for v in c)


def mix(c1, c2, t):
    c1, c2 = rgba(c1), rgba(c2)
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c1, c2))


def lighten(c, t):
    return mix(c, (255, 255, 255), t)


def darken(c, t):
    return mix(c, (0, 0, 0), t)


def hexc(s):
    s = s.lstrip("#")
    return (int(s[0:2], 16), int(s[2:4], 16), int(s[4:6], 16), 255)


class Grad:
    """Gradient fill. kind: 'v' (top to bottom), 'h' (left to right), 'r' (radial from centre)
    or 'd' (diagonal). stops: list of (t, colour). box: (x0, y0, x1, y1) the gradient spans,
    default the shape's own bounds."""

    def __init__(self, kind, stops, box=None):
        self.kind = kind
        self.stops = [(t, rgba(c)) for t, c in stops]
        self.box = box

    def color_at(self, t):
        st = self.stops
        if t <= st[0][0]:
            return st[0][1]
        for (t0, c0), (t1, c1) in zip(st, st[1:]):
            if t <= t1:
                return mix(c0, c1, (t - t0) / max(1e-9, t1 - t0))
        return st[-1][1]

    def image(self, w, h):
        w, h = max(1, int(w)), max(1, int(h))
        if self.kind in ("v", "h"):
            n = h if self.kind == "v" else w
            strip = Image.new("RGBA", (1, n) if self.kind == "v" else (n, 1))
            strip.putdata([self.color_at(i / max(1, n - 1)) for i in range(n)])
            return strip.resize((w, h), Image.NEAREST)
        n = 96
        lut = [self.color_at(i / 255) for i in range(256)]
        px = []
        for y in range(n):
            for x in range(n):
                u, v = (x + 0.5) / n, (y + 0.5) / n
                if self.kind == "d":
                    t = (u + v) / 2
                else:  # radial, 1 at the middle of the edges
                    t = min(1.0, 2 * math.hypot(u - 0.5, v - 0.5))
                px.append(lut[int(t * 255)])
        im = Image.new("RGBA", (n, n))
        im.putdata(px)
        return im.resize((w, h), Image.BILINEAR)


def ellipse_pts(cx, cy, rx, ry, n=64, a0=0.0, a1=360.0):
    pts = []
    for i in range(n + 1 if a1 - a0 < 360 else n):
        a = math.radians(a0 + (a1 - a0) * i / n)
        pts.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return pts


def rot(pts, cx, cy, deg):
    a = math.radians(deg)
    ca, sa = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * ca - (y - cy) * sa, cy + (x - cx) * sa + (y - cy) * ca) for x, y in pts]


def move(pts, dx, dy):
    return [(x + dx, y + dy) for x, y in pts]


def scale_pts(pts, cx, cy, s):
    return [(cx + (x - cx) * s, cy + (y - cy) * s) for x, y in pts]


def star_pts(cx, cy, r_out, r_in, n=5, rot_deg=-90.0):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot_deg + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def round_poly(pts, r, seg=6):
    """Rounds every corner of a polygon with radius r (clamped to half of the shorter edge)."""
    out = []
    n = len(pts)
    for i in range(n):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1, l2 = math.hypot(*v1), math.hypot(*v2)
        if l1 < 1e-6 or l2 < 1e-6:
            out.append(p1)
            continue
        rr = min(r, l1 / 2, l2 / 2)
        a = (p1[0] + v1[0] / l1 * rr, p1[1] + v1[1] / l1 * rr)
        b = (p1[0] + v2[0] / l2 * rr, p1[1] + v2[1] / l2 * rr)
        for k in range(seg + 1):
            t = k / seg
            # quadratic Bezier a -> p1 -> b
            x = (1 - t) ** 2 * a[0] + 2 * (1 - t) * t * p1[0] + t * t * b[0]
            y = (1 - t) ** 2 * a[1] + 2 * (1 - t) * t * p1[1] + t * t * b[1]
            out.append((x, y))
    return out


def bezier(p0, p1, p2, p3=None, n=24):
    pts = []
    for i in range(n + 1):
        t = i / n
        if p3 is None:
            x = (1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0]
            y = (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1]
        else:
            x = ((1 - t) ** 3 * p0[0] + 3 * (1 - t) ** 2 * t * p1[0] + 3 * (1 - t) * t * t * p2[0]
                 + t ** 3 * p3[0])
            y = ((1 - t) ** 3 * p0[1] + 3 * (1 - t) ** 2 * t * p1[1] + 3 * (1 - t) * t * t * p2[1]
                 + t ** 3 * p3[1])
        pts.append((x, y))
    return pts


def _catmull_rom(p0, p1, p2, p3, n, out):
    """Appends n points of the Catmull-Rom segment from p1 towards p2 (p2 itself excluded)."""
    for k in range(n):
        t = k / n
        t2, t3 = t * t, t * t * t
        x = 0.5 * ((2 * p1[0]) + (-p0[0] + p2[0]) * t + (2 * p0[0] - 5 * p1[0] + 4 * p2[0] - p3[0]) * t2
                   + (-p0[0] + 3 * p1[0] - 3 * p2[0] + p3[0]) * t3)
        y = 0.5 * ((2 * p1[1]) + (-p0[1] + p2[1]) * t + (2 * p0[1] - 5 * p1[1] + 4 * p2[1] - p3[1]) * t2
                   + (-p0[1] + 3 * p1[1] - 3 * p2[1] + p3[1]) * t3)
        out.append((x, y))


def smooth_closed(pts, n=10):
    """Closed Catmull-Rom spline through the points."""
    out = []
    m = len(pts)
    for i in range(m):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % m], pts[(i + 2) % m]
        _catmull_rom(p0, p1, p2, p3, n, out)
    return out


def smooth_open(pts, n=10):
    out = []
    m = len(pts)
    ext = [pts[0]] + list(pts) + [pts[-1]]
    for i in range(1, m):
        p0, p1, p2, p3 = ext[i - 1], ext[i], ext[i + 1], ext[i + 2]
        _catmull_rom(p0, p1, p2, p3, n, out)
    out.append(pts[-1])
    return out


class Canvas:
    def __init__(self, w, h, bg=(0, 0, 0, 0), ss=SS):
        self.w, self.h, self.ss = w, h, ss
        self.img = Image.new("RGBA", (int(w * ss), int(h * ss)), rgba(bg))
        self.d = ImageDraw.Draw(self.img)

    # ---- low level -------------------------------------------------------------------------
    def _p(self, pts):
        s = self.ss
        return [(x * s, y * s) for x, y in pts]

    def _raw(self, d, kind, geom, fill):
        s = self.ss
        if kind == "ellipse":
            cx, cy, rx, ry = geom
            if rx <= 0 or ry <= 0:
                return
            d.ellipse([(cx - rx) * s, (cy - ry) * s, (cx + rx) * s, (cy + ry) * s], fill=fill)
        elif kind == "rrect":
            x0, y0, x1, y1, r = geom
            if x1 <= x0 or y1 <= y0:
                return
            r = max(0, min(r, (x1 - x0) / 2, (y1 - y0) / 2))
            d.rounded_rectangle([x0 * s, y0 * s, x1 * s, y1 * s], radius=r * s, fill=fill)
        elif kind == "poly":
            d.polygon(self._p(geom), fill=fill)
        elif kind == "grownpoly":
            pts, g = geom
            pp = self._p(pts)
            d.polygon(pp, fill=fill)
            w = max(1, int(round(2 * g * s)))
            d.line(pp + pp[:2], fill=fill, width=w, joint="curve")
            rr = g * s
            for x, y in pp:
                d.ellipse([x - rr, y - rr, x + rr, y + rr], fill=fill)
        elif kind == "line":
            pts, width = geom
            pp = self._p(pts)
            w = max(1, int(round(width * s)))
            d.line(pp, fill=fill, width=w, joint="curve")
            rr = width * s / 2
            for x, y in (pp[0], pp[-1]):
                d.ellipse([x - rr, y - rr, x + rr, y + rr], fill=fill)
        elif kind == "flatline":
            pts, width = geom
            d.line(self._p(pts), fill=fill, width=max(1, int(round(width * s))), joint="curve")

    @staticmethod
    def _bounds(kind, geom):
        if kind == "ellipse":
            cx, cy, rx, ry = geom
            return cx - rx, cy - ry, cx + rx, cy + ry
        if kind == "rrect":
            return geom[:4]
        if kind == "poly":
            pts = geom
            g = 0
        else:
            pts, g = geom
            g = g / 2 if kind in ("line", "flatline") else g
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        return min(xs) - g, min(ys) - g, max(xs) + g, max(ys) + g

    def _shape(self, kind, geom, fill):
        if fill is None:
            return
        if isinstance(fill, Grad) or rgba(fill)[3] < 255:
            mask = Image.new("L", self.img.size, 0)
            self._raw(ImageDraw.Draw(mask), kind, geom, 255)
            self.fill_mask(mask, fill, self._bounds(kind, geom))
        else:
            self._raw(self.d, kind, geom, rgba(fill))

    def fill_mask(self, mask, fill, bounds=None):
        """Composites a fill (colour or Grad) through an L mask of full canvas size, within bounds."""
        s = self.ss
        cw, ch = self.img.size
        if bounds is None:
            box = (0, 0, cw, ch)
        else:
            box = (max(0, int(bounds[0] * s) - 2), max(0, int(bounds[1] * s) - 2),
                   min(cw, int(bounds[2] * s) + 3), min(ch, int(bounds[3] * s) + 3))
        if box[2] <= box[0] or box[3] <= box[1]:
            return
        rw, rh = box[2] - box[0], box[3] - box[1]
        m = mask.crop(box)
        if isinstance(fill, Grad):
            gb = fill.box or bounds or (0, 0, self.w, self.h)
            gx0, gy0, gx1, gy1 = [int(round(v * s)) for v in gb]
            if fill.kind == "v":
                strip = Image.new("RGBA", (1, rh))
                strip.putdata([fill.color_at(min(1, max(0, (box[1] + y - gy0) / max(1, gy1 - gy0))))
                               for y in range(rh)])
                src = strip.resize((rw, rh), Image.NEAREST)
            elif fill.kind == "h":
                strip = Image.new("RGBA", (rw, 1))
                strip.putdata([fill.color_at(min(1, max(0, (box[0] + x - gx0) / max(1, gx1 - gx0))))
                               for x in range(rw)])
                src = strip.resize((rw, rh), Image.NEAREST)
            else:
                src = Image.new("RGBA", (rw, rh), fill.stops[-1][1])
                src.paste(fill.image(gx1 - gx0, gy1 - gy0), (gx0 - box[0], gy0 - box[1]))
        else:
            src = Image.new("RGBA", (rw, rh), rgba(fill))
        src.putalpha(ImageChops.multiply(src.getchannel("A"), m))
        self.img.alpha_composite(src, (box[0], box[1]))

    # ---- shapes ----------------------------------------------------------------------------
    def ellipse(self, cx, cy, rx, ry, fill, ol=None, ow=0):
        if ol is not None and ow > 0:
            self._shape("ellipse", (cx, cy, rx + ow, ry + ow), ol)
        self._shape("ellipse", (cx, cy, rx, ry), fill)

    def circle(self, cx, cy, r, fill, ol=None, ow=0):
        self.ellipse(cx, cy, r, r, fill, ol, ow)

    def rrect(self, x0, y0, x1, y1, r, fill, ol=None, ow=0):
        if ol is not None and ow > 0:
            self._shape("rrect", (x0 - ow, y0 - ow, x1 + ow, y1 + ow, r + ow), ol)
        self._shape("rrect", (x0, y0, x1, y1, r), fill)

    def poly(self, pts, fill, ol=None, ow=0):
        pts = list(pts)
        if ol is not None and ow > 0:
            self._shape("grownpoly", (pts, ow), ol)
        self._shape("poly", pts, fill)

    def line(self, pts, width, fill, ol=None, ow=0):
        """Polyline with round caps and joints."""
        pts = list(pts)
        if ol is not None and ow > 0:
            self._shape("line", (pts, width + 2 * ow), ol)
        self._shape("line", (pts, width), fill)

    def flatline(self, pts, width, fill):
        self._shape("flatline", (list(pts), width), fill)

    def ring(self, cx, cy, r, width, fill):
        self.line(ellipse_pts(cx, cy, r, r, 96) + [ellipse_pts(cx, cy, r, r, 96)[0]], width, fill)

    def star(self, cx, cy, ro, ri, fill, ol=None, ow=0, n=5, rot_deg=-90, rnd=0):
        pts = star_pts(cx, cy, ro, ri, n, rot_deg)
        if rnd:
            pts = round_poly(pts, rnd, 4)
        self.poly(pts, fill, ol, ow)

    def sparkle(self, cx, cy, r, fill, thin=0.22):
        """Four-pointed twinkle."""
        pts = []
        for i in range(8):
            rr = r if i % 2 == 0 else r * thin
            a = math.radians(-90 + i * 45)
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        self.poly(smooth_closed(pts, 4) if thin > 0.3 else pts, fill)

    # ---- layers ----------------------------------------------------------------------------
    def layer(self):
        return Canvas(self.w, self.h, ss=self.ss)

    def paste(self, other, opacity=1.0, offset=(0, 0)):
        im = other.img if isinstance(other, Canvas) else other
        if opacity < 1.0:
            im = im.copy()
            a = im.getchannel("A").point(lambda v: int(v * opacity))
            im.putalpha(a)
        self.img.alpha_composite(im, (int(offset[0] * self.ss), int(offset[1] * self.ss)))

    def clip_to(self, mask_canvas):
        """Keeps only what lies inside the other canvas's alpha."""
        from PIL import ImageChops
        a = ImageChops.multiply(self.img.getchannel("A"), mask_canvas.img.getchannel("A"))
        self.img.putalpha(a)

    def alpha_mask(self):
        return self.img.getchannel("A")

    def glow(self, radius, color, strength=1.0):
        """Puts a soft glow of the current content behind it."""
        a = self.img.getchannel("A").filter(ImageFilter.GaussianBlur(radius * self.ss))
        if strength != 1.0:
            a = a.point(lambda v: min(255, int(v * strength)))
        g = Image.new("RGBA", self.img.size, rgba(color))
        g.putalpha(a)
        g.alpha_composite(self.img)
        self.img = g
        self.d = ImageDraw.Draw(self.img)

    def drop_shadow(self, dx, dy, blur, color=(20, 8, 28, 120)):
        a = self.img.getchannel("A")
        sh = Image.new("RGBA", self.img.size, rgba(color)[:3] + (0,))
        a2 = a.point(lambda v: v * rgba(color)[3] // 255)
        if blur > 0:
            a2 = a2.filter(ImageFilter.GaussianBlur(blur * self.ss))
        sh.putalpha(a2)
        out = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
        out.alpha_composite(sh, (int(dx * self.ss), int(dy * self.ss)))
        out.alpha_composite(self.img)
        self.img = out
        self.d = ImageDraw.Draw(self.img)

    def result(self, size=None):
        size = size or (self.w, self.h)
        return self.img.resize((int(size[0]), int(size[1])), Image.LANCZOS)

    def crop_result(self, box, size):
        s = self.ss
        x0, y0, x1, y1 = box
        return self.img.crop((int(x0 * s), int(y0 * s), int(x1 * s), int(y1 * s))).resize(size, Image.LANCZOS)
