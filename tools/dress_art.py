"""The dress-up band member and everything she wears, in one place so that the skeleton
(RigResources/dress/skeleton.gen.py), the item pictures and their icons (ui/dress/dress.gen.py)
and the asset test agree on every slot's box.

Model coordinates: points, y up, the feet's middle at (0, 0). Each slot has one box (centre,
size, scale, rotation); every picture of a part is drawn at exactly the box's size, so a picture
swapped onto a slot fills the attachment it replaces. Body and clothing pictures are drawn in
model coordinates (`worn`), so a sleeve drawn for the box of its arm lands on the arm.

The head, the hair and what the make-up scene puts on the face (eyes, brows, headwear, necklace,
earrings, the capture on "w") come from the make-up generators at their own sizes, shown at
FACE_SCALE around the point where the make-up model's origin falls (FACE_ORIGIN): a picture made
for the make-up face sits on this face the same way.
"""
import importlib.util
import os

from assets_svg import OUTLINE, svg

_ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "assets")


def _load(rel, name):
    found = importlib.util.spec_from_file_location(name, os.path.join(_ASSETS, rel))
    mod = importlib.util.module_from_spec(found)
    found.loader.exec_module(mod)
    return mod


makeup_items = _load("ui/makeup/makeup.gen.py", "makeup_items")
makeup_model = _load("RigResources/makeup/makeup.gen.py", "makeup_model")

FACE_SCALE = 0.72
FACE_ORIGIN = (0, 535)  # where the make-up model's (0, 0) lies on this one
SKIN, SKIN_DARK = makeup_model.SKIN, makeup_model.SKIN_DARK
LINE = f'stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round"'
ITEMS = 6  # every category of the catalogue holds six items

# Bones: name, parent, position in model coordinates (the setup pose turns nothing).
BONES = [
    ("root", None, 0, 0),
    ("hip", "root", 0, 300),
    ("torso", "hip", 0, 300),
    ("head", "torso", 0, 470),
    ("arm_l", "torso", -74, 450),
    ("arm_r", "torso", 74, 450),
    ("guitar", "torso", 0, 380),
    ("mic", "root", 170, 0),
]


def face_box(mx, my, w, h):
    """The box of a make-up picture of w x h centred at (mx, my) on the make-up model."""
    return (FACE_ORIGIN[0] + FACE_SCALE * mx, FACE_ORIGIN[1] + FACE_SCALE * my, w, h, FACE_SCALE)


