"""The map hub's town (armature "map"): the export, one picture per building, and the backdrop
"ui/bg/map_bg.jpg" (drawn by ui/bg/map_bg.gen.py from the functions here), so the town's plan,
its pictures and the touch areas of the map scene cannot drift apart.

Coordinates: armature points, y up, origin at the screen centre (the scene places the armature
there); the design screen is x -320..320, y -480..480. Each building fills the area rectangle
the map scene taps (AREAS: lower-left corner and size) and stands on its bone at the foot of the
rectangle, so a tap's squash and stretch keeps its feet on the ground.

Bones:
- "bg": the backdrop (the scene re-skins it with ui/bg/map_bg.jpg, which it already shows);
- one per building, named as its area and its movement: "dress_boutique", "guitar_diy",
  "beauty_center", "show_center", "shopping_mall", "hair_design", "glory_tower", "stage_design";
- on a building, the point a finished module's tick flies from: "dress_boutique_4",
  "guitar_diy_6", "beauty_center_7", "stage_design_5", "hair_design_7"; and "show_center_7",
  the door of the concert hall the hand hint taps;
- "makeupmask" and "dressmask": the centres of the beauty centre and the boutique, where the
  first-visit guides put their hole (mapMask/);
- the idle life of the town: "cloud_1", "cloud_2", "balloon", "flag", "bulbs", "sparkle_1",
  "sparkle_2".
Movements: "map" (the idle loop) and one per building (a bounce, played once on a tap).
"""
import json
import os
import sys

from assets_svg import OUTLINE, star, star_points, svg, text, write_all

W, H = 640, 960

# name: (left, bottom, width, height) in armature points, as the map scene's touch areas.
AREAS = {
    "dress_boutique": (-210, -450, 200, 200),
    "guitar_diy": (20, -450, 200, 250),
    "beauty_center": (-320, -240, 200, 200),
    "show_center": (-90, -190, 200, 280),
    "shopping_mall": (130, -190, 200, 200),
    "hair_design": (-280, 0, 180, 200),
    "glory_tower": (-85, 110, 200, 280),
    "stage_design": (120, 20, 180, 180),
}

# The tick and hint points: bone -> (building, x, y within the building's picture, y up from
# its foot, x from its centre).
MARKS = {
    "dress_boutique_4": ("dress_boutique", 60, 168),
    "guitar_diy_6": ("guitar_diy", 62, 214),
    "beauty_center_7": ("beauty_center", 62, 170),
    "show_center_7": ("show_center", 0, 50),
    "stage_design_5": ("stage_design", 54, 150),
    "hair_design_7": ("hair_design", 52, 170),
}


def centre(name):
    x, y, w, h = AREAS[name]
    return x + w / 2, y + h / 2


def sx(ax):  # armature x -> backdrop picture x
    return ax + W / 2


def sy(ay):  # armature y -> backdrop picture y (down)
    return H / 2 - ay


# ---------------------------------------------------------------- shared drawing pieces

def window(x, y, w, h, glass="#bfe9ff"):
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="6" fill="{glass}" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<path d="M{x + 6} {y + h - 8} L{x + w * 0.55} {y + 6}" stroke="#ffffff" stroke-width="5" '
            f'stroke-opacity="0.7" stroke-linecap="round"/>')


def door(cx, bottom, w, h, color="#ff8a1a"):
    x, y = cx - w / 2, bottom - h
    return (f'<path d="M{x} {bottom} V{y + w / 2} A{w / 2} {w / 2} 0 0 1 {x + w} {y + w / 2} V{bottom} Z" '
            f'fill="{color}" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<circle cx="{cx + w * 0.28}" cy="{bottom - h * 0.42}" r="3.5" fill="#ffd43b" stroke="{OUTLINE}" stroke-width="2"/>')


