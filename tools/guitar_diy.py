"""The guitar workshop's art and data, shared by its generators: the guitar armature (armature
"guitar") and its bone table, the six body shapes in three layers, the belts, the colours,
materials, patterns and stickers, the grid icons, the painting tools, the layouts (res/guitar.csb,
res/smear.csb, res/zoom.csb) with their pictures and the music-room backdrop. One table sizes every
picture and places every bone, so a picture and its bone cannot drift apart.

Coordinates of the armature: points, y up, origin at the armature's position (the scene puts it at
the design point (250, 500)). A bone's picture is centred on the bone. The guitar's layers share one
picture size (LAYER): picture point (px, py), y down from the top-left, is armature point
(px - LAYER_W / 2, LAYER_H / 2 - py).

The three layers of shape n ("ui/guitar/guitar_shape/<n>_<k>.png"), drawn in this order with the
pattern and the stickers between them:
- n_3 (bone "guitar_shape_3", z 10): the body's face, opaque inside the body and clear outside;
  it is the stencil of the paint, the pattern and the stickers, and the picture the paint canvas
  starts from;
- n_2 (bone "guitar_shape_2", z 30, over the pattern): pickguard, pickups and knobs (the acoustic's
  rosette and bridge);
- n_1 (bone "guitar_shape_1", z 50, over the stickers): the glossy outline, the shine, the neck
  and head, the bridge and the strings.
"""
import math

from assets_svg import OUTLINE, star_points, svg, text

LAYER_W, LAYER_H = 360, 680
LAYER = (LAYER_W, LAYER_H)
# The guitar's layers sit a little below the armature's origin, clear of the HUD's top bar.
SHAPE_AT = (0, -15)
BELT = (440, 700)
BELT_AT = (0, -25)
LD = (320, 64)
LD_AT = (0, -345)
# Where the scene drops a new sticker (in the sticker clip, which sits on "guitar_shape_1") and
# its item particles (in the armature): both must land on every body.
STICKER_DROP = (-50, -100)
# The scene's sticker area: a layer at (-200, -400) of 450 x 790 in the armature.
STICKER_AREA = (-200, -400, 450, 790)
ARMATURE_AT = (250, 500)

KEYS = ["guitar_shape", "guitar_color", "color_material", "out_pattern", "sticker", "guitar_belt"]
ITEMS = 6
ICON = 96

# name, x, y, z, picture (a resource path), width, height
BONES = [
    ("ld", *LD_AT, 0, "ui/guitar/ld.png", *LD),
    ("guitar_belt_2", *BELT_AT, 5, "ui/guitar/guitar_belt/1_2.png", *BELT),
    ("guitar_shape_3", *SHAPE_AT, 10, "ui/guitar/guitar_shape/1_3.png", *LAYER),
    ("guitar_shape_2", *SHAPE_AT, 30, "ui/guitar/guitar_shape/1_2.png", *LAYER),
    ("guitar_shape_1", *SHAPE_AT, 50, "ui/guitar/guitar_shape/1_1.png", *LAYER),
    ("guitar_belt_1", *BELT_AT, 60, "ui/guitar/guitar_belt/1_1.png", *BELT),
]


def export():
    bones = [{"name": n, "x": x, "y": y, "z": z, "displays": [{"image": pic}]} for n, x, y, z, pic, _, _ in BONES]
    return {"frameRate": 24, "armatures": [{"name": "guitar", "bones": bones, "movements": []}]}


def to_picture(ax, ay):
    """An armature point in the layer pictures' pixels (y down)."""
    return ax - SHAPE_AT[0] + LAYER_W / 2, LAYER_H / 2 - (ay - SHAPE_AT[1])


# --- palettes ----------------------------------------------------------------------------------

# The colour tool's colours: "Configs/guitarColor.csv" row k is colour k (its icon shows it).
COLOURS = [(255, 95, 168), (255, 77, 77), (255, 154, 46), (255, 212, 59), (79, 211, 107), (63, 182, 255),
           (124, 92, 255), (255, 255, 255)][:ITEMS]
RAINBOW = ["#ff4b4b", "#ff9a2e", "#ffd43b", "#4fd36b", "#3fb6ff", "#8a4dff"]
TILES = ["#ff5fa2", "#ffb21a", "#3ddc97", "#4aa3ff", "#b57bff", "#ff7a4d"]
CREAM = "#fffaf0"


def hexc(rgb):
    return "#%02x%02x%02x" % rgb


def shade(colour, f):
    """colour darkened (f < 1) or lightened towards white (f > 1)."""
    c = colour.lstrip("#")
    r, g, b = (int(c[i:i + 2], 16) for i in (0, 2, 4))
    if f <= 1:
        r, g, b = (int(v * f) for v in (r, g, b))
    else:
        t = min(1.0, f - 1)
        r, g, b = (int(v + (255 - v) * t) for v in (r, g, b))
    return "#%02x%02x%02x" % (r, g, b)


def rainbow_defs(gid, vertical=False, stops=None):
    x2, y2 = ("0", "1") if vertical else ("1", "0")
    cols = stops or RAINBOW
    s = "".join(f'<stop offset="{i / (len(cols) - 1):.2f}" stop-color="{c}"/>' for i, c in enumerate(cols))
    return f'<linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}">{s}</linearGradient>'


# --- the six bodies ----------------------------------------------------------------------------
# Each body is an SVG path in the layer picture (360 x 680), joined to the neck at its top; each
# holds the sticker drop point (130, 440) and the body centre (180, 500).

NECK_X, NECK_W = 180, 38
NECK_TOP, NECK_BOTTOM = 136, 372
HEAD_TOP = 50
BRIDGE_Y = 590


def _star_path():
    pts = star_points(180, 498, 170, 96, 5, -90).split()
    return "M" + " L".join(pts) + " Z"


def _heart_path():
    return ("M180 380 C150 330 60 320 34 390 C8 460 60 540 180 650 C300 540 352 460 326 390 "
            "C300 320 210 330 180 380 Z")


SHAPES = [
    # 1 the candy rocker: a double cutaway with two horns
    {"name": "rocker", "colour": "#ff7eb6",
     "path": ("M150 350 C136 316 104 304 92 330 C80 356 86 392 74 418 C40 468 26 528 48 584 "
              "C74 650 140 664 180 660 C220 664 290 652 318 590 C340 536 326 476 290 434 "
              "C276 418 274 388 284 356 C292 326 262 312 242 336 C230 350 214 360 196 360 Z"),
     "guard": ("M120 420 C150 400 196 404 214 436 L226 520 C230 560 210 592 170 596 C120 600 96 572 "
               "100 530 Z"),
     "pickups": [(180, 470), (180, 540)], "knobs": [(272, 560), (252, 600), (292, 600)]},
    # 2 the superstar
    {"name": "star", "colour": "#ffd43b", "path": _star_path(),
     "guard": None, "pickups": [(180, 470), (180, 536)], "knobs": [(110, 560), (250, 560)]},
    # 3 the sweetheart
    {"name": "heart", "colour": "#ff5a76", "path": _heart_path(),
     "guard": "M180 420 C160 400 120 402 116 440 C112 480 150 520 180 548 C210 520 248 480 244 440 C240 402 200 400 180 420 Z",
     "pickups": [(180, 470), (180, 530)], "knobs": [(86, 440), (274, 440)]},
    # 4 the flying V
    {"name": "flying_v", "colour": "#5fe0b7",
     "path": "M150 344 L210 344 L344 628 C350 650 326 668 306 652 L180 552 L54 652 C34 668 10 650 16 628 Z",
     "guard": "M156 392 L204 392 L236 480 L180 520 L124 480 Z",
     "pickups": [(180, 430), (180, 482)], "knobs": [(104, 590), (256, 590)]},
    # 5 the campfire acoustic
    {"name": "acoustic", "colour": "#ffb463",
     "path": ("M180 330 C118 330 78 362 78 418 C78 456 100 476 96 500 C60 524 40 560 44 596 "
              "C50 646 110 668 180 668 C250 668 310 646 316 596 C320 560 300 524 264 500 "
              "C260 476 282 456 282 418 C282 362 242 330 180 330 Z"),
     "hole": (180, 452, 46), "guard": None, "pickups": [], "knobs": []},
    # 6 the kitty
    {"name": "kitty", "colour": "#b98cff",
     "path": ("M180 372 C200 372 228 376 248 384 L300 332 C312 322 326 330 324 346 L318 430 "
              "C340 470 346 520 336 560 C318 630 256 664 180 664 C104 664 42 630 24 560 "
              "C14 520 20 470 42 430 L36 346 C34 330 48 322 60 332 L112 384 C132 376 160 372 180 372 Z"),
     "guard": None, "pickups": [(180, 540)], "knobs": [(84, 604), (276, 604)], "face": True},
]


