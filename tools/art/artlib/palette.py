"""The one palette of the whole art set: a night-stage plum, gold accents and the ten role colours."""
from .canvas import hexc

# stage / night
NIGHT = hexc("#1E0F2B")
PLUM = hexc("#2E1A40")
PLUM2 = hexc("#43285A")
PLUM3 = hexc("#5C3A78")
LILAC = hexc("#9C7DC0")
INK = hexc("#2A1430")          # outline colour of every sprite
INK_SOFT = hexc("#4A2A52")

# gold
GOLD = hexc("#FFC94A")
GOLD_LIGHT = hexc("#FFE9A3")
GOLD_DARK = hexc("#D9901E")
GOLD_DEEP = hexc("#A8631A")

CREAM = hexc("#FFF4DE")
CREAM2 = hexc("#F6DDB4")
WHITE = hexc("#FFFFFF")

CURTAIN = hexc("#B3203F")
CURTAIN_DARK = hexc("#6E0E2A")
CURTAIN_LIGHT = hexc("#E0455E")
WOOD = hexc("#9A5B34")
WOOD_DARK = hexc("#6B3A22")
WOOD_LIGHT = hexc("#C98552")

RED = hexc("#F0384F")
GREEN = hexc("#4CC35E")
BLUE = hexc("#3A9BE8")
ORANGE = hexc("#F68B2A")
GRAY = hexc("#978DA3")
CYAN = hexc("#5EE0F0")
# Button faces: deep enough that white captions read at 4.5:1 or better on them.
BTN_GREEN = hexc("#166030")
BTN_BLUE = hexc("#1B4F90")
BTN_ORANGE = hexc("#963C06")
BTN_GRAY = hexc("#564E62")
GEM = hexc("#4FD8F5")
GEM_DARK = hexc("#1C8FC9")

BRONZE = hexc("#D08A4E")
SILVER = hexc("#C9D4E0")
JADE = hexc("#3ED69A")
AMETHYST = hexc("#B07BFF")

# the cast
ROLE_COLOURS = {
    1: hexc("#FF7F6B"),   # coral
    2: hexc("#2BB3A3"),   # teal
    3: hexc("#D7263D"),   # crimson
    4: hexc("#F5A623"),   # amber
    5: hexc("#7B61FF"),   # violet
    6: hexc("#8BC34A"),   # lime
    7: hexc("#4FC3F7"),   # sky blue
    8: hexc("#3949AB"),   # navy
    9: hexc("#EC407A"),   # pink
    10: hexc("#FFC107"),  # gold
}

SKIN = [hexc("#FFDCC2"), hexc("#F6C7A1"), hexc("#E2A77C"), hexc("#B97C55")]
HAIR_BLACK = hexc("#2B2233")
HAIR_DARK = hexc("#3E2A2C")
HAIR_BROWN = hexc("#6A3F2C")
HAIR_CHESTNUT = hexc("#9A5A36")
HAIR_AUBURN = hexc("#7A2E2A")
HAIR_BLONDE = hexc("#F4D88A")
EYE = hexc("#2A1430")
BLUSH = (255, 112, 130, 105)
MOUTH = hexc("#8E2B3A")
TONGUE = hexc("#F07A86")

RAINBOW = [hexc("#FF5A6E"), hexc("#FFA43B"), hexc("#FFE14D"), hexc("#5EDC7A"), hexc("#4FC3F7"),
           hexc("#8C6BFF"), hexc("#FF6FD0")]