def sign(cx, cy, w, h, words, fill="#ffffff", color="#ff2e88", size=22):
    """A rounded sign board; words is one line or a list of lines."""
    lines = words if isinstance(words, list) else [words]
    body = (f'<rect x="{cx - w / 2}" y="{cy - h / 2}" width="{w}" height="{h}" rx="{min(16, h / 2)}" fill="{fill}" '
            f'stroke="{OUTLINE}" stroke-width="4"/>')
    step = size * 1.05
    top = cy - step * (len(lines) - 1) / 2 + size * 0.36
    for i, line in enumerate(lines):
        body += text(cx, top + i * step, line, size, fill=color, stroke="#ffffff", stroke_width=2)
    return body


def awning(x, y, w, h, a="#ff4f9a", b="#ffffff", stripes=6):
    sw = w / stripes
    body = ""
    for i in range(stripes):
        c = a if i % 2 == 0 else b
        body += (f'<path d="M{x + i * sw} {y} h{sw} v{h} q{-sw / 2} {h * 0.45} {-sw} 0 Z" fill="{c}" '
                 f'stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>')
    return body


def ground_shadow(w, bottom, rx=None):
    return f'<ellipse cx="{w / 2}" cy="{bottom - 6}" rx="{rx or w * 0.46}" ry="10" fill="#2a6b2a" fill-opacity="0.28"/>'


# ---------------------------------------------------------------- the eight buildings
# Each picture is exactly its area's size; y down inside the SVG, the foot at the bottom.

def dress_boutique():
    w, h = 200, 200
    return svg(w, h, f"""{ground_shadow(w, h)}
  <rect x="14" y="62" width="172" height="130" rx="14" fill="#ffb3d9" stroke="{OUTLINE}" stroke-width="5"/>
  <path d="M6 70 Q100 2 194 70 Z" fill="#ff4f9a" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>
  {awning(20, 102, 160, 18, "#ff2e88", "#ffffff", 8)}
  <rect x="24" y="130" width="70" height="54" rx="8" fill="#e8f6ff" stroke="{OUTLINE}" stroke-width="4"/>
  <path d="M52 142 h14 l6 10 l-4 4 l2 22 h-22 l2 -22 l-4 -4 Z" fill="#a66bff" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>
  <circle cx="59" cy="138" r="5" fill="#ffd9bf" stroke="{OUTLINE}" stroke-width="2"/>
  {door(142, 192, 44, 60, "#ffd43b")}
  {sign(100, 80, 150, 32, "BOUTIQUE", size=21)}
  {star(170, 30, 12, fill="#ffd43b", stroke=OUTLINE, stroke_width=3)}""")


def guitar_diy():
    w, h = 200, 250
    guitar = (f'<g transform="translate(154 60) rotate(20)">'
              f'<rect x="-6" y="-52" width="12" height="62" rx="4" fill="#b5651d" stroke="{OUTLINE}" stroke-width="3"/>'
              f'<rect x="-9" y="-64" width="18" height="16" rx="4" fill="#3b1d2e"/>'
              f'<path d="M0 4 C26 4 30 26 18 38 C32 50 26 78 0 78 C-26 78 -32 50 -18 38 C-30 26 -26 4 0 4 Z" '
              f'fill="#ff8a1a" stroke="{OUTLINE}" stroke-width="4"/>'
              f'<circle cx="0" cy="42" r="8" fill="{OUTLINE}"/></g>')
    return svg(w, h, f"""{ground_shadow(w, h)}
  <rect x="12" y="110" width="176" height="132" rx="12" fill="#ffcf8a" stroke="{OUTLINE}" stroke-width="5"/>
  <path d="M16 118 h168" stroke="#e0a050" stroke-width="4"/>
  <path d="M16 150 h168 M16 182 h168 M16 214 h168" stroke="#e6b266" stroke-width="3"/>
  <path d="M2 118 L100 48 L198 118 Z" fill="#c0392b" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>
  {guitar}
  {window(26, 168, 50, 40)}
  {door(130, 242, 50, 64, "#4aa3ff")}
  {sign(92, 138, 150, 44, ["GUITAR", "WORKSHOP"], color="#c0392b", size=18)}""")