def body_defs(n, gid="body"):
    return f'<clipPath id="{gid}"><path d="{SHAPES[n - 1]["path"]}"/></clipPath>'


def shape_3(n):
    """The body's face: opaque candy colour with a soft glow, clear outside the body."""
    s = SHAPES[n - 1]
    c = s["colour"]
    return svg(*LAYER, f"""<defs><radialGradient id="face" cx="0.42" cy="0.62" r="0.6">
  <stop offset="0" stop-color="{shade(c, 1.35)}"/><stop offset="1" stop-color="{c}"/></radialGradient>{body_defs(n)}</defs>
  <path d="{s["path"]}" fill="url(#face)"/>""")


def pickup(x, y, w=96):
    poles = "".join(f'<circle cx="{x - w / 2 + 14 + i * (w - 28) / 5:.1f}" cy="{y}" r="4" fill="#e8ecff" '
                    f'stroke="{OUTLINE}" stroke-width="1.5"/>' for i in range(6))
    return (f'<rect x="{x - w / 2 - 6}" y="{y - 17}" width="{w + 12}" height="34" rx="12" fill="#ffffff" '
            f'stroke="{OUTLINE}" stroke-width="4"/>'
            f'<rect x="{x - w / 2}" y="{y - 11}" width="{w}" height="22" rx="8" fill="#2b2140"/>{poles}')


def knob(x, y):
    return (f'<circle cx="{x}" cy="{y}" r="13" fill="#ffe066" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<circle cx="{x - 4}" cy="{y - 4}" r="4" fill="#ffffff"/>')


def shape_2(n):
    """Pickguard, pickups and knobs (over the pattern, under the stickers)."""
    s = SHAPES[n - 1]
    parts = []
    if s.get("guard"):
        parts.append(f'<path d="{s["guard"]}" fill="#ffffff" fill-opacity="0.92" stroke="{OUTLINE}" stroke-width="4" '
                     f'stroke-linejoin="round"/>')
        parts.append(f'<path d="{s["guard"]}" fill="none" stroke="#ffd1e8" stroke-width="3" transform="translate(0 0)" '
                     f'stroke-dasharray="2 8" stroke-linecap="round"/>')
    if s.get("hole"):
        x, y, r = s["hole"]
        rings = "".join(f'<circle cx="{x}" cy="{y}" r="{r + 8 + i * 6}" fill="none" stroke="{c}" stroke-width="4"/>'
                        for i, c in enumerate(("#ff5fa8", "#ffd43b", "#3fb6ff")))
        parts.append(f'{rings}<circle cx="{x}" cy="{y}" r="{r}" fill="#3b1d2e" stroke="{OUTLINE}" stroke-width="5"/>'
                     f'<circle cx="{x}" cy="{y}" r="{r + 28}" fill="none" stroke="{OUTLINE}" stroke-width="2"/>')
        parts.append(f'<path d="M124 {BRIDGE_Y - 14} h112 q10 0 10 10 v10 q0 10 -10 10 h-112 q-10 0 -10 -10 v-10 '
                     f'q0 -10 10 -10 Z" fill="#8a4a2a" stroke="{OUTLINE}" stroke-width="4"/>')
    for x, y in s["pickups"]:
        parts.append(pickup(x, y))
    for x, y in s["knobs"]:
        parts.append(knob(x, y))
    if s.get("face"):
        # The kitty's face on the lower body: eyes, a nose and whiskers.
        parts.append(''.join(f'<ellipse cx="{x}" cy="446" rx="16" ry="20" fill="#2b2140" stroke="{OUTLINE}" stroke-width="3"/>'
                             f'<circle cx="{x + 5}" cy="438" r="6" fill="#ffffff"/>' for x in (110, 250)))
        parts.append(''.join(f'<ellipse cx="{x}" cy="490" rx="18" ry="10" fill="#ff9ad5" fill-opacity="0.8"/>' for x in (90, 270)))
        parts.append('<path d="M168 474 h24 l-12 14 Z" fill="#ff8ac4" stroke="#3b1d2e" stroke-width="3" stroke-linejoin="round"/>')
        parts.append("".join(f'<path d="M{x1} {y1} L{x2} {y2}" stroke="{OUTLINE}" stroke-width="4" stroke-linecap="round"/>'
                             for x1, y1, x2, y2 in ((132, 482, 60, 470), (132, 494, 62, 504), (228, 482, 300, 470),
                                                    (228, 494, 298, 504))))
    return svg(*LAYER, "".join(parts))


def neck(colour):
    """Neck, head with pegs, frets and dots: the same on every shape but for the head's colour."""
    x0 = NECK_X - NECK_W / 2
    frets = "".join(f'<rect x="{x0 + 2}" y="{y}" width="{NECK_W - 4}" height="4" rx="2" fill="#eef0ff" '
                    f'stroke="{OUTLINE}" stroke-width="1"/>' for y in range(NECK_TOP + 24, NECK_BOTTOM - 10, 30))
    dots = "".join(f'<circle cx="{NECK_X}" cy="{y}" r="5" fill="#ffffff"/>'
                   for y in range(NECK_TOP + 54, NECK_BOTTOM - 20, 60))
    pegs = "".join(f'<circle cx="{x}" cy="{y}" r="9" fill="#ffffff" stroke="{OUTLINE}" stroke-width="4"/>'
                   for x in (134, 226) for y in (HEAD_TOP + 20, HEAD_TOP + 46, HEAD_TOP + 72))
    head = (f'<path d="M{x0 - 8} {NECK_TOP + 4} L{x0 - 26} {HEAD_TOP + 14} Q{x0 - 28} {HEAD_TOP} {x0 - 8} {HEAD_TOP} '
            f'L{x0 + NECK_W + 8} {HEAD_TOP} Q{x0 + NECK_W + 28} {HEAD_TOP} {x0 + NECK_W + 26} {HEAD_TOP + 14} L{x0 + NECK_W + 8} '
            f'{NECK_TOP + 4} Z" fill="{colour}" stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round"/>'
            f'<path d="M{x0 - 8} {HEAD_TOP + 16} Q{NECK_X} {HEAD_TOP + 4} {x0 + NECK_W + 8} {HEAD_TOP + 16}" fill="none" stroke="#ffffff" stroke-opacity="0.7" '
            f'stroke-width="6" stroke-linecap="round"/>')
    return (f'{pegs}{head}<polygon points="{star_points(NECK_X, HEAD_TOP + 48, 14, 6)}" fill="#ffffff" stroke="{OUTLINE}" stroke-width="3"/>'
            f'<rect x="{x0}" y="{NECK_TOP}" width="{NECK_W}" height="{NECK_BOTTOM - NECK_TOP}" rx="6" fill="#8a5a3a" '
            f'stroke="{OUTLINE}" stroke-width="5"/>'
            f'<rect x="{x0 - 2}" y="{NECK_TOP - 6}" width="{NECK_W + 4}" height="10" rx="4" fill="#fff6d8" '
            f'stroke="{OUTLINE}" stroke-width="3"/>{frets}{dots}')


def shape_1(n):
    """The top layer: the body's glossy outline and shine, the neck and head, bridge and strings."""
    s = SHAPES[n - 1]
    c = s["colour"]
    p = s["path"]
    bridge_y = BRIDGE_Y
    strings = "".join(f'<path d="M{NECK_X - 12 + i * 4.8:.1f} {NECK_TOP - 2} L{NECK_X - 22 + i * 8.8:.1f} {bridge_y}" '
                      f'stroke="#f4f6ff" stroke-width="2.2"/>' for i in range(6))
    string_shadow = "".join(f'<path d="M{NECK_X - 12 + i * 4.8 + 1.5:.1f} {NECK_TOP - 2} L{NECK_X - 22 + i * 8.8 + 1.5:.1f} '
                            f'{bridge_y}" stroke="{OUTLINE}" stroke-opacity="0.35" stroke-width="1.6"/>' for i in range(6))
    bridge = (f'<rect x="{NECK_X - 36}" y="{bridge_y - 10}" width="72" height="22" rx="8" fill="#e8ecff" '
              f'stroke="{OUTLINE}" stroke-width="4"/>'
              + "".join(f'<circle cx="{NECK_X - 22 + i * 8.8:.1f}" cy="{bridge_y}" r="2.6" fill="{OUTLINE}"/>' for i in range(6)))
    shine = (f'<g clip-path="url(#body)"><path d="M60 470 C70 410 110 372 160 362" fill="none" stroke="#ffffff" '
             f'stroke-opacity="0.75" stroke-width="16" stroke-linecap="round"/>'
             f'<circle cx="66" cy="500" r="8" fill="#ffffff" fill-opacity="0.75"/>'
             f'<path d="M300 520 C306 560 296 600 270 626" fill="none" stroke="#ffffff" stroke-opacity="0.35" '
             f'stroke-width="10" stroke-linecap="round"/></g>')
    rim = (f'<path d="{p}" fill="none" stroke="{OUTLINE}" stroke-width="9" stroke-linejoin="round"/>'
           f'<g clip-path="url(#body)"><path d="{p}" fill="none" stroke="{shade(c, 0.7)}" stroke-width="16" '
           f'stroke-linejoin="round" stroke-opacity="0.55"/>'
           f'<path d="{p}" fill="none" stroke="#ffffff" stroke-width="5" stroke-opacity="0.85" stroke-linejoin="round" '
           f'transform="translate(180 500) scale(0.955) translate(-180 -500)"/></g>')
    return svg(*LAYER, f"""<defs>{body_defs(n)}</defs>
  {neck(c)}{rim}{shine}{bridge}{string_shadow}{strings}""")