# Slots in drawing order: name, bone, (centre x, centre y, width, height, scale[, rotation]),
# shown in the setup pose. Item slots are "<category>_<k>".
GUITAR_BOX = (18, 360, 200, 460, 0.72, 48)
SLOTS = [
    ("hair_2", "head", face_box(0, 60, 420, 460), True),
    ("coat_4", "torso", (0, 340, 280, 300, 1), False),
    ("dress_2", "torso", (0, 320, 300, 320, 1), False),
    ("top_2", "torso", (0, 390, 280, 240, 1), False),
    ("bottoms_4", "hip", (0, 230, 240, 200, 1), False),
    ("legs", "hip", (0, 170, 150, 280, 1), True),
    ("socks_1", "root", (0, 110, 130, 150, 1), False),
    ("shoes_1", "root", (0, 30, 170, 70, 1), True),
    ("body", "torso", (0, 380, 160, 200, 1), True),
    ("arm_l", "arm_l", (-88, 372, 80, 200, 1), True),
    ("arm_r", "arm_r", (88, 372, 80, 200, 1), True),
    ("bottoms_2", "hip", (-32, 170, 80, 230, 1), True),
    ("bottoms_3", "hip", (32, 170, 80, 230, 1), True),
    ("bottoms_1", "hip", (0, 290, 160, 90, 1), True),
    ("bottoms_5", "hip", (0, 318, 150, 40, 1), True),
    ("top_1", "torso", (0, 372, 260, 210, 1), True),
    ("dress_3", "torso", (0, 210, 300, 230, 1), False),
    ("dress_1", "torso", (0, 385, 200, 180, 1), False),
    ("dress_5", "torso", (0, 315, 110, 70, 1), False),
    ("dress_4", "arm_l", (-80, 440, 80, 80, 1), False),
    ("dress_6", "arm_r", (80, 440, 80, 80, 1), False),
    ("coat_1", "torso", (0, 370, 270, 220, 1), False),
    ("coat_2", "arm_l", (-88, 372, 80, 200, 1), False),
    ("coat_3", "arm_r", (88, 372, 80, 200, 1), False),
    ("coat_5", "torso", (0, 455, 180, 70, 1), False),
    ("coat_6", "torso", (-40, 400, 60, 60, 1), False),
    ("necklace_1", "torso", face_box(0, -150, 200, 90), False),
    ("bracelet_1", "arm_r", (99, 318, 60, 40, 1), False),
    ("handbag_1", "arm_l", (-118, 250, 130, 150, 1), False),
    ("guitar_1", "torso", (0, 380, 240, 260, 1), False),
    ("guitar_2", "guitar", GUITAR_BOX, False),
    ("guitardiy", "guitar", GUITAR_BOX, False),
    ("guitar_3", "torso", (-55, 452, 90, 70, 1), False),
    ("head", "head", face_box(0, 90, 300, 340), True),
    ("w", "head", face_box(0, 56, 512, 512), True),
    ("model_f_eye", "head", face_box(0, 108, 192, 64), True),
    ("brow", "head", face_box(0, 150, 220, 40), True),
    ("earings_1", "head", face_box(-148, 32, 44, 80), False),
    ("earings_2", "head", face_box(148, 32, 44, 80), False),
    ("hair_1", "head", face_box(0, 188, 340, 200), True),
    ("headwear_1", "head", face_box(0, 262, 260, 120), False),
    ("microphone_1", "mic", (170, 165, 100, 330, 1), False),
]
SLOT = {s[0]: s for s in SLOTS}

# Where the catalogue categories' pictures live ("ui/makeup" or "ui/dress") and the model's
# categories with their part count (slots "<cat>_1".."<cat>_<n>").
MAKEUP_ROOT = ("eye", "headwear", "necklace", "earings")
CATEGORIES = ["hair", "top", "coat", "bottoms", "dress", "socks", "handbag", "shoes", "bracelet", "guitar",
              "headwear", "necklace", "earings"]


def parts(cat):
    n = 0
    while f"{cat}_{n + 1}" in SLOT:
        n += 1
    return n


def box_of(slot):
    cx, cy, w, h, s = SLOT[slot][2][:5]
    return cx, cy, w, h, s


def worn(slot, body):
    """The picture of a scale-1 slot's box, drawn in model coordinates (y up)."""
    cx, cy, w, h, s = box_of(slot)
    assert s == 1, slot
    return svg(w, h, f'<g transform="translate({w / 2 - cx} {h / 2 + cy}) scale(1 -1)">{body}</g>')


def clear(w, h):
    return svg(w, h, f'<rect width="{w}" height="{h}" fill="#ffffff" fill-opacity="0"/>')


# ---- the body --------------------------------------------------------------------------------

def limb(x1, y1, x2, y2, width, fill):
    return (f'<path d="M{x1} {y1} L{x2} {y2}" stroke="{OUTLINE}" stroke-width="{width + 10}" stroke-linecap="round"/>'
            f'<path d="M{x1} {y1} L{x2} {y2}" stroke="{fill}" stroke-width="{width}" stroke-linecap="round"/>')


TORSO = "M-70 452 Q-78 380 -56 322 L-58 296 L58 296 L56 322 Q78 380 70 452 Q0 474 -70 452 Z"


def body():
    return worn("body", f'<rect x="-18" y="430" width="36" height="60" fill="{SKIN_DARK}" {LINE}/>'
                        f'<path d="{TORSO}" fill="{SKIN}" {LINE}/>')


def arm(side):
    sx = -1 if side == "l" else 1
    return worn(f"arm_{side}", limb(sx * 74, 446, sx * 98, 300, 30, SKIN) +
                f'<circle cx="{sx * 100}" cy="292" r="19" fill="{SKIN}" {LINE}/>')