def beauty_center():
    w, h = 200, 200
    lipstick = (f'<g transform="translate(162 40)"><rect x="-12" y="8" width="24" height="34" rx="4" fill="#ffd43b" '
                f'stroke="{OUTLINE}" stroke-width="3"/><path d="M-9 8 V-12 L9 -22 V8 Z" fill="#ff2e88" '
                f'stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/></g>')
    return svg(w, h, f"""{ground_shadow(w, h)}
  <rect x="12" y="70" width="176" height="122" rx="16" fill="#d9b8ff" stroke="{OUTLINE}" stroke-width="5"/>
  <path d="M8 78 Q8 30 60 30 H140 Q192 30 192 78 Z" fill="#a66bff" stroke="{OUTLINE}" stroke-width="5"/>
  {lipstick}
  <circle cx="48" cy="46" r="14" fill="#ffe9f4" stroke="{OUTLINE}" stroke-width="4"/>
  <circle cx="48" cy="46" r="7" fill="#ff8fc0"/>
  {awning(20, 110, 160, 16, "#ff8fc0", "#ffffff", 8)}
  {window(24, 136, 56, 46, "#ffe9f4")}
  <path d="M38 158 q14 -16 28 0 q-14 14 -28 0 Z" fill="#ff2e88" stroke="{OUTLINE}" stroke-width="2"/>
  {door(140, 192, 46, 62, "#ff2e88")}
  {sign(100, 92, 150, 32, "BEAUTY", color="#a66bff", size=24)}""")


def show_center():
    w, h = 200, 280
    bulbs = "".join(f'<circle cx="{30 + i * 20}" cy="126" r="6" fill="#fff6b0" stroke="#c98a00" stroke-width="2"/>'
                    for i in range(8))
    return svg(w, h, f"""{ground_shadow(w, h, 96)}
  <rect x="8" y="118" width="184" height="154" rx="16" fill="#4aa3ff" stroke="{OUTLINE}" stroke-width="5"/>
  <path d="M18 124 Q100 8 182 124 Z" fill="#2e6fd8" stroke="{OUTLINE}" stroke-width="5"/>
  <path d="M58 96 Q100 40 142 96" fill="none" stroke="#7cc8ff" stroke-width="6" stroke-linecap="round"/>
  {star(100, 40, 26, fill="#ffd43b", stroke=OUTLINE, stroke_width=4)}
  {bulbs}
  {sign(100, 164, 164, 58, ["SHOW", "CENTRE"], fill="#ffd43b", color="#2e6fd8", size=24)}
  <rect x="20" y="200" width="34" height="62" rx="8" fill="#bfe9ff" stroke="{OUTLINE}" stroke-width="4"/>
  <rect x="146" y="200" width="34" height="62" rx="8" fill="#bfe9ff" stroke="{OUTLINE}" stroke-width="4"/>
  <path d="M62 272 V222 Q100 196 138 222 V272 Z" fill="#ff2e88" stroke="{OUTLINE}" stroke-width="4"/>
  <path d="M100 206 V272" stroke="{OUTLINE}" stroke-width="3"/>
  <path d="M62 222 q19 20 38 -16 q19 36 38 16" fill="none" stroke="#ffd43b" stroke-width="4"/>""")


def shopping_mall():
    w, h = 200, 200
    panes = "".join(window(22 + c * 40, 98 + r * 38, 32, 30) for r in range(2) for c in range(4) if not (r == 1 and c in (1, 2)))
    bag = (f'<g transform="translate(100 36)"><path d="M-14 -10 Q0 -30 14 -10" fill="none" stroke="{OUTLINE}" stroke-width="4"/>'
           f'<rect x="-20" y="-10" width="40" height="34" rx="6" fill="#ff2e88" stroke="{OUTLINE}" stroke-width="4"/>'
           f'{star(0, 7, 9, fill="#ffd43b", stroke=OUTLINE, stroke_width=2)}</g>')
    return svg(w, h, f"""{ground_shadow(w, h)}
  <rect x="8" y="62" width="184" height="130" rx="14" fill="#5fe0b7" stroke="{OUTLINE}" stroke-width="5"/>
  <rect x="2" y="54" width="196" height="20" rx="8" fill="#2fbf5b" stroke="{OUTLINE}" stroke-width="4"/>
  {bag}
  {panes}
  <rect x="66" y="140" width="68" height="52" rx="6" fill="#bfe9ff" stroke="{OUTLINE}" stroke-width="4"/>
  <path d="M100 140 V192" stroke="{OUTLINE}" stroke-width="3"/>
  {sign(100, 80, 96, 30, "MALL", color="#2fbf5b", size=24)}
  {star(176, 34, 11, fill="#ffffff", stroke=OUTLINE, stroke_width=3)}""")