# --- belts -------------------------------------------------------------------------------------
# The belt lies beside the guitar: "n_2" (behind it) the strap's long loop on the left, from the
# bottom button round to the neck's foot; "n_1" (in front) the leather ends with their buttons.
BELTS = [
    ("rainbow", "#ff5fa8"), ("leopard", "#ffb463"), ("stars", "#3b3f9e"), ("checks", "#2b2140"),
    ("hearts", "#ff4d6d"), ("bolts", "#ffd43b")]
# In the belt picture (440 x 700): the layer picture's point (px, py) is (px + 40, py + 10).
BX, BY = (BELT[0] - LAYER_W) / 2 - BELT_AT[0], (BELT[1] - LAYER_H) / 2 + BELT_AT[1]
STRAP = (f"M{180 + BX} {662 + BY} C{60 + BX} {700 + BY} {-30 + BX} {640 + BY} {-30 + BX} {520 + BY} "
         f"C{-30 + BX} {420 + BY} {20 + BX} {360 + BY} {150 + BX} {372 + BY}")


def belt_fill(n, gid):
    kind, base = BELTS[n - 1]
    if kind == "rainbow":
        return f'<defs>{rainbow_defs(gid, True)}</defs>', f"url(#{gid})", ""
    deco = {"leopard": ("#6a3a1a", "spots"), "stars": ("#ffe066", "stars"), "checks": ("#ffffff", "checks"),
            "hearts": ("#ffffff", "hearts"), "bolts": ("#2b2140", "bolts")}[kind]
    return "", base, deco


def strap_marks(n):
    """Marks along the strap: dashes of the second colour at even steps along its path."""
    kind, base = BELTS[n - 1]
    if kind == "rainbow":
        return ""
    colour = {"leopard": "#6a3a1a", "stars": "#ffe066", "checks": "#ffffff", "hearts": "#ffffff", "bolts": "#2b2140"}[kind]
    dash = {"leopard": "10 22", "stars": "6 18", "checks": "14 14", "hearts": "8 20", "bolts": "18 12"}[kind]
    width = {"leopard": 12, "stars": 10, "checks": 26, "hearts": 12, "bolts": 8}[kind]
    return (f'<path d="{STRAP}" fill="none" stroke="{colour}" stroke-width="{width}" stroke-dasharray="{dash}" '
            f'stroke-linecap="{"butt" if kind == "checks" else "round"}"/>')


def belt_2(n):
    defs, fill, _ = belt_fill(n, f"bs{n}")
    return svg(*BELT, f"""{defs}
  <path d="{STRAP}" fill="none" stroke="{OUTLINE}" stroke-width="42" stroke-linecap="round"/>
  <path d="{STRAP}" fill="none" stroke="{fill}" stroke-width="32" stroke-linecap="round"/>
  {strap_marks(n)}
  <path d="{STRAP}" fill="none" stroke="#ffffff" stroke-opacity="0.4" stroke-width="5" stroke-linecap="round"
        transform="translate(-6 -6)"/>""")


def belt_1(n):
    _, base = BELTS[n - 1]
    tab = "#ffffff" if BELTS[n - 1][0] == "rainbow" else base
    ends = []
    for x, y, rot in ((180 + BX, 662 + BY, 90), (150 + BX, 372 + BY, -30)):
        ends.append(f'<g transform="rotate({rot} {x} {y})"><rect x="{x - 30}" y="{y - 18}" width="60" height="36" rx="12" '
                    f'fill="{tab}" stroke="{OUTLINE}" stroke-width="5"/><path d="M{x - 20} {y - 10} h40" stroke="#ffffff" '
                    f'stroke-opacity="0.6" stroke-width="4" stroke-linecap="round"/></g>'
                    f'<circle cx="{x}" cy="{y}" r="10" fill="#e8ecff" stroke="{OUTLINE}" stroke-width="4"/>')
    # The buckle on the loop.
    bx, by = -22 + BX, 500 + BY
    ends.append(f'<rect x="{bx - 28}" y="{by - 20}" width="56" height="40" rx="8" fill="none" stroke="#ffd43b" stroke-width="9"/>'
                f'<rect x="{bx - 28}" y="{by - 20}" width="56" height="40" rx="8" fill="none" stroke="{OUTLINE}" stroke-width="3"/>')
    return svg(*BELT, "".join(ends))


# --- materials, patterns, stickers ---------------------------------------------------------------

def material(n):
    """Material n (the layer's size, painted centred on the body): glitter, wood, galaxy, gold,
    rainbow swirl and candy stripes."""
    w, h = LAYER
    if n == 1:
        bits = "".join(f'<polygon points="{star_points((i * 67) % w, (i * 113) % h, 7 + i % 4, 3)}" fill="#ffffff" '
                       f'fill-opacity="{0.5 + (i % 3) * 0.2:.1f}"/>' for i in range(90))
        dots = "".join(f'<circle cx="{(i * 41) % w}" cy="{(i * 71) % h}" r="{2 + i % 3}" fill="{["#ffd1f0", "#ffe066", "#c8f0ff"][i % 3]}"/>'
                       for i in range(160))
        body = f'<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#ff5fb8"/>' \
               f'<stop offset="1" stop-color="#c23cff"/></linearGradient></defs><rect width="{w}" height="{h}" fill="url(#g)"/>{dots}{bits}'
    elif n == 2:
        grain = "".join(f'<path d="M0 {y} C90 {y + 18 * math.sin(y)} 200 {y - 16} {w} {y + 10}" fill="none" stroke="#b0683a" '
                        f'stroke-width="{3 + (y % 5)}" stroke-opacity="0.7"/>' for y in range(8, h, 22))
        knots = "".join(f'<ellipse cx="{x}" cy="{y}" rx="22" ry="10" fill="none" stroke="#9a5630" stroke-width="4"/>'
                        for x, y in ((100, 420), (260, 560), (150, 610)))
        body = f'<rect width="{w}" height="{h}" fill="#e8a66a"/>{grain}{knots}'
    elif n == 3:
        stars = "".join(f'<polygon points="{star_points((i * 89) % w, (i * 53) % h, 5 + i % 6, 2)}" fill="#ffffff" '
                        f'fill-opacity="{0.6 + (i % 2) * 0.4}"/>' for i in range(60))
        body = (f'<defs><radialGradient id="g" cx="0.3" cy="0.6" r="0.8"><stop offset="0" stop-color="#ff6ad5"/>'
                f'<stop offset="0.5" stop-color="#6a3cff"/><stop offset="1" stop-color="#1b1560"/></radialGradient></defs>'
                f'<rect width="{w}" height="{h}" fill="url(#g)"/>'
                f'<ellipse cx="220" cy="520" rx="120" ry="40" fill="#7cf0ff" fill-opacity="0.25" transform="rotate(-25 220 520)"/>'
                f'<circle cx="110" cy="430" r="26" fill="#ffd43b" stroke="#ff9a2e" stroke-width="5"/>'
                f'<ellipse cx="110" cy="430" rx="44" ry="10" fill="none" stroke="#ffe9a0" stroke-width="4" transform="rotate(-20 110 430)"/>{stars}')
    elif n == 4:
        shines = "".join(f'<path d="M{x} 0 L{x + 120} {h}" stroke="#fff6c8" stroke-opacity="0.55" stroke-width="{10 + (x % 3) * 8}"/>'
                         for x in range(-120, w, 70))
        body = (f'<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#ffe27a"/>'
                f'<stop offset="0.5" stop-color="#f0a818"/><stop offset="1" stop-color="#ffd75a"/></linearGradient></defs>'
                f'<rect width="{w}" height="{h}" fill="url(#g)"/>{shines}')
    elif n == 5:
        bands = "".join(f'<circle cx="180" cy="500" r="{r}" fill="none" stroke="{RAINBOW[i % 6]}" stroke-width="28"/>'
                        for i, r in enumerate(range(14, 560, 28)))
        body = f'<rect width="{w}" height="{h}" fill="#ffffff"/>{bands}'
    else:
        stripes = "".join(f'<path d="M{x} {h} L{x + h * 0.6:.0f} 0" stroke="{["#ff5fa8", "#ffffff", "#7cd8ff", "#ffffff"][i % 4]}" '
                          f'stroke-width="26"/>' for i, x in enumerate(range(-420, w + 40, 26)))
        body = f'<rect width="{w}" height="{h}" fill="#ffffff"/>{stripes}'
    return svg(w, h, body)