def legs():
    return worn("legs", limb(-30, 300, -33, 52, 38, SKIN) + limb(30, 300, 33, 52, 38, SKIN))


# ---- clothes: each item is {part k: drawing in model coordinates} ------------------------------

PALETTE = ["#ff5fa8", "#3aa0ff", "#ffd43b", "#8a4dff", "#35d6a0", "#ff7a3d"]
DARKS = ["#c2267a", "#1b6fc4", "#d9a400", "#5a2bb8", "#14935f", "#c24a14"]
SHINE = '<path d="{}" fill="none" stroke="#ffffff" stroke-opacity="0.55" stroke-width="8" stroke-linecap="round"/>'


def star_at(x, y, r, fill="#ffd43b"):
    import math
    pts = " ".join(f"{x + (r if i % 2 == 0 else r * 0.45) * math.cos(math.radians(90 + i * 36)):.1f},"
                   f"{y + (r if i % 2 == 0 else r * 0.45) * math.sin(math.radians(90 + i * 36)):.1f}" for i in range(10))
    return f'<polygon points="{pts}" fill="{fill}" {LINE}/>'


def shirt(col, neck="M-30 466 Q0 436 30 466", sleeve_to=395):
    return (f'<path d="M-74 458 L-112 {sleeve_to} L-84 {sleeve_to - 22} L-64 420 L-62 288 L62 288 L64 420 '
            f'L84 {sleeve_to - 22} L112 {sleeve_to} L74 458 Q40 472 30 466 Q0 436 -30 466 Q-40 472 -74 458 Z" fill="{col}" {LINE}/>'
            f'<path d="{neck}" fill="none" {LINE}/>')


def tops():
    c, d = PALETTE, DARKS
    return [
        {1: shirt(c[0]) + star_at(0, 380, 30) + SHINE.format("M-44 440 Q-50 380 -46 320")},
        {1: shirt(c[1]) + f'<path d="M-62 350 H62 M-62 320 H62" stroke="#ffffff" stroke-width="10"/>'
            f'<path d="M-40 300 H40 V340 H-40 Z" fill="{d[1]}" {LINE}/>',
         2: worn("top_2", f'<path d="M-60 470 Q0 560 60 470 Q50 440 0 440 Q-50 440 -60 470 Z" fill="{d[1]}" {LINE}/>')},
        {1: shirt(c[2], sleeve_to=380) + "".join(f'<circle cx="{x}" cy="{y}" r="8" fill="#ff5fa8"/>'
                                                 for x, y in ((-30, 420), (20, 400), (-10, 350), (35, 330), (-40, 310)))},
        {1: shirt(c[3]) + f'<path d="M-20 420 L10 380 H-6 L14 330 L-22 384 H-4 Z" fill="#ffd43b" {LINE}/>',
         2: worn("top_2", f'<path d="M-90 460 L-130 290 H130 L90 460 Z" fill="{d[3]}" {LINE}/>')},
        {1: shirt(c[4], sleeve_to=410) + f'<path d="M-62 300 H62" stroke="#ffffff" stroke-width="12"/>'
            f'<circle cx="0" cy="390" r="24" fill="#ffffff" {LINE}/><path d="M-8 392 a8 8 0 0 1 16 0" fill="none" {LINE}/>'},
        {1: shirt(c[5]) + "".join(f'<path d="M-62 {y} H62" stroke="{d[5]}" stroke-width="9"/>' for y in (300, 330, 360, 390, 420)),
         2: worn("top_2", f'<path d="M-20 450 L-70 500 L-60 420 Z M20 450 L70 500 L60 420 Z" fill="#ffd43b" {LINE}/>')},
    ]