def hair_design():
    w, h = 180, 200
    pole = (f'<g transform="translate(18 104)"><rect x="-9" y="0" width="18" height="70" rx="9" fill="#ffffff" '
            f'stroke="{OUTLINE}" stroke-width="3"/>'
            f'<path d="M-8 10 L8 0 M-8 26 L8 16 M-8 42 L8 32 M-8 58 L8 48" stroke="#ff2e88" stroke-width="5"/>'
            f'<circle cx="0" cy="-4" r="7" fill="#4aa3ff" stroke="{OUTLINE}" stroke-width="3"/></g>')
    scissors = (f'<g transform="translate(122 40) rotate(-30)"><circle cx="-10" cy="16" r="8" fill="none" stroke="{OUTLINE}" '
                f'stroke-width="4"/><circle cx="10" cy="16" r="8" fill="none" stroke="{OUTLINE}" stroke-width="4"/>'
                f'<path d="M-6 9 L8 -24 M6 9 L-8 -24" stroke="#c0c8d8" stroke-width="6" stroke-linecap="round"/>'
                f'<path d="M-6 9 L8 -24 M6 9 L-8 -24" stroke="{OUTLINE}" stroke-width="1.5"/></g>')
    return svg(w, h, f"""{ground_shadow(w, h)}
  <rect x="30" y="70" width="140" height="122" rx="14" fill="#ffe27a" stroke="{OUTLINE}" stroke-width="5"/>
  <path d="M24 78 Q24 26 100 26 Q176 26 176 78 Z" fill="#ff8a1a" stroke="{OUTLINE}" stroke-width="5"/>
  {scissors}
  {pole}
  {awning(36, 112, 128, 16, "#4aa3ff", "#ffffff", 8)}
  {window(42, 138, 48, 42)}
  {door(134, 192, 42, 60, "#a66bff")}
  {sign(100, 94, 124, 32, "HAIR SALON", color="#ff8a1a", size=17)}""")


def glory_tower():
    w, h = 200, 280
    trophy = (f'<g transform="translate(100 36)"><path d="M-22 -22 H22 V-6 Q22 16 0 18 Q-22 16 -22 -6 Z" fill="#ffd43b" '
              f'stroke="{OUTLINE}" stroke-width="4"/><path d="M-22 -16 q-16 0 -12 12 q4 8 12 6 M22 -16 q16 0 12 12 '
              f'q-4 8 -12 6" fill="none" stroke="{OUTLINE}" stroke-width="4"/>'
              f'<rect x="-6" y="16" width="12" height="10" fill="#f5a623" stroke="{OUTLINE}" stroke-width="3"/>'
              f'<rect x="-16" y="24" width="32" height="10" rx="3" fill="#f5a623" stroke="{OUTLINE}" stroke-width="3"/>'
              f'{star(0, -4, 8, fill="#ffffff", stroke=OUTLINE, stroke_width=2)}</g>')
    floors = "".join(window(74 + c * 30, 114 + r * 34, 22, 24, "#fff6b0") for r in range(3) for c in range(2))
    return svg(w, h, f"""{ground_shadow(w, h, 80)}
  <path d="M30 272 L52 92 H148 L170 272 Z" fill="#ffc94a" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>
  <path d="M44 92 H156 L150 76 H50 Z" fill="#f5a623" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>
  {trophy}
  {floors}
  <path d="M62 110 L50 260" stroke="#ffffff" stroke-opacity="0.6" stroke-width="6" stroke-linecap="round"/>
  {sign(100, 226, 120, 48, ["GLORY", "TOWER"], fill="#a66bff", color="#ffffff", size=20)}
  {door(100, 272, 40, 20, "#c0392b")}""")


