"""The stage design studio's art and data, shared by its generators: the concert-stage armature
("live", RigResources/liverig/live.ExportJson) with its bone table, the six items of each stage
category (bass, drum, floor, microphone, piano, wallpaper), their grid icons, the panel's
category pictures and the studio layout "res/stage.csb" with its pictures. One table places every
bone and sizes every picture shown on it, so an item picture and its bone cannot drift apart.

Coordinates of the armature: points, y up, origin at the armature's position, the screen centre
(the design screen is x -320..320, y -480..480). A bone's picture is centred on the bone.

Seen from the audience: the back wall ("wallpaper_1") above the boards ("floor_1"), the drum
riser in front of the wall, the lighting truss under a scalloped valance, side curtains, speaker
stacks at the front corners, the stage's lip with footlights and the cheering crowd below it.
The wall and the boards are clear in the armature itself (an empty picture on their bones): the
concert lays the chosen wall and boards on the layer under the armature at these bones, so the
frame must leave them uncovered; the studio shows them by dressing the bones. The four instrument
bones are clear for the same reason: the concert's band holds its own instruments.
"""
import math

from assets_svg import OUTLINE, star, star_points, svg, text
# The candy tile every module's icons share, and the colour and nesting helpers beside it.
from guitar_diy import ICON, inner, shade, tile

W, H = 640, 960
ITEMS = 6
CATEGORIES = ["bass", "drum", "floor", "microphone", "piano", "wallpaper"]

# The item pictures: category -> (bone, x, y, z, width, height). Item n of category C is
# "ui/stage/C/n.png", the one picture of the bone "C_1".
PARTS = {
    "wallpaper": ("wallpaper_1", 0, 290, 0, 600, 500),
    "floor": ("floor_1", 0, -110, 1, 640, 300),
    "drum": ("drum_1", 0, 200, 20, 280, 210),
    "bass": ("bass_1", -200, 100, 22, 130, 300),
    "piano": ("piano_1", 250, 100, 75, 190, 200),
    "microphone": ("microphone_1", -20, -50, 40, 100, 330),
}
# Where the wall meets the boards (the wall's foot, the boards' top).
WALL_FOOT = PARTS["wallpaper"][2] - PARTS["wallpaper"][5] / 2
assert WALL_FOOT == PARTS["floor"][2] + PARTS["floor"][5] / 2

# The spotlights on the truss: x of each lamp, the truss's y.
TRUSS_Y = 392
LAMPS = [-230, -115, 0, 115, 230]
BEAM = (110, 640)  # a light cone, its top (the lamp) at the bone
# Light moods: the beam colours, one display per colour on every beam bone.
BEAM_COLOURS = ["#fff3b0", "#ff6fb5", "#56c8ff", "#7dff8a", "#c28bff", "#ffb347"]

# name, parent, x, y, z, picture (in the export's folder, or a resource path), display x, y
FRAME = [
    ("riser", None, 0, 62, 10, "riser.png", 0, 0),
    ("crowd", None, 0, -400, 60, "crowd.png", 0, 0),
    ("apron", None, 0, -272, 55, "apron.png", 0, 0),
    ("speaker_l", None, -262, -168, 50, "speaker.png", 0, 0),
    ("speaker_r", None, 262, -168, 50, "speaker.png", 0, 0),
    ("curtain_l", None, -335, 100, 70, "curtain_l.png", 0, 0),
    ("curtain_r", None, 335, 100, 70, "curtain_r.png", 0, 0),
    ("truss", None, 0, TRUSS_Y, 72, "truss.png", 0, 0),
    ("valance", None, 0, 478, 80, "valance.png", 0, 0),
    ("discoball", None, 0, 372, 78, "discoball.png", 0, 0),
]


def beam_bones():
    bones = []
    for i, x in enumerate(LAMPS, start=1):
        bones.append((f"beam_{i}", None, x, TRUSS_Y - 22, 30 + i, None, 0, 0))
        bones.append((f"lamp_{i}", None, x, TRUSS_Y - 22, 74, "lamp.png", 0, 0))
    return bones


def export():
    bones = []
    for cat in CATEGORIES:
        bone, x, y, z, _, _ = PARTS[cat]
        # An empty picture: the studio gives it the chosen item's frame (see the module's text).
        bones.append({"name": bone, "x": x, "y": y, "z": z, "displays": [{}]})
    for name, parent, x, y, z, pic, dx, dy in FRAME + beam_bones():
        b = {"name": name, "x": x, "y": y, "z": z}
        if parent:
            b["parent"] = parent
        if name.startswith("beam_"):
            # Display k is the cone in colour k; its top sits on the lamp.
            b["displays"] = [{"image": f"beam_{k}.png", "y": -BEAM[1] / 2} for k in range(len(BEAM_COLOURS))]
        else:
            b["displays"] = [{"image": pic, "x": dx, "y": dy}]
        bones.append(b)
    return {"frameRate": 24, "armatures": [{"name": "live", "bones": bones, "movements": movements()}]}


# --- the movements ---------------------------------------------------------------------------
# "bj" first (the concert plays movement 0): warm beams swaying slowly. "1".."4" are the light
# moods the concert's light button steps through.

def _sway(frames, amp, phase, display, flicker=False, opacity=255):
    """A beam swinging +-amp degrees around its lamp over the loop, in one colour; a flickering
    one dims every other key."""
    keys = []
    steps = 4
    for s in range(steps + 1):
        f = frames * s // steps
        a = amp * math.sin(2 * math.pi * s / steps + phase)
        k = {"frame": f, "rotation": round(a, 2), "display": display, "easing": "sineInOut"}
        dim = flicker and s % 2 == 1
        if dim or opacity < 255:
            k["opacity"] = opacity * 2 // 5 if dim else opacity
        keys.append(k)
    return keys