def pants(col, dark, bottom, hip_extra=""):
    legs = {}
    for k, sx in ((2, -1), (3, 1)):
        legs[k] = (f'<path d="M{sx * 6} 292 L{sx * 56} 292 L{sx * 58} {bottom} L{sx * 8} {bottom} Z" '
                   f'fill="{col}" {LINE}/><path d="M{sx * 10} {bottom + 14} H{sx * 56}" stroke="{dark}" stroke-width="6"/>')
    legs[1] = f'<path d="M-62 330 L62 330 L64 260 L-64 260 Z" fill="{col}" {LINE}/>' + hip_extra
    return legs


def belt(col, buckle="#ffd43b"):
    return f'<rect x="-70" y="306" width="140" height="24" rx="10" fill="{col}" {LINE}/><rect x="-14" y="302" width="28" height="32" rx="6" fill="{buckle}" {LINE}/>'


def skirt(col, dark, hem, flare, frills=""):
    return (f'<path d="M-60 334 L60 334 L{flare} {hem} Q0 {hem - 16} -{flare} {hem} Z" fill="{col}" {LINE}/>'
            f'<path d="M-{flare - 10} {hem + 10} Q0 {hem - 4} {flare - 10} {hem + 10}" fill="none" stroke="{dark}" stroke-width="6"/>' + frills)


def bottoms():
    c, d = PALETTE, DARKS
    jeans = pants("#4a7dff", "#2a4fb8", 62, '<path d="M0 330 V280" stroke="#2a4fb8" stroke-width="5"/>')
    jeans[5] = belt("#8a5a2a")
    shorts = pants(c[2], d[2], 228)
    cargo = pants(c[4], d[4], 62, f'<rect x="-56" y="270" width="26" height="26" rx="6" fill="{d[4]}" {LINE}/>')
    cargo[5] = belt("#5a3a22", "#c0c8d8")
    return [
        jeans,
        {1: skirt(c[0], d[0], 206, 108), 4: worn("bottoms_4", f'<path d="M-66 330 L66 330 L116 196 L-116 196 Z" fill="{d[0]}" {LINE}/>')},
        shorts,
        {1: skirt(c[3], d[3], 236, 118, "".join(f'<circle cx="{x}" cy="{y}" r="7" fill="#ffd43b" {LINE}/>' for x, y in ((-50, 270), (10, 290), (60, 260)))),
         4: worn("bottoms_4", f'<path d="M-70 330 Q-130 240 -116 212 Q0 180 116 212 Q130 240 70 330 Z" fill="#d9b8ff" fill-opacity="0.9" {LINE}/>'),
         5: worn("bottoms_5", star_at(0, 318, 18, "#ff5fa8"))},
        {1: skirt("#ff3b4f", "#a01628", 214, 100, "".join(f'<path d="M{x} 330 L{x + 30} 218" stroke="#a01628" stroke-width="6"/>' for x in (-60, -20, 20))
                                                         + '<path d="M-80 280 H80" stroke="#a01628" stroke-width="6"/>'),
         5: worn("bottoms_5", '<path d="M-66 318 Q0 296 66 318" fill="none" stroke="#c0c8d8" stroke-width="8" stroke-dasharray="10 6"/>')},
        cargo,
    ]


def fix(item, cat):
    """Wraps the drawings of one item's parts into the pictures of their slots."""
    return {k: (v if v.startswith("<svg") else worn(f"{cat}_{k}", v)) for k, v in item.items()}


def sleeve(side, col, to=300, cuff=None):
    sx = -1 if side == "l" else 1
    return limb(sx * 74, 446, sx * 97, to + 8, 38, col) + (f'<path d="M{sx * 80} {to + 6} L{sx * 116} {to + 14}" stroke="{cuff}" stroke-width="12" stroke-linecap="round"/>' if cuff else "")


def jacket_front(col, dark, length=290):
    return (f'<path d="M-74 458 L-62 {length} L-14 {length} L-14 430 L-30 466 Z" fill="{col}" {LINE}/>'
            f'<path d="M74 458 L62 {length} L14 {length} L14 430 L30 466 Z" fill="{col}" {LINE}/>'
            f'<path d="M-50 {length + 30} H-24 M24 {length + 30} H50" stroke="{dark}" stroke-width="6" stroke-linecap="round"/>')