def stage_design():
    w, h = 180, 180
    lamp = (f'<g transform="translate(32 40) rotate(-20)"><rect x="-12" y="-10" width="24" height="26" rx="6" fill="#6c7a96" '
            f'stroke="{OUTLINE}" stroke-width="3"/><circle cx="0" cy="16" r="7" fill="#fff6b0" stroke="{OUTLINE}" stroke-width="2"/></g>'
            f'<g transform="translate(148 40) rotate(20)"><rect x="-12" y="-10" width="24" height="26" rx="6" fill="#6c7a96" '
            f'stroke="{OUTLINE}" stroke-width="3"/><circle cx="0" cy="16" r="7" fill="#fff6b0" stroke="{OUTLINE}" stroke-width="2"/></g>')
    return svg(w, h, f"""{ground_shadow(w, h)}
  <rect x="10" y="62" width="160" height="110" rx="12" fill="#ff6b6b" stroke="{OUTLINE}" stroke-width="5"/>
  <path d="M4 70 Q90 20 176 70 Z" fill="#c0392b" stroke="{OUTLINE}" stroke-width="5"/>
  {lamp}
  <rect x="24" y="112" width="132" height="60" rx="6" fill="#3b1d2e" stroke="{OUTLINE}" stroke-width="4"/>
  <path d="M24 112 q22 40 0 60 Z M156 112 q-22 40 0 60 Z" fill="#a66bff" stroke="{OUTLINE}" stroke-width="3"/>
  {star(90, 142, 16, fill="#ffd43b", stroke=OUTLINE, stroke_width=3)}
  <rect x="20" y="164" width="140" height="10" rx="4" fill="#ffcf8a" stroke="{OUTLINE}" stroke-width="3"/>
  {sign(90, 88, 140, 40, ["STAGE", "STUDIO"], fill="#ffffff", color="#c0392b", size=17)}""")


BUILDINGS = {
    "dress_boutique": dress_boutique, "guitar_diy": guitar_diy, "beauty_center": beauty_center,
    "show_center": show_center, "shopping_mall": shopping_mall, "hair_design": hair_design,
    "glory_tower": glory_tower, "stage_design": stage_design,
}


# ---------------------------------------------------------------- the town's life

def cloud(w=150, h=70):
    return svg(w, h, f"""
  <path d="M24 62 Q2 62 4 44 Q6 28 26 30 Q30 8 56 10 Q76 0 92 16 Q118 6 130 30 Q148 32 146 48 Q144 62 126 62 Z"
        fill="#ffffff" stroke="#9cc9ef" stroke-width="4" stroke-linejoin="round"/>
  <path d="M30 40 Q40 26 56 26" fill="none" stroke="#e3f2ff" stroke-width="6" stroke-linecap="round"/>""")


def balloon():
    return svg(60, 96, f"""
  <path d="M30 64 Q26 80 32 94" fill="none" stroke="{OUTLINE}" stroke-width="2"/>
  <ellipse cx="30" cy="32" rx="26" ry="30" fill="#ff2e88" stroke="{OUTLINE}" stroke-width="4"/>
  <path d="M26 62 h8 l-4 6 Z" fill="#ff2e88" stroke="{OUTLINE}" stroke-width="2"/>
  <ellipse cx="20" cy="22" rx="7" ry="10" fill="#ffffff" fill-opacity="0.6"/>""")


def flag():
    return svg(60, 50, f"""
  <rect x="2" y="2" width="4" height="46" fill="{OUTLINE}"/>
  <path d="M6 4 Q30 -2 54 8 Q40 16 54 26 Q30 20 6 26 Z" fill="#ff2e88" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>
  {star(26, 15, 6, fill="#ffd43b", stroke=OUTLINE, stroke_width=1.5)}""")


def bulb_glow():
    """The show centre's lit marquee: a halo over each of its eight bulbs (blinks in "map")."""
    halos = "".join(f'<circle cx="{20 + i * 20}" cy="16" r="10" fill="#fff36b" fill-opacity="0.85"/>'
                    f'<circle cx="{20 + i * 20}" cy="16" r="4" fill="#ffffff"/>' for i in range(8))
    return svg(180, 32, halos)


