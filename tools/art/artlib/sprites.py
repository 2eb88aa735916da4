"""The table of every sprite the game loads: name (path under assets/Image/ without .png), what it
shows, and the function that draws it. To add a sprite, write a function returning a PIL RGBA image
and add one line to build_table()."""
import math

from PIL import Image, ImageChops, ImageFilter

from . import cast, items, ui
from .canvas import Canvas, Grad, lighten, darken
from .palette import GOLD, GOLD_DARK, GOLD_LIGHT, INK, LILAC, PLUM2, ROLE_COLOURS, WHITE


class Sprite:
    def __init__(self, name, desc, fn):
        self.name, self.desc, self.fn = name, desc, fn


# ---- role sprites --------------------------------------------------------------------------------


def role_portrait(role):
    return cast.render(role, "portrait").result()


def role_shadow(role):
    """The portrait as a dark silhouette with a faint rim, for roles still locked."""
    art = cast.render(role, "portrait")
    a = art.img.getchannel("A")
    out = Image.new("RGBA", art.img.size, (30, 16, 44, 255))
    out.putalpha(a)
    edge = ImageChops.subtract(a, a.filter(ImageFilter.MinFilter(9)))
    rim = Image.new("RGBA", art.img.size, (150, 120, 190, 255))
    rim.putalpha(edge)
    out.alpha_composite(rim)
    return out.resize((cast.W, cast.H), Image.LANCZOS)


HEAD_BOX = (48, 36, 272, 260)


def role_head(role, size=96):
    c = Canvas(size, size)
    m = size / 2
    col = ROLE_COLOURS[role]
    c.circle(m, m, m - 1, INK)
    c.circle(m, m, m - 3.5, Grad("v", [(0, GOLD_LIGHT), (1, GOLD_DARK)]))
    c.circle(m, m, m - 7, Grad("r", [(0, lighten(col, 0.75)), (0.7, lighten(col, 0.4)), (1, lighten(col, 0.15))],
                               (7, 0, size - 7, size * 1.1)))
    art = cast.render(role, "head")
    s = art.ss
    x0, y0, x1, y1 = HEAD_BOX
    inner = int((size - 14) * c.ss)
    pic = art.img.crop((x0 * s, y0 * s, x1 * s, y1 * s)).resize((inner, inner), Image.LANCZOS)
    layer = c.layer()
    layer.img.alpha_composite(pic, (int(7 * c.ss), int(7 * c.ss) + int(2 * c.ss)))
    mask = c.layer()
    mask.circle(m, m, m - 7, WHITE)
    layer.clip_to(mask)
    c.paste(layer)
    return c.result()


def troupe_head(size=96):
    """Round icon for a bonus or milestone of the whole troupe: ten wedges in the role colours
    around a gold star."""
    c = Canvas(size, size)
    m = size / 2
    c.circle(m, m, m - 1, INK)
    c.circle(m, m, m - 3.5, Grad("v", [(0, GOLD_LIGHT), (1, GOLD_DARK)]))
    r = m - 7
    for k in range(10):
        a0 = math.radians(-90 + k * 36)
        a1 = math.radians(-90 + (k + 1) * 36)
        pts = [(m, m)] + [(m + r * math.cos(a0 + (a1 - a0) * t / 8), m + r * math.sin(a0 + (a1 - a0) * t / 8))
                          for t in range(9)]
        c.poly(pts, lighten(ROLE_COLOURS[k + 1], 0.25))
    c.circle(m, m, r * 0.52, INK)
    c.circle(m, m, r * 0.46, lighten(GOLD_LIGHT, 0.3))
    c.star(m, m + 1, r * 0.40, r * 0.17, GOLD, ol=INK, ow=1.5, rnd=1)
    return c.result()