def collar(col):
    return f'<path d="M-70 456 L-30 470 L-20 430 Z M70 456 L30 470 L20 430 Z" fill="{col}" {LINE}/>'


def coats():
    c, d = PALETTE, DARKS
    out = []
    looks = [("#6a9cff", "#3a5fc8", 290, "#ffffff", {5: collar("#3a5fc8")}),
             (c[0], d[0], 300, None, {5: collar("#1b2150"), 6: star_at(-40, 400, 20)}),
             (c[3], d[3], 170, "#ffd43b", {4: f'<path d="M-80 452 L-96 150 L96 150 L80 452 Z" fill="{d[3]}" {LINE}/>'}),
             (c[2], d[2], 290, "#ffffff", {}),
             (c[4], d[4], 290, "#ffd43b", {5: collar("#ffd43b"), 6: '<path d="M-48 382 V414 L-30 410 V380" fill="none" stroke="#1b2150" stroke-width="6"/>'
                                                                     '<circle cx="-52" cy="382" r="8" fill="#1b2150"/><circle cx="-34" cy="378" r="8" fill="#1b2150"/>'}),
             (c[5], d[5], 290, "#ffffff", {5: collar("#ffffff"), 6: f'<circle cx="-40" cy="400" r="22" fill="#ffffff" {LINE}/>' + star_at(-40, 400, 14, c[5])}),
             ]
    for col, dark, length, cuff, extra in looks:
        item = {1: jacket_front(col, dark, length), 2: sleeve("l", col, cuff=cuff), 3: sleeve("r", col, cuff=cuff)}
        item.update(extra)
        out.append(item)
    return out


def puff(side, col):
    sx = -1 if side == "l" else 1
    return f'<circle cx="{sx * 80}" cy="440" r="30" fill="{col}" {LINE}/><path d="M{sx * 64} 452 q{sx * 14} 10 {sx * 28} 0" fill="none" stroke="#ffffff" stroke-opacity="0.6" stroke-width="6"/>'


def bodice(col, neck="M-30 462 Q0 440 30 462"):
    return (f'<path d="M-66 456 Q-72 380 -56 310 L56 310 Q72 380 66 456 Q44 466 30 462 Q0 440 -30 462 Q-44 466 -66 456 Z" fill="{col}" {LINE}/>'
            f'<path d="{neck}" fill="none" {LINE}/>')


def bow(col):
    return (f'<path d="M0 315 L-46 292 Q-54 315 -46 338 Z M0 315 L46 292 Q54 315 46 338 Z" fill="{col}" {LINE}/>'
            f'<circle cx="0" cy="315" r="11" fill="{col}" {LINE}/>')


def dresses():
    c, d = PALETTE, DARKS
    return [
        {1: bodice(c[0]) + star_at(0, 390, 18), 3: skirt(c[0], d[0], 110, 140, SHINE.format("M-70 300 Q-100 200 -110 130")),
         4: puff("l", "#ffb3d6"), 5: bow("#ffd43b"), 6: puff("r", "#ffb3d6")},
        {1: bodice(c[1]), 3: skirt(c[1], d[1], 130, 132, star_at(-50, 200, 16) + star_at(40, 240, 14) + star_at(10, 160, 12)),
         2: f'<path d="M-70 456 L-140 170 L140 170 L70 456 Z" fill="{d[1]}" {LINE}/>'},
        {1: bodice(c[2], "M-40 456 Q0 420 40 456"), 3: skirt(c[2], d[2], 150, 120,
                                                          "".join(f'<circle cx="{x}" cy="{y}" r="10" fill="#ffffff" {LINE}/>' for x, y in ((-60, 190), (0, 240), (60, 190), (-20, 170), (40, 280)))),
         },
        {1: bodice(c[3]) + f'<path d="M-14 420 L6 380 H-6 L12 340 L-18 386 H-4 Z" fill="#ffd43b" {LINE}/>',
         3: skirt("#1b2150", "#8a4dff", 140, 128, '<path d="M-100 170 L-80 150 L-60 170 L-40 150 L-20 170 L0 150 L20 170 L40 150 L60 170 L80 150 L100 170" fill="none" stroke="#8a4dff" stroke-width="6"/>'),
         5: bow(c[0])},
        {1: bodice(c[4]), 3: skirt(c[4], d[4], 120, 136, '<path d="M-120 160 Q-90 130 -60 160 Q-30 130 0 160 Q30 130 60 160 Q90 130 120 160" fill="none" stroke="#ffffff" stroke-width="8"/>'),
         4: puff("l", "#b8ffe6"), 6: puff("r", "#b8ffe6")},
        {1: bodice("#ff3b4f") + star_at(-30, 420, 10) + star_at(30, 380, 10), 3: skirt("#ff3b4f", "#a01628", 100, 146, star_at(-60, 160, 12) + star_at(50, 200, 10)),
         2: f'<path d="M-60 456 Q-150 300 -146 104 L146 104 Q150 300 60 456 Z" fill="#ffd43b" {LINE}/>', 5: bow("#ffd43b")},
    ]