def sparkle():
    return svg(30, 30, f'<polygon points="{star_points(15, 15, 14, 4, 4, -90)}" fill="#fffbe0" stroke="#f5a623" stroke-width="2"/>')


# ---------------------------------------------------------------- the backdrop

def tree(x, y, r=22, color="#37b34a"):
    return (f'<rect x="{x - 5}" y="{y}" width="10" height="{r}" rx="3" fill="#8d5a2b" stroke="{OUTLINE}" stroke-width="3"/>'
            f'<circle cx="{x}" cy="{y - r * 0.3}" r="{r}" fill="{color}" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<circle cx="{x - r * 0.35}" cy="{y - r * 0.65}" r="{r * 0.3}" fill="#ffffff" fill-opacity="0.3"/>')


def flowers(x, y, c="#ff4f9a"):
    return "".join(f'<circle cx="{x + dx}" cy="{y + dy}" r="5" fill="{c}" stroke="{OUTLINE}" stroke-width="1.5"/>'
                   f'<circle cx="{x + dx}" cy="{y + dy}" r="2" fill="#ffd43b"/>' for dx, dy in ((0, 0), (12, 4), (6, -8)))


def background():
    """The town's ground (640 x 960, opaque): sky and hills at the top (the HUD's top bar and the
    fans counter lie over it), lawns, a winding road from the foot of the screen to the glory
    tower with a branch to every building, trees and flowers in the gaps the buildings leave."""
    road = "#ffe3a8"
    # The road network in picture coordinates (y down).
    paths = [
        f"M{sx(5)} 980 C{sx(-10)} {sy(-330)} {sx(10)} {sy(-230)} {sx(8)} {sy(-200)}",  # the avenue, bottom to plaza
        f"M{sx(10)} {sy(-200)} C{sx(20)} {sy(40)} {sx(5)} {sy(80)} {sx(15)} {sy(110)}",  # up to the tower
        f"M-20 {sy(-255)} C{sx(-200)} {sy(-235)} {sx(-100)} {sy(-215)} {sx(8)} {sy(-210)}",  # west street
        f"M{sx(8)} {sy(-210)} C{sx(140)} {sy(-205)} {sx(260)} {sy(-200)} 660 {sy(-205)}",  # east street
        f"M-20 {sy(-5)} C{sx(-220)} {sy(-10)} {sx(-120)} {sy(5)} {sx(12)} {sy(100)}",  # to the hair salon
        f"M{sx(14)} {sy(100)} C{sx(120)} {sy(10)} {sx(200)} {sy(15)} 660 {sy(10)}",  # to the stage studio
    ]
    roads = "".join(f'<path d="{d}" fill="none" stroke="{OUTLINE}" stroke-width="58" stroke-linecap="round"/>' for d in paths)
    roads += "".join(f'<path d="{d}" fill="none" stroke="{road}" stroke-width="48" stroke-linecap="round"/>' for d in paths)
    roads += "".join(f'<path d="{d}" fill="none" stroke="#ffffff" stroke-width="4" stroke-dasharray="16 18" '
                     f'stroke-opacity="0.8"/>' for d in paths)
    plaza = (f'<ellipse cx="{sx(10)}" cy="{sy(-205)}" rx="96" ry="44" fill="{road}" stroke="{OUTLINE}" stroke-width="5"/>'
             f'<ellipse cx="{sx(10)}" cy="{sy(-205)}" rx="70" ry="28" fill="none" stroke="#ffcf7a" stroke-width="6"/>')
    # Lawn plots under the buildings, lighter than the grass around them.
    plots = "".join(
        f'<rect x="{sx(x) - 6}" y="{sy(y + h * 0.45)}" width="{w + 12}" height="{h * 0.45 + 10}" rx="26" '
        f'fill="#9be37c" stroke="#5fae4a" stroke-width="4"/>' for x, y, w, h in AREAS.values())
    trees = "".join(tree(x, y, r, c) for x, y, r, c in [
        (28, 330, 22, "#37b34a"), (604, 330, 24, "#2fa84f"), (600, 640, 20, "#37b34a"),
        (32, 930, 20, "#2fa84f"), (612, 930, 22, "#37b34a"), (300, 955, 16, "#2fa84f"),
        (236, 240, 18, "#37b34a"), (420, 250, 18, "#2fa84f"), (118, 258, 16, "#37b34a"),
        (570, 245, 18, "#2fa84f"), (470, 955, 16, "#37b34a")])
    bloom = "".join(flowers(x, y, c) for x, y, c in [
        (80, 940, "#ff4f9a"), (560, 940, "#a66bff"), (20, 520, "#ffd43b"), (610, 500, "#ff4f9a"),
        (215, 480, "#a66bff"), (430, 470, "#ffd43b"), (330, 730, "#ff4f9a"), (150, 300, "#ffd43b")])
    hills = (f'<path d="M-20 190 Q90 90 220 170 Q330 80 460 160 Q560 100 660 170 V260 H-20 Z" fill="#7fd46b" '
             f'stroke="#4c9e3d" stroke-width="5"/>'
             f'<path d="M-20 230 Q120 170 300 220 Q470 160 660 220 V300 H-20 Z" fill="#93e07a"/>')
    notes = "".join(f'<text x="{x}" y="{y}" font-family="DejaVu Sans" font-size="30" fill="#ffffff" '
                    f'fill-opacity="0.7">&#9835;</text>' for x, y in ((250, 60), (340, 110), (120, 120)))
    return svg(W, H, f"""
  <defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#6cc6ff"/>
    <stop offset="1" stop-color="#c9ecff"/></linearGradient>
    <pattern id="grass" width="40" height="40" patternUnits="userSpaceOnUse"><rect width="40" height="40" fill="#86d86c"/>
    <path d="M8 20 l3 -7 l3 7 M28 36 l3 -7 l3 7" fill="none" stroke="#6cc456" stroke-width="2"/></pattern></defs>
  <rect width="{W}" height="{H}" fill="url(#grass)"/>
  <rect width="{W}" height="230" fill="url(#sky)"/>
  {notes}{hills}
  {plots}{roads}{plaza}{trees}{bloom}""")