def pattern(n):
    """Pattern n (the layer's size, over the paint): flames, polka dots, lightning, hearts, music
    notes and stars; clear between the marks so the paint shows."""
    w, h = LAYER
    if n == 1:
        marks = "".join(
            f'<path d="M{x} {h} C{x - 34} {h - 90} {x + 10} {h - 120} {x - 6} {h - 200 - (i % 3) * 40} C{x + 40} {h - 150} '
            f'{x + 50} {h - 110} {x + 34} {h - 70} C{x + 56} {h - 90} {x + 60} {h - 40} {x + 52} {h} Z" fill="{c}" '
            f'stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>'
            for i, (x, c) in enumerate(zip(range(10, w, 56), ["#ff4b4b", "#ff9a2e", "#ffd43b", "#ff4b4b", "#ff9a2e", "#ffd43b", "#ff4b4b"])))
        inner = "".join(f'<path d="M{x + 14} {h} C{x + 4} {h - 40} {x + 24} {h - 60} {x + 18} {h - 100} C{x + 40} {h - 60} '
                        f'{x + 40} {h - 30} {x + 36} {h} Z" fill="#fff3a0"/>' for x in range(10, w, 56))
        return svg(w, h, marks + inner)
    if n == 2:
        dots = "".join(f'<circle cx="{x + (30 if (y // 60) % 2 else 0)}" cy="{y}" r="18" fill="#ffffff" stroke="{OUTLINE}" '
                       f'stroke-width="3"/>' for y in range(300, h, 60) for x in range(0, w + 60, 60))
        return svg(w, h, dots)
    if n == 3:
        bolt = "M0 0 L34 0 L18 40 L40 40 L-6 110 L6 56 L-14 56 Z"
        marks = "".join(f'<path d="{bolt}" transform="translate({x} {y}) rotate({r})" fill="#ffe066" stroke="{OUTLINE}" '
                        f'stroke-width="4" stroke-linejoin="round"/>'
                        for x, y, r in ((70, 360, 10), (230, 380, -12), (140, 470, 4), (290, 500, 14), (40, 520, -8),
                                        (200, 560, 8), (100, 600, -14), (270, 610, 0)))
        return svg(w, h, marks)
    if n == 4:
        def heart(x, y, s, c):
            return (f'<path d="M{x} {y + 10 * s} C{x - 4 * s} {y + 4 * s} {x - 18 * s} {y + 4 * s} {x - 18 * s} {y - 6 * s} '
                    f'C{x - 18 * s} {y - 16 * s} {x - 4 * s} {y - 18 * s} {x} {y - 8 * s} C{x + 4 * s} {y - 18 * s} '
                    f'{x + 18 * s} {y - 16 * s} {x + 18 * s} {y - 6 * s} C{x + 18 * s} {y + 4 * s} {x + 4 * s} {y + 4 * s} '
                    f'{x} {y + 10 * s} Z" fill="{c}" stroke="{OUTLINE}" stroke-width="3"/>')
        marks = "".join(heart(x + (35 if (y // 70) % 2 else 0), y, 1.5, ["#ff4d8d", "#ffffff", "#ff9ad5"][(x // 70 + y // 70) % 3])
                        for y in range(330, h, 70) for x in range(0, w + 70, 70))
        return svg(w, h, marks)
    if n == 5:
        def note(x, y, c):
            return (f'<g fill="{c}" stroke="{OUTLINE}" stroke-width="3"><ellipse cx="{x}" cy="{y}" rx="14" ry="10" '
                    f'transform="rotate(-20 {x} {y})"/><rect x="{x + 10}" y="{y - 50}" width="6" height="50"/>'
                    f'<path d="M{x + 16} {y - 50} q20 10 16 30 q-4 -14 -16 -14 Z"/></g>')
        marks = "".join(note(x, y, RAINBOW[i % 6]) for i, (x, y) in enumerate(
            ((60, 400), (160, 380), (270, 420), (100, 480), (220, 500), (320, 520), (40, 570), (150, 580), (260, 610),
             (100, 650), (210, 660))))
        staff = "".join(f'<path d="M0 {y} C120 {y - 30} 240 {y + 30} {w} {y}" fill="none" stroke="#ffffff" stroke-width="4" '
                        f'stroke-opacity="0.8"/>' for y in (440, 456, 472, 488, 504))
        return svg(w, h, staff + marks)
    stars = "".join(f'<polygon points="{star_points(x + (30 if (y // 64) % 2 else 0), y, 20, 9)}" '
                    f'fill="{["#ffe066", "#ffffff", "#7cf0ff"][(x // 64 + y // 64) % 3]}" stroke="{OUTLINE}" stroke-width="3" '
                    f'stroke-linejoin="round"/>' for y in range(320, h, 64) for x in range(0, w + 64, 64))
    return svg(w, h, stars)


STICKER = 140


def die_cut(shape, fill, extra=""):
    """A sticker: the shape on a thick white die-cut border with a soft shadow."""
    # Drawn in 140 x 140 and shrunk about the centre, so the border and shadow stay inside.
    return svg(STICKER, STICKER, f"""<g transform="translate(70 70) scale(0.84) translate(-70 -70)">
  <g transform="translate(3 5)" opacity="0.25">{shape.format(fill="#3b1d2e", stroke="#3b1d2e", sw=18)}</g>
  {shape.format(fill="#ffffff", stroke="#ffffff", sw=18)}
  {shape.format(fill=fill, stroke=OUTLINE, sw=4)}{extra}</g>""")


def sticker(n):
    """Six stickers: a smiling star, a heart, a lightning bolt, a rainbow, a ROCK badge and a
    kitty face."""
    c = STICKER / 2
    if n == 1:
        shape = f'<polygon points="{star_points(c, c + 4, 58, 28)}" fill="{{fill}}" stroke="{{stroke}}" stroke-width="{{sw}}" stroke-linejoin="round"/>'
        face = (f'<circle cx="{c - 12}" cy="{c + 2}" r="5" fill="{OUTLINE}"/><circle cx="{c + 12}" cy="{c + 2}" r="5" fill="{OUTLINE}"/>'
                f'<path d="M{c - 12} {c + 16} q12 12 24 0" fill="none" stroke="{OUTLINE}" stroke-width="4" stroke-linecap="round"/>'
                f'<circle cx="{c - 22}" cy="{c + 14}" r="5" fill="#ff8ac4"/><circle cx="{c + 22}" cy="{c + 14}" r="5" fill="#ff8ac4"/>')
        return die_cut(shape, "#ffd43b", face)
    if n == 2:
        shape = ('<path d="M70 122 C40 98 14 78 14 50 C14 28 32 16 48 16 C60 16 66 24 70 32 C74 24 80 16 92 16 C108 16 126 28 '
                 '126 50 C126 78 100 98 70 122 Z" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round"/>')
        return die_cut(shape, "#ff4d8d", '<path d="M36 40 q8 -12 22 -10" fill="none" stroke="#ffffff" stroke-width="7" '
                                          'stroke-linecap="round" stroke-opacity="0.8"/>')
    if n == 3:
        shape = ('<path d="M82 10 L34 76 L64 76 L50 130 L108 56 L76 56 L96 10 Z" fill="{fill}" stroke="{stroke}" '
                 'stroke-width="{sw}" stroke-linejoin="round"/>')
        return die_cut(shape, "#3fd0ff", '<path d="M80 20 L50 66" stroke="#ffffff" stroke-width="5" stroke-linecap="round" '
                                          'stroke-opacity="0.8"/>')
    if n == 4:
        arcs = "".join(f'<path d="M{20 + i * 9} 96 A{50 - i * 9} {50 - i * 9} 0 0 1 {120 - i * 9} 96" fill="none" stroke="{col}" '
                       f'stroke-width="9"/>' for i, col in enumerate(RAINBOW[:5]))
        clouds = ''.join(f'<g><circle cx="{x}" cy="100" r="14" fill="#ffffff" stroke="{OUTLINE}" stroke-width="3"/>'
                         f'<circle cx="{x + 14}" cy="104" r="12" fill="#ffffff" stroke="{OUTLINE}" stroke-width="3"/>'
                         f'<circle cx="{x - 12}" cy="106" r="10" fill="#ffffff" stroke="{OUTLINE}" stroke-width="3"/></g>'
                         for x in (26, 112))
        shape = '<path d="M8 104 A62 62 0 0 1 132 104 L132 114 L8 114 Z" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round"/>'
        return die_cut(shape, "#dff6ff", arcs + clouds)
    if n == 5:
        shape = ('<rect x="10" y="34" width="120" height="72" rx="24" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" '
                 'transform="rotate(-10 70 70)"/>')
        words = (f'<g transform="rotate(-10 70 70)">{text(70, 84, "ROCK!", 34, "#ffe066", OUTLINE, 5)}</g>'
                 f'<polygon points="{star_points(118, 34, 13, 6)}" fill="#ffe066" stroke="{OUTLINE}" stroke-width="3"/>')
        return die_cut(shape, "#8a4dff", words)
    shape = ('<path d="M22 40 L30 12 L54 30 Q70 26 86 30 L110 12 L118 40 Q128 60 124 80 Q116 124 70 124 Q24 124 16 80 '
             'Q12 60 22 40 Z" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round"/>')
    face = (f'<ellipse cx="50" cy="72" rx="8" ry="10" fill="{OUTLINE}"/><ellipse cx="90" cy="72" rx="8" ry="10" fill="{OUTLINE}"/>'
            '<circle cx="53" cy="68" r="3" fill="#ffffff"/><circle cx="93" cy="68" r="3" fill="#ffffff"/>'
            f'<path d="M64 88 h12 l-6 7 Z" fill="#ff6a9a" stroke="{OUTLINE}" stroke-width="2"/>'
            f'<path d="M70 95 q-6 8 -14 4 M70 95 q6 8 14 4" fill="none" stroke="{OUTLINE}" stroke-width="3" stroke-linecap="round"/>'
            f'<path d="M36 86 L14 82 M36 92 L14 96 M104 86 L126 82 M104 92 L126 96" stroke="{OUTLINE}" stroke-width="3" '
            'stroke-linecap="round"/><path d="M30 20 L36 34 L46 28 Z M110 20 L104 34 L94 28 Z" fill="#ffb3d6"/>')
    return die_cut(shape, "#ffb463", face)


# --- the small extras ---------------------------------------------------------------------------

def ld():
    """The light pool the guitar stands in (hidden in the saved picture)."""
    w, h = LD
    sparkles = "".join(f'<polygon points="{star_points(x, y, 7, 3)}" fill="#ffffff"/>'
                       for x, y in ((40, 30), (280, 26), (90, 50), (230, 48)))
    return svg(w, h, f"""<defs><radialGradient id="g"><stop offset="0" stop-color="#fff3a0" stop-opacity="0.95"/>
  <stop offset="0.7" stop-color="#ffc4e8" stop-opacity="0.6"/><stop offset="1" stop-color="#ffc4e8" stop-opacity="0"/></radialGradient></defs>
  <ellipse cx="{w / 2}" cy="{h / 2}" rx="{w / 2}" ry="{h / 2}" fill="url(#g)"/>{sparkles}""")


# The painting tools: a roller for the materials, a brush for the colours. Drawn upright (their
# working end at the top: the table's points read from the bottom up).
TOOL = (110, 210)


def roller(held, flat):
    def s(fill):
        return 'fill="#000000"' if flat else f'fill="{fill}" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"'
    g = (f'<rect x="48" y="110" width="16" height="92" rx="8" {s("#ff5fa8")}/>'
         f'<path d="M56 112 V70 H96 V46" fill="none" stroke="{"#000000" if flat else OUTLINE}" stroke-width="{9 if flat else 9}" '
         f'stroke-linecap="round" stroke-linejoin="round"/>'
         + ("" if flat else '<path d="M56 112 V70 H96 V46" fill="none" stroke="#c9d6e8" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>')
         + f'<rect x="10" y="8" width="92" height="42" rx="18" {s("#ffe066")}/>')
    if not flat:
        g += ("".join(f'<polygon points="{star_points(x, 29, 7, 3)}" fill="#ff8ac4"/>' for x in (28, 52, 76))
              + '<rect x="20" y="14" width="70" height="7" rx="3.5" fill="#ffffff" fill-opacity="0.7"/>'
              '<rect x="52" y="150" width="8" height="40" rx="4" fill="#ffffff" fill-opacity="0.5"/>')
    return g


def brush(held, flat):
    def s(fill):
        return 'fill="#000000"' if flat else f'fill="{fill}" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"'
    tip = f'<path d="M34 66 Q30 26 55 8 Q80 26 76 66 Z" {s("url(#rb)")}/>' if not flat else \
        '<path d="M34 66 Q30 26 55 8 Q80 26 76 66 Z" fill="#000000"/>'
    g = (f'<rect x="44" y="100" width="22" height="102" rx="11" {s("#3fb6ff")}/>'
         f'<rect x="34" y="62" width="42" height="44" rx="8" {s("#e8ecff")}/>{tip}')
    if not flat:
        g += ('<path d="M40 78 H70 M40 90 H70" stroke="#9aa6c8" stroke-width="4" stroke-linecap="round"/>'
              '<rect x="50" y="120" width="7" height="60" rx="3.5" fill="#ffffff" fill-opacity="0.55"/>')
    defs = "" if flat else f'<defs>{rainbow_defs("rb", True)}</defs>'
    return defs + g


def tool_set(name, fn):
    """The tool at rest ("_d", its soft shadow), upright ("_s") and in hand ("_u", the same
    upright drawing: the table's points must stay on its working end)."""
    w, h = TOOL
    return {f"tools/{name}_d.png": svg(w, h, f'<g transform="translate(6 8)" opacity="0.25">{fn(False, True)}</g>'),
            f"tools/{name}_s.png": svg(w, h, fn(False, False)), f"tools/{name}_u.png": svg(w, h, fn(True, False))}


def stamp(size):
    """The painting tools' brush: a white disc with a soft rim (only its alpha counts)."""
    c = size / 2
    return svg(size, size, f'<defs><radialGradient id="s"><stop offset="0.75" stop-color="#fff"/>'
                           f'<stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient></defs>'
                           f'<circle cx="{c}" cy="{c}" r="{c}" fill="url(#s)"/>')


# --- the grid icons -----------------------------------------------------------------------------

def tile(n, picture):
    """An icon: the place's candy tile with a cream card in it, the item drawn on the card, and the
    place's dots along the foot (the same tile as the other modules' icons)."""
    colour = TILES[(n - 1) % len(TILES)]
    dots = "".join(f'<circle cx="{48 - (n - 1) * 5 + i * 10}" cy="88" r="3" fill="#ffffff"/>' for i in range(n))
    return svg(ICON, ICON, f'<rect x="3" y="3" width="{ICON - 6}" height="{ICON - 6}" rx="22" fill="{colour}" stroke="{OUTLINE}" '
                           f'stroke-width="4"/><rect x="11" y="9" width="74" height="70" rx="16" fill="{CREAM}" '
                           f'stroke="{OUTLINE}" stroke-width="2"/>{picture}{dots}')


def mini_guitar(n, scale=0.1, cx=48, cy=44, face=None, body_centred=False):
    """The whole guitar n drawn small: a picture-size group scaled around (cx, cy), the picture's
    centre or (body_centred) the body's there."""
    s = SHAPES[n - 1]
    fill = face or s["colour"]
    px, py = (180, 500) if body_centred else (LAYER_W / 2, LAYER_H / 2)
    ox, oy = cx - px * scale, cy - py * scale
    return (f'<g transform="translate({ox:.1f} {oy:.1f}) scale({scale})">'
            f'<rect x="{NECK_X - NECK_W / 2}" y="{NECK_TOP}" width="{NECK_W}" height="{NECK_BOTTOM - NECK_TOP}" fill="#8a5a3a" '
            f'stroke="{OUTLINE}" stroke-width="24"/>'
            f'<rect x="{NECK_X - 42}" y="{HEAD_TOP}" width="84" height="{NECK_TOP - HEAD_TOP}" rx="16" fill="{s["colour"]}" '
            f'stroke="{OUTLINE}" stroke-width="24"/>'
            f'<path d="{s["path"]}" fill="{fill}" stroke="{OUTLINE}" stroke-width="26" stroke-linejoin="round"/>'
            f'<path d="M60 470 C70 410 110 372 160 362" fill="none" stroke="#ffffff" stroke-opacity="0.8" stroke-width="30" '
            f'stroke-linecap="round"/></g>')


def icons():
    pics = {}
    for n in range(1, ITEMS + 1):
        # The body large on the card, the neck leaving it at the top right.
        pics[f"guitar_shape/icon/{n}.png"] = tile(n, f'<defs><clipPath id="card"><rect x="13" y="11" width="70" height="66" rx="14"/>'
                                                  f'</clipPath></defs><g clip-path="url(#card)"><g transform="rotate(20 46 48)">'
                                                  f'{mini_guitar(n, 0.13, 46, 48, body_centred=True)}</g></g>')
        col = hexc(COLOURS[n - 1])
        blob = (f'<path d="M26 56 C18 34 36 18 52 22 C70 16 82 34 74 50 C84 64 70 76 56 72 C44 82 22 76 26 56 Z" fill="{col}" '
                f'stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>'
                f'<circle cx="48" cy="48" r="14" fill="{col}"/>'
                f'<path d="M36 36 q8 -8 18 -6" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" stroke-opacity="0.8"/>')
        pics[f"guitar_color/icon/{n}.png"] = tile(n, blob)
        pics[f"color_material/icon/{n}.png"] = tile(n, swatch(f"mat{n}", material_snippet(n)))
        pics[f"out_pattern/icon/{n}.png"] = tile(n, swatch(f"pat{n}", pattern_snippet(n), "#d9ccff"))
        pics[f"sticker/icon/{n}.png"] = tile(n, f'<g transform="translate(13 9) scale(0.5)">{inner(sticker(n))}</g>')
        pics[f"guitar_belt/icon/{n}.png"] = tile(n, belt_coil(n))
    return pics


def inner(svg_text):
    """The body of an svg() text (between its svg tags), to nest it in another picture."""
    start = svg_text.index(">", svg_text.index("<svg")) + 1
    return svg_text[start:svg_text.rindex("</svg>")]


def swatch(gid, body, ground=None):
    """A round swatch in the card: body is drawn in the layer picture's coordinates and shows the
    region around the body's centre."""
    g = f'<rect x="0" y="0" width="{LAYER_W}" height="{LAYER_H}" fill="{ground}"/>' if ground else ""
    return (f'<defs><clipPath id="{gid}"><circle cx="48" cy="44" r="29"/></clipPath></defs>'
            f'<g clip-path="url(#{gid})"><g transform="translate(48 44) scale(0.36) translate(-180 -500)">{g}{body}</g></g>'
            f'<circle cx="48" cy="44" r="29" fill="none" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<path d="M30 34 q6 -12 18 -14" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" stroke-opacity="0.8"/>')


def material_snippet(n):
    return inner(material(n)).replace('id="g"', f'id="mg{n}"').replace("url(#g)", f"url(#mg{n})")


def pattern_snippet(n):
    return inner(pattern(n))


def belt_coil(n):
    defs, fill, _ = belt_fill(n, f"bi{n}")
    kind, base = BELTS[n - 1]
    marks = "" if kind == "rainbow" else {
        "leopard": "#6a3a1a", "stars": "#ffe066", "checks": "#ffffff", "hearts": "#ffffff", "bolts": "#2b2140"}[kind]
    path = "M20 66 C20 40 76 40 76 56 C76 72 32 72 34 52 C36 34 66 26 74 30"
    mark = (f'<path d="{path}" fill="none" stroke="{marks}" stroke-width="5" stroke-dasharray="5 8" stroke-linecap="round"/>'
            if marks else "")
    return (f'{defs}<path d="{path}" fill="none" stroke="{OUTLINE}" stroke-width="18" stroke-linecap="round"/>'
            f'<path d="{path}" fill="none" stroke="{fill}" stroke-width="12" stroke-linecap="round"/>{mark}'
            f'<rect x="12" y="58" width="18" height="18" rx="4" fill="none" stroke="#ffd43b" stroke-width="5"/>'
            f'<rect x="12" y="58" width="18" height="18" rx="4" fill="none" stroke="{OUTLINE}" stroke-width="2"/>')


def ui_pictures():
    """Every "ui/guitar/" picture, by its path in that folder."""
    pics = {"ld.png": ld(), "tools/paint_stamp.png": stamp(64)}
    for n in range(1, ITEMS + 1):
        pics[f"guitar_shape/{n}_1.png"] = shape_1(n)
        pics[f"guitar_shape/{n}_2.png"] = shape_2(n)
        pics[f"guitar_shape/{n}_3.png"] = shape_3(n)
        pics[f"guitar_belt/{n}_1.png"] = belt_1(n)
        pics[f"guitar_belt/{n}_2.png"] = belt_2(n)
        pics[f"color_material/{n}.png"] = material(n)
        pics[f"out_pattern/{n}.png"] = pattern(n)
        pics[f"sticker/{n}.png"] = sticker(n)
    pics.update(tool_set("roller", roller))
    pics.update(tool_set("brush", brush))
    pics.update(icons())
    return pics


# --- the layouts --------------------------------------------------------------------------------
# res/guitar.csb: at the right edge, "guitar_panel" (what the timelines move) holds the item panel
# "dress_table_bg2" (the scene puts its grid in it: one 96-point icon a row, 25 points in from the
# panel's left edge) under its frame, and the six category tabs, named by their keys, in a column
# on the panel's left. Standby-out slides the panel off the screen and leaves the tabs at the edge.
PANEL = (146, 680)
PANEL_AT = (94, 150)          # in "guitar_abs", the 240-point strip pinned to the right edge
TAB = 80
TAB_X, TAB_TOP, TAB_STEP = 56, 770, 96
PANEL_OUT = 262               # popup out: everything off the screen
PANEL_STANDBY = PANEL[0] - 6  # standby out: the panel off the screen, the tabs at the edge
TIMELINES = [("default", 0, 1), ("guitar_popup_in", 2, 32), ("guitar_popup_out", 33, 53),
             ("guitar_popup_standby_out", 54, 74), ("guitar_popup_standby_in", 75, 95)]


def tab_centre(i):
    return TAB_X, TAB_TOP - i * TAB_STEP


def guitar_layout():
    tabs = [{"kind": "CheckBox", "name": key, "background": f"res/guitar/tab_{key}.png", "cross": "res/guitar/tab_on.png",
             "position": list(tab_centre(i)), "zOrder": 2} for i, key in enumerate(KEYS)]
    panel = {"kind": "Panel", "name": "dress_table_bg2", "size": list(PANEL), "position": list(PANEL_AT),
             "backgroundImage": "res/guitar/table_bg.png"}
    frame = {"kind": "Sprite", "name": "dress_table_frame", "texture": "res/guitar/table_frame.png", "zOrder": 1,
             "position": [PANEL_AT[0] + PANEL[0] / 2, PANEL_AT[1] + PANEL[1] / 2]}
    moves = {
        "default": [(0, PANEL_OUT, None), (1, PANEL_OUT, None)],
        "guitar_popup_in": [(2, PANEL_OUT, "backOut"), (32, 0, None)],
        "guitar_popup_out": [(33, 0, "quadIn"), (53, PANEL_OUT, None)],
        "guitar_popup_standby_out": [(54, 0, "quadInOut"), (74, PANEL_STANDBY, None)],
        "guitar_popup_standby_in": [(75, PANEL_STANDBY, "backOut"), (95, 0, None)],
    }
    frames = []
    for name, _, _ in TIMELINES:
        for f, x, ease in moves[name]:
            k = {"frame": f, "value": [x, 0]}
            if ease:
                k["ease"] = ease
            frames.append(k)
    return {
        "format": "bandstyle-layout", "version": 1,
        "comment": ("The guitar workshop: at the right edge 'guitar_panel' holds the item panel 'dress_table_bg2' "
                    f"({PANEL[0]} x {PANEL[1]}; the scene's grid goes in it) under its frame and the six category tabs "
                    "named by their keys. 'default' puts the panel off the screen, 'guitar_popup_in' brings it in, "
                    "'guitar_popup_out' takes it out for the preview, 'guitar_popup_standby_out' leaves only the tabs "
                    "at the edge and 'guitar_popup_standby_in' brings the panel back from there."),
        "root": {"kind": "Node", "name": "guitar_root", "size": [640, 960], "children": [
            {"kind": "Node", "name": "guitar_abs", "size": [240, 960], "position": [400, 0],
             "edges": {"horizontal": "right"}, "children": [
                 {"kind": "Node", "name": "guitar_panel", "position": [0, 0], "children": [panel, frame] + tabs}]}]},
        "timeline": {"frameRate": 60, "duration": TIMELINES[-1][2], "animations": [
            {"name": n, "start": a, "end": b} for n, a, b in TIMELINES],
            "tracks": [{"node": "guitar_panel", "property": "position", "frames": frames}]},
    }


# The hints sit at the armature's position (smear) or a sticker's centre (zoom). Their hand is the
# tapping hand's glove, whose fingertip lies (-19, 49) from its picture's centre.
HAND = "res/click/hand.png"
FINGER = (-19, 49)
SMEAR_PATH = [(-80, -80), (80, -120), (-80, -160), (80, -200), (-80, -240)]
SMEAR_END = 120


def _hand_at(tip, flipped=False):
    fx, fy = (-FINGER[0], -FINGER[1]) if flipped else FINGER
    return [tip[0] - fx, tip[1] - fy]


def smear_layout():
    step = SMEAR_END // (len(SMEAR_PATH) - 1)
    hand = [{"frame": i * step, "value": _hand_at(p), "ease": "sineInOut"} for i, p in enumerate(SMEAR_PATH)]
    del hand[-1]["ease"]
    return {
        "format": "bandstyle-layout", "version": 1,
        "comment": ("The painting hint: placed at the guitar armature's position, a hand rubs a zigzag over the "
                    "body while the trail shows the stroke. 'smear' plays it once."),
        "root": {"kind": "Node", "name": "smear_root", "children": [
            {"kind": "Sprite", "name": "smear_trail", "texture": "res/smear/trail.png", "position": [0, -160], "opacity": 0},
            {"kind": "Sprite", "name": "smear_hand", "texture": HAND, "position": _hand_at(SMEAR_PATH[0]),
             "opacity": 0}]},
        "timeline": {"frameRate": 60, "duration": SMEAR_END, "animations": [{"name": "smear", "start": 0, "end": SMEAR_END}],
                     "tracks": [
                         {"node": "smear_hand", "property": "position", "frames": hand},
                         {"node": "smear_hand", "property": "opacity", "frames": [
                             {"frame": 0, "value": 0}, {"frame": 10, "value": 255}, {"frame": SMEAR_END - 12, "value": 255},
                             {"frame": SMEAR_END, "value": 0}]},
                         {"node": "smear_trail", "property": "opacity", "frames": [
                             {"frame": 0, "value": 0}, {"frame": 20, "value": 220}, {"frame": SMEAR_END - 12, "value": 220},
                             {"frame": SMEAR_END, "value": 0}]}]},
    }


ZOOM_END = 120


def zoom_layout():
    near, far = 16, 60

    def tips(sign, flipped):
        return [{"frame": 0, "value": _hand_at((sign * near, sign * near), flipped), "ease": "quadOut"},
                {"frame": 40, "value": _hand_at((sign * far, sign * far), flipped), "ease": "constant"},
                {"frame": 55, "value": _hand_at((sign * near, sign * near), flipped), "ease": "quadOut"},
                {"frame": 95, "value": _hand_at((sign * far, sign * far), flipped)},
                {"frame": ZOOM_END, "value": _hand_at((sign * far, sign * far), flipped)}]

    fade = [{"frame": 0, "value": 0}, {"frame": 10, "value": 255}, {"frame": ZOOM_END - 15, "value": 255},
            {"frame": ZOOM_END, "value": 0}]
    return {
        "format": "bandstyle-layout", "version": 1,
        "comment": ("The pinch hint: placed at a new sticker's centre, two hands spread apart twice along the "
                    "diagonal while the arrows pulse. 'zoom' plays it once."),
        "root": {"kind": "Node", "name": "zoom_root", "children": [
            {"kind": "Sprite", "name": "zoom_arrows", "texture": "res/zoom/arrows.png", "opacity": 0},
            {"kind": "Sprite", "name": "finger_1", "texture": HAND, "position": _hand_at((-near, -near)),
             "opacity": 0},
            {"kind": "Sprite", "name": "finger_2", "texture": HAND, "flipX": True, "flipY": True,
             "position": _hand_at((near, near), True), "opacity": 0}]},
        "timeline": {"frameRate": 60, "duration": ZOOM_END, "animations": [{"name": "zoom", "start": 0, "end": ZOOM_END}],
                     "tracks": [
                         {"node": "finger_1", "property": "position", "frames": tips(-1, False)},
                         {"node": "finger_2", "property": "position", "frames": tips(1, True)},
                         {"node": "finger_1", "property": "opacity", "frames": fade},
                         {"node": "finger_2", "property": "opacity", "frames": fade},
                         {"node": "zoom_arrows", "property": "opacity", "frames": fade},
                         {"node": "zoom_arrows", "property": "scale", "frames": [
                             {"frame": 0, "value": 0.7, "ease": "quadOut"}, {"frame": 40, "value": 1.1, "ease": "constant"},
                             {"frame": 55, "value": 0.7, "ease": "quadOut"}, {"frame": 95, "value": 1.1}]}]},
    }


def trail():
    """The smear hint's trail: the zigzag the hand rubs, dotted in rainbow colours."""
    pts = [(x + 110, -y - 160 + 110) for x, y in SMEAR_PATH]  # 220 x 220, centred on (0, -160)
    d = "M" + " L".join(f"{x} {y}" for x, y in pts)
    dots = "".join(f'<circle cx="{x}" cy="{y}" r="9" fill="{RAINBOW[i % 6]}" stroke="{OUTLINE}" stroke-width="3"/>'
                   for i, (x, y) in enumerate(pts))
    return svg(220, 220, f'<path d="{d}" fill="none" stroke="#ffffff" stroke-width="14" stroke-linecap="round" '
                         f'stroke-linejoin="round" stroke-opacity="0.85"/><path d="{d}" fill="none" stroke="#ff5fa8" '
                         f'stroke-width="5" stroke-dasharray="10 10" stroke-linecap="round" stroke-linejoin="round"/>{dots}')


def arrows():
    """The pinch hint's double arrow along the diagonal, under the hands."""
    head = 'M0 -16 L22 0 L0 16 Z'
    return svg(160, 160, f"""<g transform="translate(80 80) rotate(-45)">
  <rect x="-58" y="-7" width="116" height="14" rx="7" fill="#ffe066" stroke="{OUTLINE}" stroke-width="4"/>
  <path d="{head}" transform="translate(52 0)" fill="#ffe066" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>
  <path d="{head}" transform="translate(-52 0) rotate(180)" fill="#ffe066" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>
  </g><circle cx="80" cy="80" r="12" fill="#ff5fa8" stroke="{OUTLINE}" stroke-width="4"/>""")


def table_bg():
    w, h = PANEL
    notes = "".join(f'<g fill="#e2d4ff"><ellipse cx="{x}" cy="{y}" rx="8" ry="6" transform="rotate(-20 {x} {y})"/>'
                    f'<rect x="{x + 5}" y="{y - 26}" width="4" height="26"/></g>'
                    for x, y in ((30, 60), (110, 150), (40, 260), (116, 380), (30, 480), (104, 590)))
    return svg(w, h, f'<rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="30" fill="#f6f0ff"/>{notes}')


def table_frame():
    w, h = PANEL
    return svg(w, h, f"""<defs>{rainbow_defs("tf")}</defs>
  <rect x="5" y="5" width="{w - 10}" height="{h - 10}" rx="30" fill="none" stroke="#ff7eb6" stroke-width="9"/>
  <rect x="5" y="5" width="{w - 10}" height="{h - 10}" rx="30" fill="none" stroke="{OUTLINE}" stroke-width="3"/>
  <rect x="11" y="11" width="{w - 22}" height="{h - 22}" rx="24" fill="none" stroke="#ffffff" stroke-width="2" stroke-opacity="0.9"/>
  <rect x="28" y="0" width="{w - 56}" height="20" rx="10" fill="url(#tf)" stroke="{OUTLINE}" stroke-width="3"/>
  <rect x="28" y="{h - 20}" width="{w - 56}" height="20" rx="10" fill="url(#tf)" stroke="{OUTLINE}" stroke-width="3"/>""")


_G = f'fill="#ffffff" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round" stroke-linecap="round"'
TAB_GLYPHS = {
    "guitar_shape": f'<g transform="rotate(30 40 40)"><rect x="37" y="8" width="7" height="30" rx="3" {_G}/>'
                    f'<path d="M40 34 C52 30 62 38 56 48 C66 56 60 72 40 72 C20 72 14 56 24 48 C18 38 28 30 40 34 Z" {_G}/>'
                    f'<circle cx="40" cy="54" r="5" fill="{OUTLINE}"/></g>',
    "guitar_color": f'<path d="M40 12 C18 12 10 30 12 44 C14 60 28 68 36 64 C42 60 36 54 42 50 C48 46 62 54 66 42 '
                    f'C70 26 58 12 40 12 Z" {_G}/>' + "".join(
                        f'<circle cx="{x}" cy="{y}" r="6" fill="{c}" stroke="{OUTLINE}" stroke-width="2"/>'
                        for (x, y), c in zip(((26, 30), (40, 22), (54, 28), (24, 46)), ("#ff4b4b", "#ffd43b", "#3fb6ff", "#4fd36b"))),
    "color_material": f'<rect x="12" y="14" width="50" height="22" rx="9" {_G}/><path d="M62 25 H70 V44 H40 V56" fill="none" '
                      f'stroke="{OUTLINE}" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>'
                      f'<rect x="35" y="54" width="10" height="20" rx="4" {_G}/>'
                      + "".join(f'<polygon points="{star_points(x, 25, 5, 2)}" fill="#ff8ac4"/>' for x in (24, 37, 50)),
    "out_pattern": f'<path d="M20 68 C14 50 26 44 24 26 C36 36 38 46 36 54 C42 44 44 36 40 14 C58 30 64 50 58 68 Z" {_G}/>'
                   '<path d="M32 68 C30 58 36 54 36 46 C44 54 46 60 44 68 Z" fill="#ffd43b"/>',
    "sticker": f'<path d="M16 14 H64 V48 L48 66 H16 Z" {_G}/><path d="M64 48 H50 Q48 48 48 50 V66" fill="#e6e0f0" '
               f'stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>'
               f'<polygon points="{star_points(38, 38, 15, 7)}" fill="#ffd43b" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>',
    "guitar_belt": f'<path d="M14 56 C14 28 66 24 66 44 C66 62 26 62 28 40" fill="none" stroke="{OUTLINE}" stroke-width="16" '
                   f'stroke-linecap="round"/><path d="M14 56 C14 28 66 24 66 44 C66 62 26 62 28 40" fill="none" stroke="#ffffff" '
                   f'stroke-width="9" stroke-linecap="round"/><rect x="6" y="52" width="18" height="18" rx="4" fill="none" '
                   f'stroke="{OUTLINE}" stroke-width="5"/>',
}
TAB_COLOURS = dict(zip(KEYS, ["#ff5fa2", "#ffb21a", "#3ddc97", "#ff7a4d", "#4aa3ff", "#b57bff"]))


def tab(key):
    c = TAB_COLOURS[key]
    return svg(TAB, TAB, f'<circle cx="40" cy="42" r="35" fill="{shade(c, 0.6)}"/>'
                         f'<circle cx="40" cy="39" r="35" fill="{c}" stroke="{OUTLINE}" stroke-width="4"/>'
                         f'<path d="M18 26 Q28 12 46 10" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" '
                         f'stroke-opacity="0.6"/>{TAB_GLYPHS[key]}')


def tab_on():
    """The chosen tab's mark, over its tab: a sunny ring with sparkles."""
    return svg(TAB, TAB, f'<circle cx="40" cy="39" r="35" fill="none" stroke="#fff36a" stroke-width="7"/>'
                         f'<circle cx="40" cy="39" r="38" fill="none" stroke="{OUTLINE}" stroke-width="2"/>'
                         + "".join(f'<polygon points="{star_points(x, y, 8, 3)}" fill="#ffffff" stroke="{OUTLINE}" stroke-width="1.5"/>'
                                   for x, y in ((68, 12), (10, 66))))


def res_pictures():
    pics = {"table_bg.png": table_bg(), "table_frame.png": table_frame(), "tab_on.png": tab_on()}
    for key in KEYS:
        pics[f"tab_{key}.png"] = tab(key)
    return pics


# --- the backdrop -------------------------------------------------------------------------------

def backdrop():
    """ui/bg/guitar_bg.jpg (640 x 960, opaque): the band's music room: a striped wall with candy
    sound panels, string lights, posters, a spotlight pool behind the guitar (x 70..430), an amp
    stack and a drum at the foot, a rug; the right strip under the panel stays plain."""
    w, h = 640, 960
    panels = "".join(f'<rect x="{x}" y="{y}" width="70" height="70" rx="14" fill="{c}" stroke="{OUTLINE}" stroke-width="3" '
                     f'fill-opacity="0.85"/>' + "".join(f'<rect x="{x + 8 + i * 14}" y="{y + 8}" width="8" height="54" rx="4" '
                                                        f'fill="#ffffff" fill-opacity="0.25"/>' for i in range(4))
                     for x, y, c in ((10, 560, "#ffb3d6"), (10, 640, "#b3e6ff"), (500, 560, "#c9b3ff"), (500, 640, "#ffe8a0")))
    bulbs = "".join(f'<circle cx="{x}" cy="{118 + 16 * math.sin(x / 50)}" r="9" fill="{RAINBOW[i % 6]}" stroke="{OUTLINE}" '
                    f'stroke-width="2"/>' for i, x in enumerate(range(16, w, 40)))
    wire = "M0 110 " + " ".join(f"L{x} {110 + 16 * math.sin(x / 50):.1f}" for x in range(0, w + 1, 20))
    poster = (f'<g transform="rotate(-6 60 260)"><rect x="8" y="180" width="108" height="150" rx="8" fill="#ffe066" '
              f'stroke="{OUTLINE}" stroke-width="4"/>{text(62, 224, "ROCK", 26, "#ff4b4b", OUTLINE, 3)}'
              f'<polygon points="{star_points(62, 272, 30, 13)}" fill="#ff5fa8" stroke="{OUTLINE}" stroke-width="3"/>'
              f'{text(62, 318, "SHOW", 18, "#3b3f9e", None)}</g>')
    poster2 = (f'<g transform="rotate(5 560 260)"><rect x="506" y="186" width="110" height="110" rx="8" fill="#7cd8ff" '
               f'stroke="{OUTLINE}" stroke-width="4"/><circle cx="561" cy="241" r="40" fill="#2b2140" stroke="{OUTLINE}" stroke-width="3"/>'
               f'<circle cx="561" cy="241" r="14" fill="#ff5fa8"/><circle cx="561" cy="241" r="4" fill="#ffffff"/></g>')
    amp = (f'<rect x="8" y="720" width="128" height="150" rx="12" fill="#3b2f55" stroke="{OUTLINE}" stroke-width="5"/>'
           f'<rect x="20" y="744" width="104" height="112" rx="8" fill="#5a4a80"/>'
           + "".join(f'<circle cx="{x}" cy="{y}" r="22" fill="#2b2140" stroke="#8a7ab8" stroke-width="4"/>'
                     for x, y in ((48, 776), (96, 776), (48, 826), (96, 826)))
           + f'<rect x="8" y="690" width="128" height="34" rx="8" fill="#ff7eb6" stroke="{OUTLINE}" stroke-width="5"/>'
           + "".join(f'<circle cx="{x}" cy="707" r="6" fill="#ffe066" stroke="{OUTLINE}" stroke-width="2"/>' for x in (30, 52, 74)))
    drum = (f'<ellipse cx="560" cy="800" rx="70" ry="20" fill="#ffffff" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<path d="M490 800 V860 Q560 890 630 860 V800" fill="#4fc3ff" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<path d="M490 830 Q560 856 630 830" fill="none" stroke="#ffffff" stroke-width="6"/>')
    notes = "".join(f'<g fill="{c}" fill-opacity="0.55"><ellipse cx="{x}" cy="{y}" rx="11" ry="8" transform="rotate(-20 {x} {y})"/>'
                    f'<rect x="{x + 7}" y="{y - 34}" width="5" height="34"/></g>'
                    for x, y, c in ((150, 200, "#ffffff"), (420, 170, "#ff5fa8"), (110, 470, "#ffffff"), (440, 430, "#8a4dff"), (300, 160, "#ffffff")))
    return svg(w, h, f"""<defs>
  <linearGradient id="wall" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#c9b8ff"/><stop offset="1" stop-color="#ffc8e6"/></linearGradient>
  <radialGradient id="spot" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fffbe0" stop-opacity="0.95"/>
    <stop offset="0.6" stop-color="#fff3b0" stop-opacity="0.5"/><stop offset="1" stop-color="#fff3b0" stop-opacity="0"/></radialGradient>
  <linearGradient id="floor" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#e8a66a"/><stop offset="1" stop-color="#c9844a"/></linearGradient>
  </defs>
  <rect width="{w}" height="{h}" fill="url(#wall)"/>
  {"".join(f'<rect x="{x}" y="0" width="36" height="{h}" fill="#ffffff" fill-opacity="0.14"/>' for x in range(0, w, 72))}
  <path d="{wire}" fill="none" stroke="{OUTLINE}" stroke-width="3"/>{bulbs}
  {poster}{poster2}{notes}
  <ellipse cx="250" cy="520" rx="250" ry="380" fill="url(#spot)"/>
  {panels}
  <rect y="880" width="{w}" height="80" fill="url(#floor)"/>
  <rect y="872" width="{w}" height="14" fill="#ff7eb6" stroke="{OUTLINE}" stroke-width="3"/>
  {"".join(f'<path d="M{x} 886 V960" stroke="#b5733e" stroke-width="3"/>' for x in range(40, w, 80))}
  <ellipse cx="250" cy="930" rx="220" ry="30" fill="#ff9ad5" stroke="{OUTLINE}" stroke-width="4"/>
  <ellipse cx="250" cy="930" rx="170" ry="20" fill="none" stroke="#ffffff" stroke-width="5" stroke-dasharray="12 10"/>
  {amp}{drum}""")