def socks():
    out = []
    for i, (col, stripe) in enumerate(zip(PALETTE, ["#ffffff", "#ffd43b", "#ff5fa8", "#ffffff", "#ff5fa8", "#ffffff"])):
        top = [150, 170, 120, 176, 150, 130][i]
        draw = ""
        for sx in (-1, 1):
            draw += f'<path d="M{sx * 12} {top} L{sx * 54} {top} L{sx * 54} 40 L{sx * 12} 40 Z" fill="{col}" {LINE}/>'
            draw += "".join(f'<path d="M{sx * 14} {y} H{sx * 52}" stroke="{stripe}" stroke-width="8"/>' for y in range(top - 14, 50, -28))
        out.append({1: draw})
    return out


def shoes():
    out = []
    for i in range(ITEMS):
        col, dark = PALETTE[i], DARKS[i]
        draw = ""
        for sx in (-1, 1):
            x0 = sx * 34
            if i in (1, 4):  # high-tops
                draw += f'<path d="M{x0 - 20} 66 L{x0 + 20} 66 L{x0 + 22} 18 Q{x0 + sx * 60} 20 {x0 + sx * 58} 2 L{x0 - sx * 26} 2 Z" fill="{col}" {LINE}/>'
            else:
                draw += f'<path d="M{x0 - sx * 22} 40 Q{x0} 52 {x0 + sx * 22} 40 Q{x0 + sx * 60} 30 {x0 + sx * 58} 2 L{x0 - sx * 26} 2 Z" fill="{col}" {LINE}/>'
            draw += f'<path d="M{x0 - sx * 26} 10 H{x0 + sx * 58}" stroke="{["#ffffff", "#ffffff", dark, "#ffd43b", "#ffffff", dark][i]}" stroke-width="8"/>'
            if i == 3:
                draw += star_at(x0 + sx * 10, 30, 10)
        out.append({1: draw})
    return out


def bracelets():
    out = []
    for i in range(ITEMS):
        col = PALETTE[i]
        draw = f'<rect x="80" y="308" width="38" height="20" rx="9" fill="{col}" {LINE}/>'
        if i % 2:
            draw += "".join(f'<circle cx="{x}" cy="318" r="5" fill="#ffffff"/>' for x in (88, 99, 110))
        else:
            draw += star_at(99, 318, 9)
        out.append({1: draw})
    return out


def handbags():
    out = []
    for i in range(ITEMS):
        col, dark = PALETTE[i], DARKS[i]
        shape = [f'<rect x="-172" y="186" width="108" height="82" rx="18" fill="{col}" {LINE}/>',
                 f'<path d="M-176 250 Q-118 180 -60 250 L-70 190 H-166 Z" fill="{col}" {LINE}/>',
                 f'<circle cx="-118" cy="226" r="44" fill="{col}" {LINE}/>',
                 f'<path d="M-118 190 L-166 232 Q-170 270 -142 270 Q-118 262 -118 250 Q-118 262 -94 270 Q-66 270 -70 232 Z" fill="{col}" {LINE}/>',
                 f'<path d="M-168 268 L-176 186 H-60 L-68 268 Z" fill="{col}" {LINE}/>',
                 star_at(-118, 230, 50, col)][i]
        handle = '<path d="M-140 250 Q-118 320 -96 250" fill="none" stroke="#3b1d2e" stroke-width="7"/>'
        out.append({1: handle + shape + f'<circle cx="-118" cy="234" r="7" fill="{dark}"/>'})
    return out