# ---------------------------------------------------------------- the export

def bounce(bone, frames=12):
    """A building's tap: squash, stretch and settle on its foot, then hold."""
    return [{"frame": 0}, {"frame": 3, "scaleX": 1.1, "scaleY": 0.9, "easing": "quadOut"},
            {"frame": 7, "scaleX": 0.94, "scaleY": 1.1, "easing": "sineInOut"},
            {"frame": 10, "scaleX": 1.03, "scaleY": 0.97}, {"frame": frames}]


def idle_tracks():
    return {
        "cloud_1": [{"frame": 0}, {"frame": 48, "x": 60, "easing": "sineInOut"}, {"frame": 96}],
        "cloud_2": [{"frame": 0}, {"frame": 48, "x": -50, "easing": "sineInOut"}, {"frame": 96}],
        "balloon": [{"frame": 0}, {"frame": 24, "y": 14, "rotation": 6, "easing": "sineInOut"},
                    {"frame": 72, "y": -10, "rotation": -6, "easing": "sineInOut"}, {"frame": 96}],
        "flag": [{"frame": 0}, {"frame": 12, "scaleX": 0.85, "easing": "sineInOut"}, {"frame": 24},
                 {"frame": 36, "scaleX": 0.85, "easing": "sineInOut"}, {"frame": 48},
                 {"frame": 60, "scaleX": 0.85, "easing": "sineInOut"}, {"frame": 72},
                 {"frame": 84, "scaleX": 0.85, "easing": "sineInOut"}, {"frame": 96}],
        "show_center": [{"frame": 0}, {"frame": 12, "scaleY": 1.02, "easing": "sineInOut"}, {"frame": 24},
                        {"frame": 60}, {"frame": 72, "scaleY": 1.02, "easing": "sineInOut"}, {"frame": 84}],
        # The marquee blinks: held keys, on and dimmed in turn every half second.
        "bulbs": [{"frame": f, "tween": False, **({} if f % 24 == 0 else {"opacity": 40})} for f in range(0, 97, 12)],
        "sparkle_1": [{"frame": 0, "scaleX": 0.3, "scaleY": 0.3}, {"frame": 12, "easing": "sineInOut"},
                      {"frame": 24, "scaleX": 0.3, "scaleY": 0.3, "opacity": 60}, {"frame": 96, "scaleX": 0.3, "scaleY": 0.3, "opacity": 60}],
        "sparkle_2": [{"frame": 0, "scaleX": 0.3, "scaleY": 0.3, "opacity": 60}, {"frame": 48, "scaleX": 0.3, "scaleY": 0.3, "opacity": 60},
                      {"frame": 60, "easing": "sineInOut"}, {"frame": 72, "scaleX": 0.3, "scaleY": 0.3, "opacity": 60},
                      {"frame": 96, "scaleX": 0.3, "scaleY": 0.3, "opacity": 60}],
    }