def build_table():
    t = []
    add = lambda name, desc, fn: t.append(Sprite(name, desc, fn))
    for r in range(1, 11):
        who = f"{cast.NAMES[r]}, {cast.ACTS[r]}"
        add(f"role{r}", f"portrait of {who}, full figure", lambda r=r: role_portrait(r))
        add(f"head{r}", f"round head icon of {cast.NAMES[r]} on the role colour", lambda r=r: role_head(r))
        add(f"roleShadow{r}", f"dark silhouette of role{r}, for the locked role", lambda r=r: role_shadow(r))
    add("head99", "round icon of the whole troupe: the ten role colours around a gold star", troupe_head)
    add("item99998", "gold: a pile of coins", items.item_gold)
    add("item99999", "diamonds: a cut gem with two small ones", items.item_diamond)
    for b in range(1, 5):
        # A held box is inventory item b; its icon is the box on a ticket-shaped card.
        add(f"item{b}", f"inventory icon of the {items.BOX_STYLE[b][3]}", lambda b=b: items.ticket_sprite(b))
    for b in range(1, 5):
        add(f"box{b}", f"the {items.BOX_STYLE[b][3]} (gift box)", lambda b=b: items.box_sprite(b))
    for k in range(1, 5):
        add(f"cardBg{k}", f"card background, {items.CARD_QUALITY[k][0]} quality", lambda k=k: items.card_bg(k))
    framing = {1: "face close-up", 2: "waist up, second pose", 3: "performing, wider", 4: "full figure, cheering"}
    for r in range(1, 11):
        for k in range(1, 5):
            add(f"item{1000 + r * 10 + k}",
                f"card of {cast.NAMES[r]}: {framing[k]} on the {items.CARD_QUALITY[k][0]} card",
                lambda r=r, k=k: items.role_card(r, k))
    for s in range(1, 7):
        add(f"star{s}", f"star of tier {s} ({items.STAR_TIERS[s][0]})", lambda s=s: items.tier_star(s))
    add("ui/panel", "light panel, 9-slice: borders 32 px", lambda: ui.panel(False))
    add("ui/panelDark", "dark panel, 9-slice: borders 32 px", lambda: ui.panel(True))
    for n, col in ui.BUTTONS.items():
        what = "disabled button" if n == "btnGray" else "button"
        add(f"ui/{n}", f"{n[3:].lower()} {what}, 9-slice: borders 32 px", lambda col=col: ui.button(col))
    add("ui/btnClose", "round close button with an X", ui.btn_close)
    add("ui/barBg", "progress bar track, 9-slice: left/right 16 px", ui.bar_bg)
    add("ui/barFill", "progress bar fill (gold), 9-slice: left/right 16 px", ui.bar_fill)
    add("ui/tip", "dark tip strip, 9-slice: borders 28 px", ui.tip)
    add("ui/talk", "white talk bubble, tail at the lower left; 9-slice: left 90, right 40, top 40, bottom 50 px",
        ui.talk)
    add("ui/redPoint", "red notification point", ui.red_point)
    add("ui/lock", "gold padlock", ui.lock)
    add("ui/arrowLeft", "left arrow", lambda: ui.arrow(False))
    add("ui/arrowRight", "right arrow", lambda: ui.arrow(True))
    add("ui/levelUpFx", "burst of golden rays and twinkles for a level bought, clear in the middle", ui.level_up_fx)
    add("ui/cover", "dark translucent cover for unaffordable panels, 9-slice: borders 28 px", ui.cover)
    add("ui/gold", "gold coin", items.icon_gold)
    add("ui/diamond", "diamond gem", items.icon_diamond)
    for n in range(1, 7):
        add(f"ui/shopPack{n}", f"diamond shop pack {n}: {items.PACK_NAMES[n]}", lambda n=n: items.shop_pack(n))
    for n, fn, desc in (
            ("iconSettings", ui.icon_settings, "settings: a gear"),
            ("iconInvest", ui.icon_invest, "investments: coin stacks with a rising arrow"),
            ("iconBattle", ui.icon_battle, "battles: a shield with a lightning bolt"),
            ("iconJitian", ui.icon_jitian, "prestige: a star in a circling arrow"),
            ("iconBox", ui.icon_box, "boxes: a gift box"),
            ("iconRank", ui.icon_rank, "fan ranking: a trophy"),
            ("iconTask", ui.icon_task, "tasks: a clipboard with ticks"),
            ("iconReward", ui.icon_reward, "timed reward: a chest with a clock"),
            ("iconSign", ui.icon_sign, "daily sign-in: a calendar with a tick"),
            ("iconShop", ui.icon_shop, "diamond shop: a bag with a gem"),
            ("iconDoubleGold", ui.icon_double_gold, "double gold: a coin with x2"),
            ("iconInfo", ui.icon_info, "player statistics: an i"),
            ("iconName", ui.icon_name, "change name: a name tag and a pencil"),
            ("iconAd", ui.icon_ad, "watch a video: a play badge"),
            ("iconEvent", ui.icon_event, "random event: a gold burst with !"),
            ("iconQte", ui.icon_qte, "tap bonus: a finger tapping a coin")):
        add(f"ui/{n}", desc, fn)
    add("ui/bgMain", "main background: a stage with curtains, valance, spotlights and a wooden floor",
        ui.bg_main)
    add("ui/bgLaunch", "boot background: night sky, marquee sign with the game title, a stage star",
        ui.bg_launch)
    add("ui/doubleGoldFx", "double-gold effect: gold glow ring with sparkles", lambda: ui.double_gold_fx(0))
    for f in range(1, 5):
        add(f"ui/doubleGoldFx{f}", f"double-gold effect, loop frame {f} of 4", lambda f=f: ui.double_gold_fx(f))
    return t