def guitar_body(i):
    """Guitar i upright (200 x 460 picture): the neck up, the body at the foot."""
    col, dark = PALETTE[i - 1], DARKS[i - 1]
    bodies = [
        "M100 250 Q170 240 166 320 Q200 420 100 452 Q0 420 34 320 Q30 240 100 250 Z",
        "M100 246 L180 300 L150 452 L50 452 L20 300 Z",
        "M100 250 Q196 250 190 360 Q180 452 100 452 Q20 452 10 360 Q4 250 100 250 Z",
        "M40 250 L100 290 L160 250 L190 360 L100 454 L10 360 Z",
        "M100 250 Q150 230 170 280 Q196 360 150 440 Q100 470 50 440 Q4 360 30 280 Q50 230 100 250 Z",
        "M100 230 L124 300 L196 304 L138 350 L160 450 L100 400 L40 450 L62 350 L4 304 L76 300 Z",
    ]
    return svg(200, 460, f"""
  <rect x="88" y="20" width="24" height="270" rx="8" fill="#a8643a" {LINE}/>
  <path d="M78 8 h44 l-4 44 h-36 Z" fill="{dark}" {LINE}/>
  <path d="{bodies[i - 1]}" fill="{col}" {LINE}/>
  <path d="M86 316 h28 v60 h-28 Z" fill="#1b2150" {LINE}/><circle cx="100" cy="400" r="10" fill="#ffffff" {LINE}/>
  <path d="M95 40 V400 M105 40 V400" stroke="#ffffff" stroke-width="2"/>
  <path d="M60 300 Q50 340 56 380" fill="none" stroke="#ffffff" stroke-opacity="0.55" stroke-width="8" stroke-linecap="round"/>""")


def guitars():
    out = []
    for i in range(1, ITEMS + 1):
        col, dark = PALETTE[i - 1], DARKS[i - 1]
        strap = f'<path d="M-66 456 L80 300" stroke="{OUTLINE}" stroke-width="26" stroke-linecap="round"/><path d="M-66 456 L80 300" stroke="{dark}" stroke-width="16" stroke-linecap="round"/>'
        strap += "".join(star_at(x, y, 7, "#ffffff") for x, y in ((-36, 424), (0, 386), (36, 347)))
        out.append({1: strap, 2: guitar_body(i), 3: f'<rect x="-80" y="440" width="48" height="24" rx="8" fill="{col}" {LINE}/>'})
    return out


def default_guitar_render():
    """The guitar the player has not painted yet: a rainbow one, at the render slot's size."""
    g = guitar_body(1)
    stripes = "".join(f'<path d="M20 {310 + 26 * k} H180" stroke="{c}" stroke-width="14" stroke-opacity="0.85"/>'
                      for k, c in enumerate(PALETTE))
    body = "M100 250 Q170 240 166 320 Q200 420 100 452 Q0 420 34 320 Q30 240 100 250 Z"
    extra = (f'<clipPath id="b"><path d="{body}"/></clipPath><g clip-path="url(#b)">{stripes}</g>'
             f'<path d="{body}" fill="none" {LINE}/><path d="M86 316 h28 v60 h-28 Z" fill="#1b2150" {LINE}/>'
             f'<circle cx="100" cy="400" r="10" fill="#ffffff" {LINE}/>')
    return g.replace("\n</svg>", extra + "\n</svg>")