def export():
    bones = [{"name": "bg", "x": 0, "y": 0, "z": 0, "displays": [{"image": "ui/bg/map_bg.jpg"}]}]
    # Lower buildings are nearer the viewer: drawn over the ones above them.
    order = sorted(AREAS, key=lambda n: -AREAS[n][1])
    for z, name in enumerate(order, start=10):
        x, y, w, h = AREAS[name]
        bones.append({"name": name, "x": x + w / 2, "y": y, "z": z,
                      "displays": [{"image": f"{name}.png", "x": 0, "y": h / 2}]})
    for bone, (parent, x, y) in MARKS.items():
        bones.append({"name": bone, "parent": parent, "x": x, "y": y, "z": 40, "display": -1})
    for bone, name in (("makeupmask", "beauty_center"), ("dressmask", "dress_boutique")):
        cx, cy = centre(name)
        bones.append({"name": bone, "x": cx, "y": cy, "z": 1, "display": -1})
    bones += [
        {"name": "cloud_1", "x": -200, "y": 400, "z": 2, "displays": [{"image": "cloud.png"}]},
        {"name": "cloud_2", "x": 210, "y": 330, "z": 2, "scaleX": 0.75, "scaleY": 0.75, "displays": [{"image": "cloud.png"}]},
        {"name": "balloon", "x": 250, "y": 290, "z": 60, "displays": [{"image": "balloon.png"}]},
        {"name": "flag", "parent": "glory_tower", "x": 14, "y": 292, "z": 41, "displays": [{"image": "flag.png", "x": 14, "y": -10}]},
        {"name": "bulbs", "parent": "show_center", "x": 0, "y": 154, "z": 42, "displays": [{"image": "bulbs.png"}]},
        {"name": "sparkle_1", "parent": "show_center", "x": -70, "y": 240, "z": 42, "displays": [{"image": "sparkle.png"}]},
        {"name": "sparkle_2", "parent": "glory_tower", "x": 56, "y": 262, "z": 42, "displays": [{"image": "sparkle.png"}]},
    ]
    movements = [{"name": "map", "duration": 96, "durationTo": 4, "loop": True, "bones": idle_tracks()}]
    for name in AREAS:
        movements.append({"name": name, "duration": 12, "durationTo": 2, "loop": False, "bones": {name: bounce(name)}})
    return {"frameRate": 24, "armatures": [{"name": "map", "bones": bones, "movements": movements}]}


def check_marks():
    """Every tick and hint point lies on its building's picture."""
    for bone, (parent, x, y) in MARKS.items():
        _, _, w, h = AREAS[parent]
        if abs(x) > w / 2 or not 0 <= y <= h:
            sys.exit(f"{bone} ({x}, {y}) is off the {parent} picture ({w} x {h})")


if __name__ == "__main__":
    check_marks()
    out = sys.argv[1]
    pictures = {f"{name}.png": draw() for name, draw in BUILDINGS.items()}
    pictures.update({"cloud.png": cloud(), "balloon.png": balloon(), "flag.png": flag(), "sparkle.png": sparkle(),
                     "bulbs.png": bulb_glow()})
    write_all(out, pictures)
    with open(os.path.join(out, "map.ExportJson"), "w", encoding="utf-8") as f:
        json.dump(export(), f, indent=1)
    print("map.ExportJson")