def _crowd(frames):
    """The crowd bobs twice a second."""
    return [{"frame": f, "easing": "sineInOut", **({} if (f // 6) % 2 == 0 else {"y": 10})} for f in range(0, frames + 1, 6)]


def _ball(frames):
    q = frames // 4
    return [{"frame": 0}, {"frame": q, "rotation": 8, "easing": "sineInOut"},
            {"frame": 3 * q, "rotation": -8, "easing": "sineInOut"}, {"frame": frames}]


def _mood(name, frames, displays, amp, flicker=False, spread=1.0, opacity=255):
    bones = {"crowd": _crowd(frames), "discoball": _ball(frames)}
    for i, display in enumerate(displays):
        bones[f"beam_{i + 1}"] = _sway(frames, amp, spread * i * math.pi / 2, display, flicker, opacity)
    return {"name": name, "duration": frames, "durationTo": 4, "loop": True, "bones": bones}


def movements():
    n = len(LAMPS)
    # The idle keeps its light soft, so the chosen wall and boards read in their own colours.
    bj = _mood("bj", 96, [0] * n, 6, opacity=110)
    for i in range(n):  # the lamps twinkle in turn
        bj["bones"][f"lamp_{i + 1}"] = [{"frame": f, "tween": False, **({} if (f // 12 + i) % 2 == 0 else {"opacity": 150})}
                                        for f in range(0, 97, 12)]
    return [
        bj,
        _mood("1", 48, [1] * n, 16),                      # pink sweep
        _mood("2", 24, [2] * n, 4, flicker=True),         # blue strobe
        _mood("3", 48, [3, 5, 3, 5, 3], 22, spread=2.0),  # green and orange crossing
        _mood("4", 48, [1, 5, 0, 3, 2], 12),              # rainbow
    ]


# --- palettes and helpers --------------------------------------------------------------------

# Item n's main colour in every category, the colour of the concert's instrument picture n + 1
# (picture 1 is "not chosen"): pink, blue, yellow, purple, mint, orange.
ITEM_COLOURS = ["#ff5fa8", "#3aa0ff", "#ffd43b", "#8a4dff", "#35d6a0", "#ff7a3d"]


def stroke(w=4):
    return f'stroke="{OUTLINE}" stroke-width="{w}" stroke-linejoin="round" stroke-linecap="round"'


def shine(x1, y1, x2, y2, w=6):
    return (f'<path d="M{x1} {y1} L{x2} {y2}" stroke="#ffffff" stroke-opacity="0.75" stroke-width="{w}" '
            f'stroke-linecap="round"/>')


def lin(gid, stops, vertical=True):
    x2, y2 = ("0", "1") if vertical else ("1", "0")
    s = "".join(f'<stop offset="{i / (len(stops) - 1):.2f}" stop-color="{c}"/>' for i, c in enumerate(stops))
    return f'<linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}">{s}</linearGradient>'


def size(cat):
    return PARTS[cat][4], PARTS[cat][5]


# --- bass guitars (130 x 300): upright on a little A-frame stand ----------------------------------

def _bass_body(n, c):
    """The body path around (65, 222)."""
    if n == 1:   # classic double cutaway
        return ("M48 168 C40 160 30 166 32 180 C34 192 26 200 22 214 C14 244 34 270 65 270 C96 270 116 246 108 214 "
                "C104 200 98 192 100 180 C102 166 90 160 82 168 C76 174 54 174 48 168 Z")
    if n == 2:   # star
        return "M" + " L".join(star_points(65, 222, 58, 30, 5, -90).split()) + " Z"
    if n == 3:   # flying V
        return "M54 168 H76 L122 262 C124 272 114 276 106 270 L65 236 L24 270 C16 276 6 272 8 262 Z"
    if n == 4:   # heart
        return "M65 190 C54 168 18 164 14 196 C10 228 40 252 65 274 C90 252 120 228 116 196 C112 164 76 168 65 190 Z"
    if n == 5:   # round sunburst
        return "M65 168 C96 168 114 190 112 222 C110 254 92 272 65 272 C38 272 20 254 18 222 C16 190 34 168 65 168 Z"
    # 6 kitty
    return ("M65 178 C74 178 84 180 92 184 L108 162 C112 158 118 160 118 166 L116 200 C124 214 126 232 120 246 "
            "C112 266 90 274 65 274 C40 274 18 266 10 246 C4 232 6 214 14 200 L12 166 C12 160 18 158 22 162 L38 184 "
            "C46 180 56 178 65 178 Z")


def bass(n):
    w, h = size("bass")
    c = ITEM_COLOURS[n - 1]
    body = _bass_body(n, c)
    fill = f'url(#bb{n})'
    defs = f'<defs>{lin(f"bb{n}", [shade(c, 1.3), c, shade(c, 0.8)])}</defs>'
    face = ""
    if n == 6:
        face = (f'<circle cx="50" cy="222" r="5" fill="{OUTLINE}"/><circle cx="80" cy="222" r="5" fill="{OUTLINE}"/>'
                f'<path d="M58 236 q7 6 14 0" fill="none" {stroke(3)}/>')
    stand = (f'<path d="M30 296 L65 214 L100 296" fill="none" stroke="{OUTLINE}" stroke-width="9" stroke-linecap="round"/>'
             f'<path d="M30 296 L65 214 L100 296" fill="none" stroke="#9aa3b5" stroke-width="4" stroke-linecap="round"/>')
    neck = (f'<rect x="58" y="36" width="14" height="150" rx="4" fill="#8a5a3a" {stroke(4)}/>'
            + "".join(f'<rect x="59" y="{y}" width="12" height="3" fill="#eef0ff"/>' for y in range(52, 176, 18)))
    head = (f'<path d="M54 40 L50 10 Q50 4 58 4 H72 Q80 4 80 10 L76 40 Z" fill="{c}" {stroke(4)}/>'
            + "".join(f'<circle cx="{x}" cy="{y}" r="4.5" fill="#ffffff" {stroke(2.5)}/>' for x in (46, 84) for y in (16, 30)))
    pick = (f'<rect x="50" y="206" width="30" height="10" rx="4" fill="#f4f4f8" {stroke(3)}/>'
            f'<rect x="50" y="238" width="30" height="8" rx="3" fill="#f4f4f8" {stroke(3)}/>')
    strings = "".join(f'<path d="M{x} 30 V246" stroke="#ffffff" stroke-width="1.2"/>' for x in (61, 64, 67, 70))
    knobs = "".join(f'<circle cx="{x}" cy="{y}" r="4" fill="#ffe066" {stroke(2)}/>' for x, y in ((92, 246), (84, 258)))
    body_svg = (f'<path d="{body}" fill="{fill}" {stroke(5)}/>'
                f'<path d="{body}" fill="none" stroke="#ffffff" stroke-opacity="0.35" stroke-width="3" transform="translate(65 222) scale(0.86) translate(-65 -222)"/>')
    return svg(w, h, f"{defs}{stand}{neck}{head}{body_svg}{face}{pick}{strings}{knobs}{shine(38, 200, 48, 186)}")


# --- drum kits (280 x 210) -------------------------------------------------------------------------

def _logo(n, cx, cy, r):
    if n == 1:
        return star(cx, cy, r, fill="#ffd43b", stroke=OUTLINE, stroke_width=3)
    if n == 2:
        return (f'<path d="M{cx} {cy + r * 0.8} C{cx - r * 1.4} {cy - r * 0.2} {cx - r * 0.6} {cy - r * 1.2} {cx} {cy - r * 0.4} '
                f'C{cx + r * 0.6} {cy - r * 1.2} {cx + r * 1.4} {cy - r * 0.2} {cx} {cy + r * 0.8} Z" fill="#ff4b8b" {stroke(3)}/>')
    if n == 3:
        return (f'<path d="M{cx + r * 0.2} {cy - r} L{cx - r * 0.5} {cy + r * 0.1} H{cx} L{cx - r * 0.2} {cy + r} '
                f'L{cx + r * 0.5} {cy - r * 0.1} H{cx} Z" fill="#ffd43b" {stroke(3)}/>')
    if n == 4:
        petals = "".join(f'<circle cx="{cx + r * 0.55 * math.cos(a):.1f}" cy="{cy + r * 0.55 * math.sin(a):.1f}" r="{r * 0.42:.1f}" '
                         f'fill="#ffb3e6" {stroke(2.5)}/>' for a in [i * math.pi * 2 / 5 for i in range(5)])
        return petals + f'<circle cx="{cx}" cy="{cy}" r="{r * 0.35:.1f}" fill="#ffd43b" {stroke(2.5)}/>'
    if n == 5:
        return (f'<ellipse cx="{cx - r * 0.35}" cy="{cy + r * 0.5}" rx="{r * 0.32}" ry="{r * 0.24}" fill="{OUTLINE}"/>'
                f'<path d="M{cx - r * 0.05} {cy + r * 0.5} V{cy - r * 0.8} L{cx + r * 0.7} {cy - r * 0.5}" fill="none" '
                f'stroke="{OUTLINE}" stroke-width="5" stroke-linecap="round"/>')
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#ffe14d" {stroke(3)}/>'
            f'<circle cx="{cx - r * 0.35}" cy="{cy - r * 0.2}" r="{r * 0.13}" fill="{OUTLINE}"/>'
            f'<circle cx="{cx + r * 0.35}" cy="{cy - r * 0.2}" r="{r * 0.13}" fill="{OUTLINE}"/>'
            f'<path d="M{cx - r * 0.5} {cy + r * 0.2} Q{cx} {cy + r * 0.8} {cx + r * 0.5} {cy + r * 0.2}" fill="none" {stroke(3)}/>')


def _shell(cx, cy, rx, ry, hgt, colour, gid):
    """A tom or snare seen from the front: the top head, the shell and its rims."""
    return (f'<path d="M{cx - rx} {cy} V{cy + hgt} A{rx} {ry} 0 0 0 {cx + rx} {cy + hgt} V{cy} Z" fill="url(#{gid})" {stroke(4)}/>'
            f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#fdfcf6" {stroke(4)}/>'
            f'<path d="M{cx - rx} {cy + hgt - 4} A{rx} {ry} 0 0 0 {cx + rx} {cy + hgt - 4}" fill="none" stroke="#dfe3ee" stroke-width="3"/>')


def drum(n):
    w, h = size("drum")
    c = ITEM_COLOURS[n - 1]
    gid = f"sh{n}"
    defs = f'<defs>{lin(gid, [shade(c, 1.35), c, shade(c, 0.75)])}</defs>'
    cymbal = lambda x, y, rx: (f'<path d="M{x} {y} V{h - 14}" stroke="{OUTLINE}" stroke-width="4"/>'
                               f'<path d="M{x - 16} {h - 6} L{x} {h - 18} L{x + 16} {h - 6}" fill="none" {stroke(4)}/>'
                               f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="8" fill="#ffd35a" {stroke(4)}/>'
                               f'<ellipse cx="{x}" cy="{y - 2}" rx="{rx * 0.3}" ry="3" fill="#fff3b0"/>')
    kick_r = 66
    kick = (f'<circle cx="140" cy="{h - kick_r - 8}" r="{kick_r}" fill="url(#{gid})" {stroke(5)}/>'
            f'<circle cx="140" cy="{h - kick_r - 8}" r="{kick_r - 12}" fill="#fdfcf6" {stroke(3)}/>'
            + _logo(n, 140, h - kick_r - 8, 30)
            + "".join(f'<circle cx="{140 + (kick_r - 6) * math.cos(a):.1f}" cy="{h - kick_r - 8 + (kick_r - 6) * math.sin(a):.1f}" r="3" '
                      f'fill="#ffffff" stroke="{OUTLINE}" stroke-width="1.5"/>' for a in [i * math.pi / 4 for i in range(8)]))
    feet = (f'<path d="M96 {h - 4} L112 {h - 22} M184 {h - 4} L168 {h - 22}" {stroke(5)}/>')
    toms = _shell(96, 62, 30, 10, 34, c, gid) + _shell(184, 62, 30, 10, 34, c, gid)
    floor_tom = _shell(238, 118, 30, 10, 60, c, gid)
    snare = _shell(44, 122, 30, 9, 28, c, gid) + f'<path d="M30 {h - 6} L44 152 L58 {h - 6}" fill="none" {stroke(4)}/>'
    sticks = (f'<path d="M100 40 L128 14" stroke="#f2c58a" stroke-width="6" stroke-linecap="round"/>'
              f'<path d="M100 40 L128 14" fill="none" {stroke(1.5)}/>')
    return svg(w, h, f"{defs}{cymbal(24, 44, 26)}{cymbal(258, 34, 26)}{feet}{floor_tom}{snare}{kick}{toms}{sticks}"
                     f"{shine(104, 150, 116, 130, 5)}")


# --- microphones (100 x 330): a stand mic on a round foot ---------------------------------------------

def microphone(n):
    w, h = size("microphone")
    c = ITEM_COLOURS[n - 1]
    head_colour = shade(c, 1.55)
    foot = (f'<ellipse cx="50" cy="{h - 14}" rx="38" ry="10" fill="{shade(c, 0.8)}" {stroke(4)}/>'
            f'<ellipse cx="50" cy="{h - 17}" rx="20" ry="4" fill="#ffffff" fill-opacity="0.45"/>')
    pole = (f'<rect x="45" y="96" width="10" height="{h - 110}" rx="5" fill="{c}" {stroke(4)}/>'
            f'<rect x="40" y="180" width="20" height="14" rx="5" fill="{shade(c, 0.8)}" {stroke(3)}/>')
    clip = f'<rect x="42" y="84" width="16" height="18" rx="4" fill="#9aa3b5" {stroke(3)}/>'
    handle = f'<path d="M38 60 L44 96 H56 L62 60 Z" fill="{c}" {stroke(4)}/>'
    if n == 4:   # retro capsule
        head = (f'<rect x="24" y="6" width="52" height="60" rx="22" fill="{head_colour}" {stroke(4)}/>'
                + "".join(f'<path d="M30 {y} H70" stroke="#7aa6c2" stroke-width="3"/>' for y in range(18, 60, 8)))
    elif n == 2:  # golden with a star
        head = (f'<circle cx="50" cy="36" r="28" fill="{head_colour}" {stroke(4)}/>'
                + star(50, 36, 15, fill="#ffffff", stroke=OUTLINE, stroke_width=2.5))
    elif n == 3:  # pink with hearts
        head = (f'<circle cx="50" cy="36" r="28" fill="{head_colour}" {stroke(4)}/>'
                f'<path d="M50 48 C36 38 38 24 50 30 C62 24 64 38 50 48 Z" fill="#ff3d8b" {stroke(2.5)}/>')
    elif n == 5:  # black rock mic with lightning
        head = (f'<circle cx="50" cy="36" r="28" fill="{head_colour}" {stroke(4)}/>'
                f'<path d="M54 14 L40 40 H50 L44 58 L62 30 H52 Z" fill="#ffd43b" {stroke(2)}/>')
    elif n == 6:  # mint with sparkles
        head = (f'<circle cx="50" cy="36" r="28" fill="{head_colour}" {stroke(4)}/>'
                + "".join(star(x, y, r, fill="#ffffff", stroke="#2aa86a", stroke_width=2) for x, y, r in ((40, 28, 8), (60, 42, 7))))
    else:        # chrome mesh
        head = (f'<circle cx="50" cy="36" r="28" fill="{head_colour}" {stroke(4)}/>'
                + "".join(f'<path d="M{x} 12 V60" stroke="#a7afc0" stroke-width="2"/>' for x in range(34, 70, 8))
                + "".join(f'<path d="M24 {y} H76" stroke="#a7afc0" stroke-width="2"/>' for y in range(20, 56, 8)))
    ribbon = f'<path d="M40 210 q-18 10 -6 24 q10 8 20 -4" fill="none" stroke="{shade(c, 1.4)}" stroke-width="5"/>' if n == 3 else ""
    return svg(w, h, f"{foot}{pole}{ribbon}{clip}{handle}{head}{shine(34, 24, 40, 16, 5)}")


# --- keyboards (190 x 200): a keyboard on an X stand -------------------------------------------------

def piano(n):
    w, h = size("piano")
    c = ITEM_COLOURS[n - 1]
    gid = f"kb{n}"
    defs = f'<defs>{lin(gid, [shade(c, 1.3), c])}</defs>'
    stand = (f'<path d="M40 {h - 6} L150 110 M150 {h - 6} L40 110" stroke="{OUTLINE}" stroke-width="10" stroke-linecap="round"/>'
             f'<path d="M40 {h - 6} L150 110 M150 {h - 6} L40 110" stroke="#9aa3b5" stroke-width="5" stroke-linecap="round"/>')
    # The case seen slightly from above: a lid band with knobs, the keys below it.
    case = f'<rect x="6" y="52" width="178" height="62" rx="12" fill="url(#{gid})" {stroke(5)}/>'
    panel = (f'<rect x="16" y="58" width="158" height="18" rx="6" fill="{shade(c, 0.7)}"/>'
             + "".join(f'<circle cx="{x}" cy="67" r="4.5" fill="#ffe066" {stroke(2)}/>' for x in (28, 42, 56))
             + f'<rect x="100" y="62" width="58" height="10" rx="3" fill="#7dffcf" stroke="{OUTLINE}" stroke-width="2"/>')
    whites = "".join(f'<rect x="{14 + i * 13}" y="80" width="13" height="30" rx="2" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2"/>'
                     for i in range(12))
    blacks = "".join(f'<rect x="{23 + i * 13}" y="80" width="8" height="18" rx="1.5" fill="{OUTLINE}"/>'
                     for i in range(11) if i % 7 not in (2, 6))
    deco = ""
    if n == 2:
        deco = star(170, 40, 16, fill="#ffd43b", stroke=OUTLINE, stroke_width=3)
    elif n == 3:
        deco = "".join(f'<path d="M{x} {y} l4 -10 l4 10 l-4 10 Z" fill="#ffffff" {stroke(2)}/>' for x, y in ((20, 36), (160, 30)))
    elif n == 4:
        deco = (f'<path d="M95 52 V20 M95 20 q18 -10 30 0" fill="none" {stroke(4)}/><circle cx="95" cy="18" r="7" fill="#ffd43b" {stroke(3)}/>')
    elif n == 5:
        deco = (f'<path d="M30 52 L40 20 L50 52" fill="{shade(c, 0.8)}" {stroke(3)}/><path d="M140 52 L150 20 L160 52" fill="{shade(c, 0.8)}" {stroke(3)}/>'
                f'<circle cx="40" cy="24" r="5" fill="#ffe066" {stroke(2)}/><circle cx="150" cy="24" r="5" fill="#ffe066" {stroke(2)}/>')
    elif n == 6:
        deco = (f'<path d="M60 48 C60 26 130 26 130 48" fill="none" stroke="#ffffff" stroke-width="10" stroke-linecap="round"/>'
                f'<path d="M60 48 C60 26 130 26 130 48" fill="none" stroke="#ff6fc8" stroke-width="5" stroke-linecap="round"/>')
    return svg(w, h, f"{defs}{stand}{deco}{case}{panel}{whites}{blacks}{shine(16, 104, 16, 88, 0)}")


# --- floors (640 x 300): the boards in perspective, the back edge at the top ---------------------------

VANISH = (320, -520)


def _persp_x(bx, y):
    """x at height y of the line from the vanishing point through bottom point (bx, H)."""
    vx, vy = VANISH
    return vx + (bx - vx) * (y - vy) / (300 - vy)


def _rows(count, power=1.5):
    return [300 * (i / count) ** power for i in range(count + 1)]


def _cells(cols, rows, x0=-480, x1=1120):
    """Quads of a perspective grid: (i, j, points)."""
    step = (x1 - x0) / cols
    out = []
    ys = _rows(rows)
    for i in range(rows):
        ya, yb = ys[i], ys[i + 1]
        for j in range(cols):
            ba, bb = x0 + j * step, x0 + (j + 1) * step
            pts = [(_persp_x(ba, ya), ya), (_persp_x(bb, ya), ya), (_persp_x(bb, yb), yb), (_persp_x(ba, yb), yb)]
            out.append((i, j, " ".join(f"{x:.1f},{y:.1f}" for x, y in pts)))
    return out


def floor(n):
    w, h = size("floor")
    body = ""
    if n == 1:   # honey wooden boards
        body = f'<rect width="{w}" height="{h}" fill="#e9a85a"/>'
        for i, j, pts in _cells(16, 6):
            tone = ["#e9a85a", "#dc9747", "#f1b86e"][(i * 7 + j * 3) % 3]
            body += f'<polygon points="{pts}" fill="{tone}" stroke="#9a5a22" stroke-width="2"/>'
    elif n == 2:  # checkerboard
        for i, j, pts in _cells(14, 6):
            body += f'<polygon points="{pts}" fill="{"#2b2540" if (i + j) % 2 else "#fdfcf6"}"/>'
    elif n == 3:  # pink tiles with hearts
        for i, j, pts in _cells(12, 5):
            body += f'<polygon points="{pts}" fill="{"#ff8fc8" if (i + j) % 2 else "#ffe0f0"}" stroke="#ff5fa8" stroke-width="2"/>'
        for i, (x, y) in enumerate(((120, 240), (320, 200), (520, 240), (220, 120), (420, 120), (320, 60))):
            s = 0.6 + y / 300
            body += (f'<path transform="translate({x} {y}) scale({s:.2f})" d="M0 10 C-22 -4 -14 -22 0 -12 C14 -22 22 -4 0 10 Z" '
                     f'fill="#ff3d8b" {stroke(3)}/>')
    elif n == 4:  # LED disco squares
        cols = ["#ff4b4b", "#ffd43b", "#4fd36b", "#3fb6ff", "#b06bff", "#ff9a2e"]
        body = f'<rect width="{w}" height="{h}" fill="#1c1630"/>'
        for i, j, pts in _cells(12, 5):
            body += f'<polygon points="{pts}" fill="{cols[(i * 5 + j * 2) % len(cols)]}" stroke="#1c1630" stroke-width="6"/>'
    elif n == 5:  # starry blue glass
        body = f'<defs>{lin("glass", ["#3b6bff", "#1a2a8a"])}</defs><rect width="{w}" height="{h}" fill="url(#glass)"/>'
        for i, j, pts in _cells(10, 4):
            body += f'<polygon points="{pts}" fill="none" stroke="#8fd0ff" stroke-width="2" stroke-opacity="0.7"/>'
        for x, y, r in ((80, 60, 8), (200, 210, 12), (330, 110, 10), (470, 240, 13), (560, 90, 9), (260, 40, 6), (420, 30, 6), (120, 250, 11)):
            body += star(x, y, r, fill="#fff6b0", stroke="#ffffff", stroke_width=1.5)
        body += shine(40, 280, 140, 180, 10) + shine(500, 290, 590, 200, 8)
    else:        # candy stripes from the back
        cols = ["#3ddc84", "#fff06a"]
        for i, j, pts in _cells(16, 1):
            body += f'<polygon points="{pts}" fill="{cols[j % 2]}"/>'
        for y in _rows(6)[1:-1]:
            body += f'<path d="M0 {y:.1f} H{w}" stroke="#ffffff" stroke-opacity="0.55" stroke-width="3"/>'
    # The boards darken towards the back wall and shine at the front edge.
    fade = (f'<defs><linearGradient id="fd" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#000000" stop-opacity="0.35"/>'
            f'<stop offset="0.5" stop-color="#000000" stop-opacity="0"/></linearGradient></defs>'
            f'<rect width="{w}" height="{h}" fill="url(#fd)"/>')
    return svg(w, h, f'<rect width="{w}" height="{h}" fill="#d0d0d0"/>{body}{fade}')


# --- wallpapers (600 x 500): the back wall --------------------------------------------------------

def wallpaper(n):
    w, h = size("wallpaper")
    if n == 1:   # red bricks with a graffiti star
        body = f'<rect width="{w}" height="{h}" fill="#c8463c"/>'
        for r in range(0, h // 30 + 1):
            off = 0 if r % 2 == 0 else 30
            for c in range(-1, w // 60 + 1):
                tone = ["#d9584a", "#c44a3e", "#e0685a"][(r * 3 + c) % 3]
                body += (f'<rect x="{c * 60 + off + 2}" y="{r * 30 + 2}" width="56" height="26" rx="4" fill="{tone}" '
                         f'stroke="#8e2a24" stroke-width="2"/>')
        body += star(300, 230, 110, fill="#ffd43b", stroke=OUTLINE, stroke_width=6)
        body += text(300, 252, "ROCK!", 56, fill="#ff3d8b", stroke="#ffffff", stroke_width=7)
    elif n == 2:  # purple velvet drapes with gold stars
        body = f'<defs>{lin("vel", ["#8a3dd6", "#5a1f9a"], vertical=False)}</defs><rect width="{w}" height="{h}" fill="#5a1f9a"/>'
        for i in range(10):
            x = i * 60
            body += f'<path d="M{x} 0 Q{x + 30} {h / 2} {x} {h} H{x + 60} Q{x + 30} {h / 2} {x + 60} 0 Z" fill="url(#vel)"/>'
        for x, y, r in ((90, 120, 22), (300, 90, 28), (510, 130, 22), (190, 300, 18), (420, 310, 20), (300, 420, 16)):
            body += star(x, y, r, fill="#ffd43b", stroke=OUTLINE, stroke_width=3)
    elif n == 3:  # LED screen with a big heart
        heart = "M300 420 C160 330 90 250 110 170 C130 90 240 80 300 160 C360 80 470 90 490 170 C510 250 440 330 300 420 Z"
        body = (f'<defs><pattern id="led" width="24" height="24" patternUnits="userSpaceOnUse"><rect width="24" height="24" fill="#12183a"/>'
                f'<circle cx="12" cy="12" r="8" fill="#33449a"/></pattern>'
                f'<pattern id="ledp" width="24" height="24" patternUnits="userSpaceOnUse"><rect width="24" height="24" fill="#12183a"/>'
                f'<circle cx="12" cy="12" r="9" fill="#ff3d8b"/><circle cx="9" cy="9" r="3" fill="#ffc2dc"/></pattern>'
                f'<clipPath id="hc"><path d="{heart}"/></clipPath></defs>'
                f'<rect width="{w}" height="{h}" fill="url(#led)"/>'
                f'<path d="{heart}" fill="none" stroke="#ff3d8b" stroke-opacity="0.35" stroke-width="26"/>'
                f'<rect width="{w}" height="{h}" fill="url(#ledp)" clip-path="url(#hc)"/>'
                f'<rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="18" fill="none" stroke="#7df9ff" stroke-width="8"/>')
    elif n == 4:  # night city
        body = (f'<defs>{lin("sky4", ["#1a1f66", "#6b3bb3", "#ff7eb6"])}</defs><rect width="{w}" height="{h}" fill="url(#sky4)"/>'
                f'<circle cx="470" cy="110" r="50" fill="#fff6b0" {stroke(4)}/><circle cx="490" cy="100" r="44" fill="#55359a"/>')
        for x, y, r in ((60, 60, 6), (160, 110, 5), (260, 50, 7), (360, 140, 5), (560, 220, 5), (120, 200, 4)):
            body += star(x, y, r * 1.8, fill="#ffffff", stroke="#ffe066", stroke_width=1)
        for i, (x, bw, bh) in enumerate(((0, 80, 200), (70, 70, 280), (130, 90, 170), (210, 70, 320), (270, 100, 230),
                                         (360, 80, 290), (430, 90, 190), (510, 90, 260))):
            col = ["#2a2f7a", "#35307f", "#3f2c88"][i % 3]
            body += f'<rect x="{x}" y="{h - bh}" width="{bw}" height="{bh}" fill="{col}" stroke="{OUTLINE}" stroke-width="4"/>'
            for wy in range(h - bh + 20, h - 10, 34):
                for wx in range(x + 12, x + bw - 14, 24):
                    lit = (wx * 7 + wy * 3) % 5 != 0
                    body += f'<rect x="{wx}" y="{wy}" width="12" height="16" rx="2" fill="{"#ffe066" if lit else "#4a4f9a"}"/>'
    elif n == 5:  # sunburst
        body = f'<rect width="{w}" height="{h}" fill="#ffb020"/>'
        for i in range(24):
            a0, a1 = i * math.pi * 2 / 24, (i + 0.5) * math.pi * 2 / 24
            body += (f'<polygon points="300,300 {300 + 900 * math.cos(a0):.1f},{300 + 900 * math.sin(a0):.1f} '
                     f'{300 + 900 * math.cos(a1):.1f},{300 + 900 * math.sin(a1):.1f}" fill="#ffd84d"/>')
        body += (f'<circle cx="300" cy="300" r="96" fill="#ff7a1a" {stroke(6)}/><circle cx="300" cy="300" r="70" fill="#ffe14d"/>'
                 + text(300, 318, "WOW", 50, fill="#ff3d8b", stroke="#ffffff", stroke_width=6))
    else:        # galaxy
        body = (f'<defs><radialGradient id="gx" cx="0.5" cy="0.5" r="0.7"><stop offset="0" stop-color="#ff6fc8"/>'
                f'<stop offset="0.45" stop-color="#7b3bd6"/><stop offset="1" stop-color="#1b1050"/></radialGradient></defs>'
                f'<rect width="{w}" height="{h}" fill="url(#gx)"/>')
        for x, y, r in ((70, 80, 7), (180, 40, 5), (520, 60, 8), (560, 300, 6), (40, 330, 6), (250, 420, 5), (440, 430, 7), (340, 90, 5)):
            body += star(x, y, r * 1.6, fill="#ffffff", stroke="#fff06a", stroke_width=1)
        body += (f'<circle cx="150" cy="220" r="54" fill="#3fd4ff" {stroke(5)}/>'
                 f'<ellipse cx="150" cy="220" rx="92" ry="20" fill="none" stroke="#ffd43b" stroke-width="8"/>'
                 f'<circle cx="450" cy="190" r="38" fill="#ffb020" {stroke(5)}/>'
                 f'<circle cx="440" cy="180" r="8" fill="#ff7a1a"/><circle cx="462" cy="204" r="6" fill="#ff7a1a"/>')
    return svg(w, h, body)


ITEM_DRAW = {"bass": bass, "drum": drum, "floor": floor, "microphone": microphone, "piano": piano, "wallpaper": wallpaper}


def item_pictures():
    return {f"{cat}/{n}.png": ITEM_DRAW[cat](n) for cat in CATEGORIES for n in range(1, ITEMS + 1)}


# --- the grid icons (96 x 96): the item itself on the place's candy tile ---------------------------

# What an icon shows of a tall item: the point of the picture at the card's centre and the scale.
FOCUS = {"bass": (65, 178, 0.36), "microphone": (50, 82, 0.46), "piano": (95, 96, 0.37), "drum": (140, 108, 0.26)}


def _card_clip(cid):
    return f'<defs><clipPath id="{cid}"><rect x="13" y="11" width="70" height="66" rx="14"/></clipPath></defs>'


def icon(cat, n):
    w, h = size(cat)
    pic = inner(ITEM_DRAW[cat](n))
    if cat in ("floor", "wallpaper"):
        # A swatch of the surface, clipped to the card.
        s = 70 / min(w, h) * (1.6 if cat == "floor" else 1.2)
        return tile(n, f'{_card_clip("card")}<g clip-path="url(#card)"><g transform="translate(48 44) scale({s:.3f}) '
                       f'translate({-w / 2} {-h / 2})">{pic}</g></g><rect x="13" y="11" width="70" height="66" rx="14" '
                       f'fill="none" {stroke(3)}/>')
    fx, fy, s = FOCUS[cat]
    return tile(n, f'{_card_clip("card")}<g clip-path="url(#card)"><g transform="translate(48 44) scale({s}) '
                   f'translate({-fx} {-fy})">{pic}</g></g>')


def icons():
    return {f"{cat}/icon/{n}.png": icon(cat, n) for cat in CATEGORIES for n in range(1, ITEMS + 1)}


# --- the panel's category pictures (ui/stage/stage_btn/<category>.png, 110 x 110) ---------------------

BTN = 110
BTN_WORDS = {"bass": "BASS", "drum": "DRUM", "floor": "FLOOR", "microphone": "MIC", "piano": "PIANO", "wallpaper": "WALL"}
BTN_COLOURS = {"bass": "#ff4b8b", "drum": "#ff9a2e", "floor": "#3ddc84", "microphone": "#3fa9ff", "piano": "#b06bff",
               "wallpaper": "#ffc21a"}


def stage_btn(cat):
    w, h = size(cat)
    pic = inner(ITEM_DRAW[cat](1))
    if cat in ("floor", "wallpaper"):
        fx, fy, s = w / 2, h / 2, 72 / min(w, h)
    else:
        fx, fy, s = FOCUS[cat]
        s *= 1.05
    body = (f'<circle cx="55" cy="55" r="51" fill="{BTN_COLOURS[cat]}" {stroke(5)}/>'
            f'<defs><clipPath id="bc"><circle cx="55" cy="52" r="40"/></clipPath></defs>'
            f'<circle cx="55" cy="52" r="40" fill="#ffffff"/>'
            f'<g clip-path="url(#bc)"><g transform="translate(55 46) scale({s:.3f}) translate({-fx} {-fy})">{pic}</g></g>'
            f'<circle cx="55" cy="52" r="40" fill="none" {stroke(3)}/>'
            f'<rect x="12" y="76" width="86" height="30" rx="15" fill="#ffffff" {stroke(3)}/>'
            + text(55, 98, BTN_WORDS[cat], 19, fill=BTN_COLOURS[cat], stroke=OUTLINE, stroke_width=2.5))
    return svg(BTN, BTN, body)


def stage_btns():
    return {f"stage_btn/{cat}.png": stage_btn(cat) for cat in CATEGORIES}


def ui_pictures():
    pics = item_pictures()
    pics.update(icons())
    pics.update(stage_btns())
    return pics


# --- the frame's pictures (RigResources/liverig/) -----------------------------------------------

def curtain(side):
    w, h = 110, 900
    fold = "".join(f'<path d="M{x} 0 Q{x + 8} {h / 2} {x} {h}" fill="none" stroke="#8e1030" stroke-width="6"/>' for x in (24, 50, 76))
    edge = "M0 0 H96 Q70 300 88 520 Q104 700 80 900 H0 Z"
    g = f'<g transform="translate({w} 0) scale(-1 1)">' if side == "r" else "<g>"
    tie = f'<path d="M0 520 Q60 500 96 530 Q60 560 0 548 Z" fill="#ffc21a" {stroke(4)}/>'
    return svg(w, h, f'<defs>{lin("cu", ["#ff3d6b", "#c8143f"], vertical=False)}</defs>{g}<path d="{edge}" fill="url(#cu)" {stroke(5)}/>'
                     f'{fold}{tie}</g>')


def valance():
    w, h = 700, 130
    scal = "".join(f'<path d="M{x} 70 Q{x + 35} 122 {x + 70} 70" fill="#d41846" {stroke(5)}/>' for x in range(0, w, 70))
    body = (f'<defs>{lin("va", ["#ff3d6b", "#c8143f"])}</defs>{scal}'
            f'<rect x="-6" y="-6" width="{w + 12}" height="82" fill="url(#va)" {stroke(5)}/>'
            + "".join(f'<circle cx="{x}" cy="62" r="6" fill="#ffd43b" {stroke(2)}/>' for x in range(35, w, 70))
            + f'<rect x="230" y="8" width="240" height="54" rx="27" fill="#ffd43b" {stroke(5)}/>'
            + star(262, 35, 16, fill="#ff3d8b", stroke=OUTLINE, stroke_width=3)
            + star(438, 35, 16, fill="#ff3d8b", stroke=OUTLINE, stroke_width=3)
            + text(350, 52, "LIVE!", 38, fill="#ff3d8b", stroke="#ffffff", stroke_width=6))
    return svg(w, h, body)


def truss():
    w, h = 640, 40
    zig = " ".join(f"{x},{4 if (x // 20) % 2 == 0 else 36}" for x in range(0, w + 1, 20))
    return svg(w, h, f'<rect x="0" y="2" width="{w}" height="8" rx="4" fill="#b9c2d6" {stroke(3)}/>'
                     f'<rect x="0" y="30" width="{w}" height="8" rx="4" fill="#b9c2d6" {stroke(3)}/>'
                     f'<polyline points="{zig}" fill="none" stroke="#8d96a8" stroke-width="4"/>')


def lamp():
    w, h = 60, 64
    return svg(w, h, f'<rect x="26" y="0" width="8" height="18" fill="#5b6275"/>'
                     f'<path d="M12 16 H48 L54 52 Q30 64 6 52 Z" fill="#3a3f55" {stroke(4)}/>'
                     f'<ellipse cx="30" cy="52" rx="22" ry="8" fill="#fff6b0" {stroke(3)}/>'
                     f'<ellipse cx="30" cy="51" rx="12" ry="4" fill="#ffffff"/>')


def beam(k):
    w, h = BEAM
    c = BEAM_COLOURS[k]
    return svg(w, h, f'<defs><linearGradient id="bm" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{c}" stop-opacity="0.55"/>'
                     f'<stop offset="1" stop-color="{c}" stop-opacity="0.12"/></linearGradient></defs>'
                     f'<polygon points="{w / 2 - 14},0 {w / 2 + 14},0 {w},{h} 0,{h}" fill="url(#bm)"/>'
                     f'<ellipse cx="{w / 2}" cy="{h - 14}" rx="{w / 2 - 4}" ry="14" fill="{c}" fill-opacity="0.35"/>')


def discoball():
    w, h = 90, 120
    tiles = ""
    for r in range(-3, 4):
        for c in range(-3, 4):
            x, y = 45 + c * 11, 75 + r * 11
            if (x - 45) ** 2 + (y - 75) ** 2 < 36 ** 2:
                tiles += f'<rect x="{x - 5}" y="{y - 5}" width="10" height="10" fill="{["#e8eef8", "#b9c6dc", "#ffffff", "#9fb0cc"][(r * 3 + c) % 4]}"/>'
    return svg(w, h, f'<path d="M45 0 V36" stroke="#5b6275" stroke-width="4"/>'
                     f'<defs><clipPath id="db"><circle cx="45" cy="75" r="38"/></clipPath></defs>'
                     f'<circle cx="45" cy="75" r="38" fill="#c9d4e8"/><g clip-path="url(#db)">{tiles}</g>'
                     f'<circle cx="45" cy="75" r="38" fill="none" {stroke(4)}/>'
                     + star(30, 60, 10, fill="#ffffff", stroke="#ffffff", stroke_width=1))


def riser():
    """The drum riser: a purple platform with a row of bulbs and a star on its front."""
    w, h = 320, 90
    return svg(w, h, f'<rect x="4" y="4" width="{w - 8}" height="26" rx="8" fill="#7a5fc0" {stroke(4)}/>'
                     f'<rect x="12" y="8" width="{w - 24}" height="6" rx="3" fill="#ffffff" fill-opacity="0.35"/>'
                     f'<rect x="14" y="28" width="{w - 28}" height="{h - 34}" rx="6" fill="#4a3a88" {stroke(4)}/>'
                     + "".join(f'<circle cx="{x}" cy="58" r="6" fill="{["#ffe066", "#ff8fc8", "#7df9ff"][i % 3]}" {stroke(2)}/>'
                               for i, x in enumerate(range(40, w - 20, 40)) if abs(x - w / 2) > 30)
                     + star(w / 2, 57, 20, fill="#ffd43b", stroke=OUTLINE, stroke_width=3))


def speaker():
    w, h = 110, 170
    cone = lambda cy, r: (f'<circle cx="55" cy="{cy}" r="{r}" fill="#2b2b3a" {stroke(4)}/>'
                          f'<circle cx="55" cy="{cy}" r="{r * 0.45}" fill="#5b6275" {stroke(3)}/>')
    return svg(w, h, f'<rect x="6" y="4" width="98" height="162" rx="12" fill="#3a3f55" {stroke(5)}/>'
                     f'<rect x="14" y="12" width="82" height="146" rx="8" fill="#4a5068"/>'
                     + cone(52, 30) + cone(122, 26)
                     + f'<rect x="36" y="12" width="38" height="8" rx="4" fill="#ff3d8b"/>')


def apron():
    w, h = 700, 44
    bulbs = "".join(f'<circle cx="{x}" cy="22" r="7" fill="{["#ffe066", "#ff8fc8", "#7df9ff"][(x // 50) % 3]}" {stroke(2.5)}/>'
                    for x in range(25, w, 50))
    return svg(w, h, f'<rect x="-6" y="2" width="{w + 12}" height="{h - 4}" rx="8" fill="#6b3fa0" {stroke(5)}/>'
                     f'<rect x="0" y="6" width="{w}" height="8" fill="#9a6bd0"/>{bulbs}')


def crowd():
    w, h = 700, 260
    heads = ""
    cols = ["#ff8a5c", "#ffd43b", "#7fd4ff", "#c9a0ff", "#ff9ad5", "#8ce28a"]
    for row, (y, r, step, off) in enumerate(((150, 34, 78, 0), (200, 38, 84, 40))):
        for i, x in enumerate(range(off, w + 40, step)):
            c = cols[(i + row * 2) % len(cols)]
            if (i + row) % 3 == 0:  # a raised arm with a light stick
                heads += (f'<path d="M{x + 20} {y} L{x + 34} {y - 70}" stroke="{c}" stroke-width="14" stroke-linecap="round"/>'
                          f'<path d="M{x + 34} {y - 70} L{x + 40} {y - 110}" stroke="{["#ff3d8b", "#7df9ff", "#ffe066"][i % 3]}" '
                          f'stroke-width="9" stroke-linecap="round"/>')
            heads += (f'<circle cx="{x}" cy="{y}" r="{r}" fill="{shade(c, 0.55)}" {stroke(4)}/>'
                      f'<path d="M{x - r} {y + r * 2} Q{x - r} {y + r * 0.7} {x} {y + r * 0.7} Q{x + r} {y + r * 0.7} {x + r} {y + r * 2} Z" '
                      f'fill="{shade(c, 0.45)}" {stroke(4)}/>')
    return svg(w, h, f'<rect x="0" y="150" width="{w}" height="{h - 150}" fill="#2a1f4a"/>{heads}')


def rig_pictures():
    pics = {"riser.png": riser(), "crowd.png": crowd(), "apron.png": apron(), "speaker.png": speaker(),
            "curtain_l.png": curtain("l"), "curtain_r.png": curtain("r"), "truss.png": truss(), "valance.png": valance(),
            "discoball.png": discoball(), "lamp.png": lamp()}
    for k in range(len(BEAM_COLOURS)):
        pics[f"beam_{k}.png"] = beam(k)
    return pics


# --- the studio layout (res/stage.csb, pictures in res/stage/) ------------------------------------
# At the foot, above the HUD's bottom bar: "stage_abs" (pinned to the bottom) holds "stage_panel",
# which the timelines move: the panel "stage_table" (the scene puts the item strip in it, from
# x 20 to 17 points left of the category picture "icon") and its title tab "label_Panel".

TABLE = (620, 140)
TABLE_AT = (10, 168)
LABEL = (300, 52)       # the title tab, its words drawn in
ICON_AT = (556, 70)     # the category picture's centre in the table
PANEL_OFF = -360        # "stage_panel" y while out of the screen
TIMELINES = [("stage_in", 0, 30), ("stage_out", 31, 51)]


def layout():
    table = {"kind": "Panel", "name": "stage_table", "size": list(TABLE), "position": list(TABLE_AT),
             "backgroundImage": "res/stage/table_bg.png", "children": [
                 {"kind": "Sprite", "name": "icon", "texture": "ui/stage/stage_btn/bass.png", "position": list(ICON_AT),
                  "zOrder": 2}]}
    label = {"kind": "Panel", "name": "label_Panel", "size": list(LABEL), "position": [TABLE_AT[0] + 20, TABLE_AT[1] + TABLE[1] - 8],
             "backgroundImage": "res/stage/label_bg.png"}
    frames = [{"frame": 0, "value": [0, PANEL_OFF], "ease": "backOut"}, {"frame": 30, "value": [0, 0]},
              {"frame": 31, "value": [0, 0], "ease": "quadIn"}, {"frame": 51, "value": [0, PANEL_OFF]}]
    return {
        "format": "bandstyle-layout", "version": 1,
        "comment": ("The stage design studio: at the foot, above the HUD's bottom bar, 'stage_panel' holds the item panel "
                    f"'stage_table' ({TABLE[0]} x {TABLE[1]}; the scene's strip goes in it, left of the category picture "
                    "'icon') and its title tab 'label_Panel'. It starts out of the screen; 'stage_in' brings it in, "
                    "'stage_out' takes it out."),
        "root": {"kind": "Node", "name": "stage_root", "size": [640, 960], "children": [
            {"kind": "Node", "name": "stage_abs", "size": [640, 360], "edges": {"vertical": "bottom"}, "children": [
                {"kind": "Node", "name": "stage_panel", "position": [0, PANEL_OFF], "children": [table, label]}]}]},
        "timeline": {"frameRate": 60, "duration": TIMELINES[-1][2], "animations": [
            {"name": n, "start": a, "end": b} for n, a, b in TIMELINES],
            "tracks": [{"node": "stage_panel", "property": "position", "frames": frames}]},
    }


def table_bg():
    w, h = TABLE
    return svg(w, h, f'<rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="30" fill="#fff0f7" fill-opacity="0.95" {stroke(5)}/>'
                     f'<rect x="12" y="12" width="{w - 24}" height="{h - 24}" rx="24" fill="none" stroke="#ff8fc0" stroke-width="4" '
                     f'stroke-dasharray="14 10"/>')


def label_bg():
    w, h = LABEL
    return svg(w, h, f'<rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="{(h - 6) / 2}" fill="#ff3d8b" {stroke(4)}/>'
                     f'<rect x="18" y="9" width="{w - 36}" height="10" rx="5" fill="#ffffff" fill-opacity="0.35"/>'
                     + star(26, h / 2, 13, fill="#ffd43b", stroke=OUTLINE, stroke_width=2.5)
                     + text(w / 2 + 14, h / 2 + 7, "DESIGN YOUR STAGE", 19, fill="#ffffff", stroke=OUTLINE, stroke_width=3.5))


def res_pictures():
    return {"table_bg.png": table_bg(), "label_bg.png": label_bg()}