def microphone():
    return svg(100, 330, f"""
  <path d="M50 110 V310 M20 320 H80" stroke="{OUTLINE}" stroke-width="14" stroke-linecap="round"/>
  <path d="M50 110 V310 M20 320 H80" stroke="#c0c8d8" stroke-width="6" stroke-linecap="round"/>
  <rect x="34" y="40" width="32" height="70" rx="10" fill="#1b2150" {LINE}/>
  <circle cx="50" cy="36" r="28" fill="#c0c8d8" {LINE}/><path d="M34 28 h32 M32 40 h36" stroke="#7a849a" stroke-width="4"/>""")


# ---- every item picture ---------------------------------------------------------------------

def dress_items():
    """{"<cat>/<n>_<k>.png" or "<cat>/<n>.png": svg} of the categories under ui/dress."""
    out = {}
    makers = {"top": tops, "bottoms": bottoms, "coat": coats, "dress": dresses, "socks": socks,
              "shoes": shoes, "bracelet": bracelets, "handbag": handbags, "guitar": guitars}
    for cat, make in makers.items():
        for n, item in enumerate(make(), 1):
            pics = fix(item, cat)
            if parts(cat) == 1:  # one part: the item's single picture
                out[f"{cat}/{n}.png"] = pics[1]
            else:
                for k, pic in pics.items():
                    out[f"{cat}/{n}_{k}.png"] = pic
    for n in range(1, ITEMS + 1):
        out[f"hair/{n}_1.png"] = makeup_items.fringe(n)
        out[f"hair/{n}_2.png"] = makeup_items.hair_back(n)
    return out


def eye_pair(n):
    """Both eyes of make-up eye n, as the make-up face shows them (centres 116 apart)."""
    return makeup_items.svg(192, 64, makeup_items.place(makeup_items.eye(n, False)) + makeup_items.place(makeup_items.eye(n, True), 116))


def makeup_item(cat, n, k):
    if cat == "headwear":
        return makeup_items.headwear(n)
    if cat == "necklace":
        return makeup_items.necklace(n)
    if cat == "earings":
        return makeup_items.earring(n, k == 2)
    raise KeyError(cat)


def picture_of(cat, n, k, items):
    """The picture item n puts on part k of cat, or None."""
    if cat in MAKEUP_ROOT:
        return makeup_item(cat, n, k)
    return items.get(f"{cat}/{n}_{k}.png") or (items.get(f"{cat}/{n}.png") if k == 1 else None)


def composite(cat, n, items):
    """Item n of cat drawn whole in a 400 x 800 canvas of model coordinates (x + 200, 800 - y),
    and the canvas box its parts cover: the icon's drawing."""
    from math import inf
    draw, x0, y0, x1, y1 = "", inf, inf, -inf, -inf
    for slot, bone, geo, _ in SLOTS:
        if not slot.startswith(cat + "_") or not slot[len(cat) + 1:].isdigit():
            continue
        k = int(slot[len(cat) + 1:])
        pic = picture_of(cat, n, k, items)
        if pic is None:
            continue
        cx, cy, w, h, s = geo[:5]
        rot = geo[5] if len(geo) > 5 else 0
        px, py = cx + 200, 800 - cy
        draw += (f'<g transform="translate({px} {py}) rotate({-rot}) scale({s}) translate({-w / 2} {-h / 2})">'
                 f'{makeup_items.place(pic)}</g>')
        half = max(w, h) * s / 2 if rot else None
        hw, hh = (half, half) if rot else (w * s / 2, h * s / 2)
        x0, y0, x1, y1 = min(x0, px - hw), min(y0, py - hh), max(x1, px + hw), max(y1, py + hh)
    return draw, (x0, y0, x1 - x0, y1 - y0)


def dress_icons(items):
    out = {}
    for cat in ("top", "coat", "bottoms", "dress", "socks", "handbag", "shoes", "bracelet", "guitar"):
        for n in range(1, ITEMS + 1):
            drawing, box = composite(cat, n, items)
            out[f"{cat}/icon/{n}.png"] = makeup_items.item_icon(n, drawing, box)
    for n in range(1, ITEMS + 1):
        out[f"hair/icon/{n}.png"] = makeup_items.item_icon(n, makeup_items.head(n), (0, 0, 420, 440))
    return out
