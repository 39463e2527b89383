"""The live concert's band and data, in one place so that the band skeleton
(RigResources/livespine/skeleton.gen.py), the instrument pictures (ui/live/live.gen.py), the
concert's layouts and pictures (res/live_layouts.gen.py), the song and the music table agree.

Band coordinates: points, y up, the origin at the screen centre (the scene puts the band
skeleton there). The main performer (the dress model at 0.5) stands at (0, -200) in front; the
bassist on the left, the drummer on a riser behind and the keyboard player on the right stand
inside the scene's tap areas (AREAS). Each slot has one box (centre, size[, rotation]); every
picture of a slot is drawn at exactly the box's size, so an instrument picture swapped onto a
slot fills the attachment it replaces.

Instrument pictures: number 1 is the plain school instrument (nothing chosen in the stage
studio), 2 to 7 the six studio items in the studio's order, each in its own colour.
"""
import math

from assets_svg import OUTLINE, star, svg, text

LINE = f'stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round"'
THIN = f'stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round" stroke-linecap="round"'
PICTURES = 7  # per instrument: 1 = not chosen, 2..7 = the studio's six items

# Instrument colours: (main, dark, light) per picture number. 1 is the school's silver-and-cream
# instrument; 2..7 follow the stage studio's items 1..6 (tools/stage_art.py's item colours: red,
# blue, green, purple, amber, pink), so the chosen item comes on stage in its own colour.
COLOURS = {
    1: ("#e9e4da", "#9a948a", "#ffffff"),
    2: ("#ff4b5c", "#b81f30", "#ffc2c8"),
    3: ("#3fa9ff", "#1b6fc4", "#b8e0ff"),
    4: ("#3ddc84", "#14935f", "#b8f5d4"),
    5: ("#b06bff", "#6a2bc4", "#e2cfff"),
    6: ("#ffb020", "#c27a00", "#ffe2a8"),
    7: ("#ff6fc8", "#c22685", "#ffd0ee"),
}

# The scene's tap areas: name, lower-left corner, size (band coordinates) and the animation a tap
# plays on the band ("main_role" plays the performer's own).
AREAS = [
    ("npc_left", (-220, 0), (100, 300), "1"),
    ("npc_middle", (-90, 180), (220, 150), "3"),
    ("npc_right", (150, 0), (100, 300), "2"),
    ("main_role", (-100, -200), (220, 350), "live2"),
]

# The bassist stands on the left and the keyboard player on the right, as the studio places bass
# and piano.
BASS_X, DRUM_X, KEYS_X = -168, 55, 200

# Bones: name, parent, position in band coordinates (the setup pose turns nothing).
BONES = [
    ("root", None, 0, 0),
    ("keys", "root", KEYS_X, 20),
    ("keys_body", "keys", KEYS_X, 100),
    ("keys_head", "keys_body", KEYS_X, 215),
    ("keys_arm_l", "keys_body", KEYS_X - 34, 200),
    ("keys_arm_r", "keys_body", KEYS_X + 34, 200),
    ("piano", "root", KEYS_X, 80),
    ("drummer", "root", DRUM_X, 200),
    ("drummer_body", "drummer", DRUM_X, 225),
    ("drummer_head", "drummer_body", DRUM_X, 290),
    ("drummer_arm_l", "drummer_body", DRUM_X - 32, 280),
    ("drummer_arm_r", "drummer_body", DRUM_X + 32, 280),
    ("drum", "root", DRUM_X, 120),
    ("bassist", "root", BASS_X, 10),
    ("bassist_body", "bassist", BASS_X, 110),
    ("bassist_head", "bassist_body", BASS_X, 215),
    ("bassist_arm_l", "bassist_body", BASS_X - 34, 200),
    ("bassist_arm_r", "bassist_body", BASS_X + 34, 200),
    ("bass", "bassist_body", BASS_X - 10, 120),
]

# The bass neck leans 26 degrees to the right of upright, from the body's top.
NECK_TURN = -26
NECK_BASE = (BASS_X + 6, 138)
NECK_LEN = 176


def _neck_centre():
    a = math.radians(-NECK_TURN)
    return (round(NECK_BASE[0] + math.sin(a) * NECK_LEN / 2, 1), round(NECK_BASE[1] + math.cos(a) * NECK_LEN / 2, 1))


# Slots in drawing order: name, bone, (centre x, centre y, width, height[, rotation]).
SLOTS = [
    # the drummer sits behind the kit on the riser
    ("drummer_body", "drummer_body", (DRUM_X, 262, 110, 90)),
    ("drummer_head", "drummer_head", (DRUM_X, 327, 128, 132)),
    ("drum_1", "drum", (DRUM_X, 215, 320, 190)),
    ("drummer_arm_l", "drummer_arm_l", (DRUM_X - 58, 262, 90, 80)),
    ("drummer_arm_r", "drummer_arm_r", (DRUM_X + 58, 262, 90, 80)),
    # the keyboard player stands behind the keyboard
    ("keys_legs", "keys", (KEYS_X, 60, 80, 90)),
    ("piano_1_2", "piano", (KEYS_X, 50, 170, 100)),
    ("keys_body", "keys_body", (KEYS_X, 160, 96, 120)),
    ("keys_head", "keys_head", (KEYS_X, 262, 136, 130)),
    ("piano_1_3", "piano", (KEYS_X, 154, 112, 48)),
    ("piano_1_1", "piano", (KEYS_X, 115, 216, 72)),
    ("keys_arm_l", "keys_arm_l", (KEYS_X - 32, 165, 60, 90)),
    ("keys_arm_r", "keys_arm_r", (KEYS_X + 32, 165, 60, 90)),
    # the bassist
    ("bassist_legs", "bassist", (BASS_X, 60, 84, 110)),
    ("bassist_body", "bassist_body", (BASS_X, 165, 100, 120)),
    ("bassist_head", "bassist_head", (BASS_X, 265, 136, 130)),
    ("bass_1_3", "bassist_body", (BASS_X, 160, 100, 120)),
    ("bass_1_2", "bass", _neck_centre() + (44, NECK_LEN, NECK_TURN)),
    ("bass_1_1", "bass", (BASS_X - 14, 112, 120, 104)),
    ("bassist_arm_l", "bassist_arm_l", (BASS_X - 30, 162, 60, 90)),
    ("bassist_arm_r", "bassist_arm_r", (BASS_X + 40, 190, 80, 80)),
]
SLOT = {s[0]: s for s in SLOTS}
INSTRUMENT_SLOTS = {"drum": ["drum_1"], "piano": ["piano_1_1", "piano_1_2", "piano_1_3"],
                    "bass": ["bass_1_1", "bass_1_2", "bass_1_3"]}
# The performer's microphone: the dress model's slot "microphone_1" (100 x 330).
MICROPHONE_BOX = (100, 330)


def box(slot):
    return SLOT[slot][2]


def worn(slot, body):
    """The picture of a slot's box (unturned), drawn in band coordinates (y up)."""
    cx, cy, w, h = box(slot)[:4]
    return svg(w, h, f'<g transform="translate({w / 2 - cx} {h / 2 + cy}) scale(1 -1)">{body}</g>')


# ---- the kids ---------------------------------------------------------------------------------

KIDS = {
    # skin, skin shadow, hair, shirt, shirt dark, trousers
    "keys": ("#ffd8b8", "#eab08c", "#8a4dff", "#ffd43b", "#d9a400", "#3a5fc8"),
    "drummer": ("#c98a5a", "#a86a3e", "#ff7a3d", "#35d6a0", "#14935f", "#1b2150"),
    "bassist": ("#8a5a3a", "#6a3e22", "#1b2150", "#ff3b4f", "#a01628", "#4a7dff"),
}


def limb(x1, y1, x2, y2, width, fill):
    return (f'<path d="M{x1} {y1} L{x2} {y2}" stroke="{OUTLINE}" stroke-width="{width + 10}" stroke-linecap="round"/>'
            f'<path d="M{x1} {y1} L{x2} {y2}" stroke="{fill}" stroke-width="{width}" stroke-linecap="round"/>')


def legs(kid, cx, top, bottom):
    skin, _, _, _, _, trousers = KIDS[kid]
    out = ""
    for sx in (-1, 1):
        out += limb(cx + sx * 16, top, cx + sx * 20, bottom + 14, 26, trousers)
        out += f'<path d="M{cx + sx * 6} {bottom + 10} Q{cx + sx * 20} {bottom + 26} {cx + sx * 40} {bottom + 8} L{cx + sx * 40} {bottom} L{cx + sx * 4} {bottom} Z" fill="#ffffff" {LINE}/>'
    return out


def torso(kid, cx, bottom, top, badge=""):
    _, _, _, shirt, dark, _ = KIDS[kid]
    return (f'<path d="M{cx - 40} {top - 4} Q{cx - 48} {(top + bottom) / 2} {cx - 36} {bottom} L{cx + 36} {bottom} '
            f'Q{cx + 48} {(top + bottom) / 2} {cx + 40} {top - 4} Q{cx} {top + 14} {cx - 40} {top - 4} Z" fill="{shirt}" {LINE}/>'
            f'<path d="M{cx - 14} {top + 2} L{cx} {top - 14} L{cx + 14} {top + 2}" fill="#ffffff" {THIN}/>'
            f'<path d="M{cx - 34} {bottom + 14} H{cx + 34}" stroke="{dark}" stroke-width="6"/>' + badge)


def face(kid, cx, cy, r=44):
    """Round face with big eyes, cheeks and a grin (y up)."""
    skin, shadow, _, _, _, _ = KIDS[kid]
    eyes = ""
    for sx in (-1, 1):
        ex = cx + sx * 16
        eyes += (f'<ellipse cx="{ex}" cy="{cy + 4}" rx="9" ry="11" fill="#ffffff" {THIN}/>'
                 f'<circle cx="{ex + 1}" cy="{cy + 2}" r="6" fill="#2a1a3a"/><circle cx="{ex + 3}" cy="{cy + 5}" r="2.4" fill="#ffffff"/>'
                 f'<ellipse cx="{cx + sx * 28}" cy="{cy - 12}" rx="8" ry="5" fill="#ff7aa8" fill-opacity="0.6"/>')
    return (f'<circle cx="{cx - r + 2}" cy="{cy}" r="10" fill="{skin}" {LINE}/><circle cx="{cx + r - 2}" cy="{cy}" r="10" fill="{skin}" {LINE}/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{skin}" {LINE}/>' + eyes +
            f'<path d="M{cx - 12} {cy - 16} Q{cx} {cy - 30} {cx + 12} {cy - 16} Z" fill="#c2264a" {THIN}/>'
            f'<path d="M{cx - 4} {cy - 4} q4 -4 8 0" fill="none" stroke="{shadow}" stroke-width="3" stroke-linecap="round"/>')


def keys_head():
    cx, cy = KEYS_X, 258
    _, _, hair, _, _, _ = KIDS["keys"]
    back = (f'<circle cx="{cx - 50}" cy="{cy + 28}" r="20" fill="{hair}" {LINE}/><circle cx="{cx + 50}" cy="{cy + 28}" r="20" fill="{hair}" {LINE}/>'
            f'<path d="M{cx - 46} {cy + 2} Q{cx - 50} {cy + 52} {cx} {cy + 54} Q{cx + 50} {cy + 52} {cx + 46} {cy + 2} Z" fill="{hair}" {LINE}/>')
    fringe = (f'<path d="M{cx - 44} {cy + 10} Q{cx - 36} {cy + 48} {cx} {cy + 50} Q{cx + 36} {cy + 48} {cx + 44} {cy + 10} '
              f'Q{cx + 20} {cy + 28} {cx + 6} {cy + 20} Q{cx - 14} {cy + 34} {cx - 44} {cy + 10} Z" fill="{hair}" {LINE}/>'
              f'<circle cx="{cx + 30}" cy="{cy + 40}" r="8" fill="#ff5fa8" {THIN}/>')
    return worn("keys_head", back + face("keys", cx, cy) + fringe)


def drummer_head():
    cx, cy = DRUM_X, 322
    _, _, hair, _, _, _ = KIDS["drummer"]
    spikes = " ".join(f"L{cx + dx} {cy + dy}" for dx, dy in ((-48, 14), (-52, 40), (-34, 34), (-30, 62), (-12, 44), (0, 70),
                                                              (12, 44), (30, 62), (34, 34), (52, 40), (48, 14)))
    hair_top = f'<path d="M{cx - 44} {cy + 4} {spikes} Q{cx} {cy + 26} {cx - 44} {cy + 4} Z" fill="{hair}" {LINE}/>'
    band = f'<path d="M{cx - 44} {cy + 18} Q{cx} {cy + 34} {cx + 44} {cy + 18}" fill="none" stroke="#ffffff" stroke-width="9" stroke-linecap="round"/>'
    return worn("drummer_head", face("drummer", cx, cy) + hair_top + band)


def bassist_head():
    cx, cy = BASS_X, 258
    _, _, hair, _, _, _ = KIDS["bassist"]
    curls = "".join(f'<circle cx="{cx + dx}" cy="{cy + dy}" r="{r}" fill="{hair}" {LINE}/>'
                    for dx, dy, r in ((-40, 20, 16), (-28, 40, 18), (-6, 50, 18), (18, 48, 18), (38, 34, 17), (44, 14, 14)))
    cap = (f'<path d="M{cx - 40} {cy + 24} Q{cx - 36} {cy + 62} {cx} {cy + 62} Q{cx + 36} {cy + 62} {cx + 40} {cy + 24} Z" fill="#35d6a0" {LINE}/>'
           f'<path d="M{cx + 10} {cy + 28} Q{cx + 50} {cy + 34} {cx + 66} {cy + 22} Q{cx + 40} {cy + 16} {cx + 10} {cy + 22} Z" fill="#14935f" {LINE}/>'
           + star(cx - 8, cy + 44, 10, fill="#ffd43b", stroke=OUTLINE, stroke_width=2.5))
    return worn("bassist_head", curls + face("bassist", cx, cy) + cap)


def sleeve_arm(kid, x1, y1, x2, y2, stick=None):
    skin, _, _, shirt, _, _ = KIDS[kid]
    out = limb(x1, y1, x2, y2, 20, skin)
    out += limb(x1, y1, x1 + (x2 - x1) * 0.35, y1 + (y2 - y1) * 0.35, 26, shirt)
    if stick:
        sx, sy = stick
        out += (f'<path d="M{x2} {y2} L{sx} {sy}" stroke="{OUTLINE}" stroke-width="10" stroke-linecap="round"/>'
                f'<path d="M{x2} {y2} L{sx} {sy}" stroke="#f0c878" stroke-width="5" stroke-linecap="round"/>')
    return out + f'<circle cx="{x2}" cy="{y2}" r="11" fill="{skin}" {LINE}/>'


def kid_pictures():
    k, d, b = KEYS_X, DRUM_X, BASS_X
    return {
        "keys_legs": worn("keys_legs", legs("keys", k, 104, 22)),
        "keys_body": worn("keys_body", torso("keys", k, 104, 214, f'<path d="M{k} 212 L{k - 7} 170 L{k} 150 L{k + 7} 170 Z" fill="#ff3b4f" {THIN}/>')),
        "keys_head": keys_head(),
        "keys_arm_l": worn("keys_arm_l", sleeve_arm("keys", k - 34, 200, k - 40, 134)),
        "keys_arm_r": worn("keys_arm_r", sleeve_arm("keys", k + 34, 200, k + 40, 134)),
        "drummer_body": worn("drummer_body", torso("drummer", d, 222, 298, star(d, 262, 14, fill="#ffffff", stroke=OUTLINE, stroke_width=2.5))),
        "drummer_head": drummer_head(),
        "drummer_arm_l": worn("drummer_arm_l", sleeve_arm("drummer", d - 32, 280, d - 70, 246, stick=(d - 96, 280))),
        "drummer_arm_r": worn("drummer_arm_r", sleeve_arm("drummer", d + 32, 280, d + 70, 246, stick=(d + 96, 280))),
        "bassist_legs": worn("bassist_legs", legs("bassist", b, 112, 12)),
        "bassist_body": worn("bassist_body", torso("bassist", b, 110, 220, f'<path d="M{b - 24} 130 H{b + 24} V150 H{b - 24} Z" fill="#a01628" {THIN}/>')),
        "bassist_head": bassist_head(),
        "bassist_arm_l": worn("bassist_arm_l", sleeve_arm("bassist", b - 34, 200, b - 24, 128)),
        "bassist_arm_r": worn("bassist_arm_r", sleeve_arm("bassist", b + 34, 200, b + 64, 178)),
    }


# ---- instruments: drawn in their own picture coordinates (y down) -------------------------------

def motif(n, x, y, r):
    """Picture n's own mark, the studio item's logo: a plain badge (school), then star, heart,
    lightning, flower, note and a smiling sun."""
    main, dark, light = COLOURS[n]
    if n == 1:
        return (f'<circle cx="{x}" cy="{y}" r="{r * 0.6:.1f}" fill="#ffffff" {THIN}/>'
                f'<circle cx="{x}" cy="{y}" r="{r * 0.25:.1f}" fill="{dark}"/>')
    if n == 2:
        return star(x, y, r, fill="#ffd43b", stroke=OUTLINE, stroke_width=3)
    if n == 3:
        return (f'<path d="M{x} {y + r * 0.8} C{x - r * 1.4} {y - r * 0.2} {x - r * 0.6} {y - r * 1.2} {x} {y - r * 0.4} '
                f'C{x + r * 0.6} {y - r * 1.2} {x + r * 1.4} {y - r * 0.2} {x} {y + r * 0.8} Z" fill="#ff4b8b" {THIN}/>')
    if n == 4:
        return (f'<path d="M{x + r * 0.2} {y - r} L{x - r * 0.5} {y + r * 0.1} H{x} L{x - r * 0.2} {y + r} '
                f'L{x + r * 0.5} {y - r * 0.1} H{x} Z" fill="#ffd43b" {THIN}/>')
    if n == 5:
        petals = "".join(f'<circle cx="{x + r * 0.55 * math.cos(a):.1f}" cy="{y + r * 0.55 * math.sin(a):.1f}" r="{r * 0.42:.1f}" '
                         f'fill="#ffb3e6" {THIN}/>' for a in [i * math.pi * 2 / 5 for i in range(5)])
        return petals + f'<circle cx="{x}" cy="{y}" r="{r * 0.35:.1f}" fill="#ffd43b" {THIN}/>'
    if n == 6:
        return (f'<ellipse cx="{x - r * 0.35:.1f}" cy="{y + r * 0.5:.1f}" rx="{r * 0.32:.1f}" ry="{r * 0.24:.1f}" fill="{OUTLINE}"/>'
                f'<path d="M{x - r * 0.05:.1f} {y + r * 0.5:.1f} V{y - r * 0.8:.1f} L{x + r * 0.7:.1f} {y - r * 0.5:.1f}" fill="none" '
                f'stroke="{OUTLINE}" stroke-width="{max(2, r * 0.17):.1f}" stroke-linecap="round"/>')
    return (f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffe14d" {THIN}/>'
            f'<circle cx="{x - r * 0.35:.1f}" cy="{y - r * 0.2:.1f}" r="{r * 0.13:.1f}" fill="{OUTLINE}"/>'
            f'<circle cx="{x + r * 0.35:.1f}" cy="{y - r * 0.2:.1f}" r="{r * 0.13:.1f}" fill="{OUTLINE}"/>'
            f'<path d="M{x - r * 0.5:.1f} {y + r * 0.2:.1f} Q{x} {y + r * 0.8:.1f} {x + r * 0.5:.1f} {y + r * 0.2:.1f}" fill="none" {THIN}/>')


def drum_kit(n):
    main, dark, light = COLOURS[n]
    w, h = box("drum_1")[2:4]
    cx = w / 2  # the bass drum's middle; the drummer's head rises above it
    chrome = "#c0c8d8"

    def stand(x, top, bottom):
        return (f'<path d="M{x} {top} V{bottom} M{x - 18} {bottom} L{x} {bottom - 20} L{x + 18} {bottom}" stroke="{OUTLINE}" stroke-width="9" stroke-linecap="round" fill="none"/>'
                f'<path d="M{x} {top} V{bottom} M{x - 18} {bottom} L{x} {bottom - 20} L{x + 18} {bottom}" stroke="{chrome}" stroke-width="4" stroke-linecap="round" fill="none"/>')

    def cymbal(x, y, rx):
        return (f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{rx * 0.22}" fill="#ffd43b" {THIN}/>'
                f'<ellipse cx="{x}" cy="{y - 1}" rx="{rx * 0.55}" ry="{rx * 0.1}" fill="none" stroke="#fff3b0" stroke-width="3"/>'
                f'<circle cx="{x}" cy="{y - 3}" r="4" fill="{chrome}" {THIN}/>')

    def shell(x, y, rx, depth):
        return (f'<path d="M{x - rx} {y} V{y + depth} A{rx} {rx * 0.32} 0 0 0 {x + rx} {y + depth} V{y} Z" fill="{main}" {LINE}/>'
                f'<path d="M{x - rx + 6} {y + depth * 0.5} H{x + rx - 6}" stroke="{light}" stroke-width="4" stroke-opacity="0.9"/>'
                f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{rx * 0.32}" fill="#fffaf0" {LINE}/>')

    body = stand(26, 60, 186) + cymbal(26, 60, 26)            # hi-hat
    body += stand(w - 22, 24, 186) + cymbal(w - 22, 24, 34)    # crash
    body += stand(62, 110, 186) + shell(62, 104, 34, 30)       # snare
    body += f'<path d="M{w - 56} 150 V186 M{w - 84} 150 V186" stroke="{OUTLINE}" stroke-width="6"/>' + shell(w - 70, 104, 38, 52)  # floor tom
    # bass drum, front head facing the audience
    body += (f'<circle cx="{cx}" cy="118" r="66" fill="{main}" {LINE}/>'
             f'<circle cx="{cx}" cy="118" r="54" fill="{light}" {THIN}/>' + motif(n, cx, 118, 30) +
             f'<path d="M{cx - 40} 176 L{cx - 52} 186 M{cx + 40} 176 L{cx + 52} 186" stroke="{OUTLINE}" stroke-width="7" stroke-linecap="round"/>')
    for a in range(0, 360, 45):
        x, y = cx + math.cos(math.radians(a)) * 60, 118 + math.sin(math.radians(a)) * 60
        body += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="4" fill="{chrome}" {THIN}/>'
    # two rack toms on the bass drum
    body += shell(cx - 34, 48, 26, 22) + shell(cx + 34, 48, 26, 22)
    return svg(w, h, body)


def keyboard(n):
    main, dark, light = COLOURS[n]
    w, h = box("piano_1_1")[2:4]
    keys = ""
    kx0, kx1, ky0, ky1 = 16, w - 16, 14, 40
    count = 14
    step = (kx1 - kx0) / count
    for i in range(count):
        keys += f'<path d="M{kx0 + i * step:.1f} {ky0} h{step:.1f} l-2 {ky1 - ky0} h{-step + 4:.1f} Z" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2"/>'
    for i in range(count - 1):
        if i % 7 in (2, 6):
            continue
        keys += f'<rect x="{kx0 + (i + 1) * step - step * 0.3:.1f}" y="{ky0}" width="{step * 0.6:.1f}" height="15" rx="2" fill="#2a1a3a"/>'
    body = (f'<path d="M8 10 Q8 4 16 4 H{w - 16} Q{w - 8} 4 {w - 8} 10 L{w - 4} {h - 14} Q{w - 4} {h - 6} {w - 12} {h - 6} '
            f'H12 Q4 {h - 6} 4 {h - 14} Z" fill="{main}" {LINE}/>' + keys +
            f'<path d="M14 {ky1 + 6} H{w - 14}" stroke="{dark}" stroke-width="4"/>')
    for i, x in enumerate((30, 52, 74)):
        body += f'<circle cx="{x}" cy="{h - 18}" r="6" fill="{light}" {THIN}/>'
    body += motif(n, w - 40, h - 19, 11)
    return svg(w, h, body)


def keyboard_stand(n):
    main, dark, light = COLOURS[n]
    w, h = box("piano_1_2")[2:4]
    legs_ = (f'<path d="M30 {h - 6} L{w - 40} 10 M{w - 30} {h - 6} L40 10" stroke="{OUTLINE}" stroke-width="16" stroke-linecap="round"/>'
             f'<path d="M30 {h - 6} L{w - 40} 10 M{w - 30} {h - 6} L40 10" stroke="{dark}" stroke-width="8" stroke-linecap="round"/>'
             f'<circle cx="{w / 2}" cy="{h / 2 + 2}" r="10" fill="{main}" {THIN}/>')
    feet = f'<rect x="10" y="{h - 12}" width="44" height="10" rx="5" fill="{main}" {THIN}/><rect x="{w - 54}" y="{h - 12}" width="44" height="10" rx="5" fill="{main}" {THIN}/>'
    return svg(w, h, legs_ + feet)


def music_rest(n):
    main, dark, light = COLOURS[n]
    w, h = box("piano_1_3")[2:4]
    sheet = f'<path d="M22 6 H{w - 22} L{w - 16} {h - 10} H16 Z" fill="#ffffff" {THIN}/>'
    for y in (14, 22, 30):
        sheet += f'<path d="M24 {y} H{w - 24}" stroke="#9a948a" stroke-width="1.5"/>'
    sheet += f'<circle cx="40" cy="26" r="4" fill="{dark}"/><path d="M44 26 V12" stroke="{dark}" stroke-width="2"/>'
    sheet += f'<circle cx="64" cy="20" r="4" fill="{dark}"/><path d="M68 20 V8" stroke="{dark}" stroke-width="2"/>'
    frame = f'<rect x="6" y="{h - 14}" width="{w - 12}" height="10" rx="5" fill="{main}" {THIN}/>'
    return svg(w, h, sheet + frame + motif(n, w - 26, 20, 9))


def bass_body(n):
    """A double-cutaway bass body: two horns at the top (the neck joins between them)."""
    main, dark, light = COLOURS[n]
    w, h = box("bass_1_1")[2:4]
    shape = ("M44 30 C40 12 26 6 22 20 C18 34 24 44 18 56 C6 80 26 {b} 60 {b} C94 {b} 114 82 104 58 "
             "C98 44 104 34 102 18 C100 4 86 6 80 22 C74 32 52 34 44 30 Z").format(b=h - 6)
    body = (f'<path d="{shape}" fill="{main}" {LINE}/>'
            f'<path d="M30 62 Q24 78 36 90" fill="none" stroke="{light}" stroke-width="7" stroke-linecap="round"/>'
            f'<path d="M40 40 Q60 48 84 38 L88 70 Q60 84 34 72 Z" fill="{light}" fill-opacity="0.85" {THIN}/>'
            f'<rect x="44" y="50" width="32" height="11" rx="5" fill="#2a1a3a"/>'
            f'<rect x="42" y="{h - 30}" width="36" height="10" rx="4" fill="{dark}" {THIN}/>'
            f'<path d="M55 0 V{h - 26} M65 0 V{h - 26}" stroke="#ffffff" stroke-width="2"/>'
            f'<circle cx="{w - 26}" cy="{h - 30}" r="6" fill="{light}" {THIN}/><circle cx="{w - 38}" cy="{h - 18}" r="6" fill="{light}" {THIN}/>')
    return svg(w, h, body + motif(n, 30, h - 34, 12))


def bass_neck(n):
    main, dark, light = COLOURS[n]
    w, h = box("bass_1_2")[2:4]
    head = f'<path d="M8 4 H{w - 8} Q{w - 2} 24 {w - 10} 44 H10 Q2 24 8 4 Z" fill="{dark}" {LINE}/>'
    for y in (14, 30):
        head += f'<circle cx="4" cy="{y}" r="5" fill="#c0c8d8" {THIN}/><circle cx="{w - 4}" cy="{y}" r="5" fill="#c0c8d8" {THIN}/>'
    neck = f'<rect x="{w / 2 - 9}" y="40" width="18" height="{h - 40}" fill="#a8643a" {THIN}/>'
    frets = "".join(f'<path d="M{w / 2 - 8} {y} H{w / 2 + 8}" stroke="#e9e4da" stroke-width="2"/>' for y in range(58, h, 18))
    dots = "".join(f'<circle cx="{w / 2}" cy="{y}" r="2.5" fill="{light}"/>' for y in range(67, h, 36))
    strings = f'<path d="M{w / 2 - 3} 40 V{h} M{w / 2 + 3} 40 V{h}" stroke="#ffffff" stroke-width="1.2"/>'
    return svg(w, h, neck + frets + dots + strings + head + motif(n, w / 2, 22, 8))


def bass_strap(n):
    main, dark, light = COLOURS[n]
    cx, cy, w, h = box("bass_1_3")
    # across the chest from the left shoulder to the right hip, in band coordinates
    x0, y0, x1, y1 = BASS_X - 30, 212, BASS_X + 36, 116
    draw = (f'<path d="M{x0} {y0} L{x1} {y1}" stroke="{OUTLINE}" stroke-width="22" stroke-linecap="round"/>'
            f'<path d="M{x0} {y0} L{x1} {y1}" stroke="{dark}" stroke-width="13" stroke-linecap="round"/>')
    for t in (0.25, 0.5, 0.75):
        draw += f'<circle cx="{x0 + (x1 - x0) * t:.1f}" cy="{y0 + (y1 - y0) * t:.1f}" r="4" fill="{light}"/>'
    return worn("bass_1_3", draw)


def microphone(n):
    main, dark, light = COLOURS[n]
    w, h = MICROPHONE_BOX
    chrome = "#c0c8d8" if n != 1 else "#9a948a"
    body = (f'<path d="M50 112 V300 M14 318 L50 292 L86 318" stroke="{OUTLINE}" stroke-width="14" stroke-linecap="round" fill="none"/>'
            f'<path d="M50 112 V300 M14 318 L50 292 L86 318" stroke="{main}" stroke-width="6" stroke-linecap="round" fill="none"/>'
            f'<circle cx="50" cy="200" r="8" fill="{dark}" {THIN}/>'
            f'<path d="M36 64 H64 L58 116 H42 Z" fill="{dark}" {LINE}/>'
            f'<rect x="38" y="76" width="24" height="8" rx="3" fill="{light}"/>'
            f'<circle cx="50" cy="40" r="30" fill="{chrome}" {LINE}/>'
            f'<path d="M30 30 H70 M26 42 H74 M30 54 H70" stroke="#7a849a" stroke-width="3"/>'
            f'<path d="M38 22 Q46 16 54 18" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>')
    if n != 1:  # a coloured band and the item's mark on the stand
        body += f'<path d="M21 40 A29 29 0 0 0 79 40" fill="none" stroke="{main}" stroke-width="8"/>' + motif(n, 50, 160, 16)
    return svg(w, h, body)


def instrument_pictures():
    """{"ui/live/...png": svg} relative to ui/live/: every picture of every number."""
    out = {}
    for n in range(1, PICTURES + 1):
        out[f"drum/{n}.png"] = drum_kit(n)
        out[f"microphone/{n}.png"] = microphone(n)
        out[f"piano/{n}_1.png"] = keyboard(n)
        out[f"piano/{n}_2.png"] = keyboard_stand(n)
        out[f"piano/{n}_3.png"] = music_rest(n)
        out[f"bass/{n}_1.png"] = bass_body(n)
        out[f"bass/{n}_2.png"] = bass_neck(n)
        out[f"bass/{n}_3.png"] = bass_strap(n)
    return out


def setup_pictures():
    """Every slot's picture in the setup pose: the kids and instrument picture 1."""
    pics = kid_pictures()
    pics["drum_1"] = drum_kit(1)
    pics["piano_1_1"], pics["piano_1_2"], pics["piano_1_3"] = keyboard(1), keyboard_stand(1), music_rest(1)
    pics["bass_1_1"], pics["bass_1_2"], pics["bass_1_3"] = bass_body(1), bass_neck(1), bass_strap(1)
    return pics


# ---- animations: bones only -------------------------------------------------------------------

def key(t, **v):
    return dict(time=round(t, 3), **v)


BEAT = 60 / 140  # the song's tempo: 140 beats a minute


def rot(*pairs):
    return {"rotate": [key(t, angle=a) for t, a in pairs]}


def move(*triples):
    return {"translate": [key(t, x=x, y=y) for t, x, y in triples]}


def band_animations():
    """ "0": the band plays the song (two beats, looped); "1", "2", "3": the solo moves of the
    bassist (left), the keyboard player (right) and the drummer (behind), as the scene's tap
    areas play them. Every bone a solo keys is keyed by "0" too and
    each solo ends in the setup pose, so the loop takes over where a solo stops."""
    b = BEAT
    t1, t2 = b, 2 * b
    loop = {
        "keys": move((0, 0, 0), (t1 / 2, 0, -4), (t1, 0, 0), (t1 * 1.5, 0, -4), (t2, 0, 0)),
        "keys_head": rot((0, 0), (t1, 6), (t2, 0)),
        "keys_arm_l": rot((0, 0), (t1 / 2, 6), (t1, 0), (t1 * 1.5, 6), (t2, 0)),
        "keys_arm_r": rot((0, 0), (t1 / 2, -6), (t1, 0), (t1 * 1.5, -6), (t2, 0)),
        "keys_body": rot((0, 0), (t1, -2), (t2, 0)),
        "drummer": move((0, 0, 0), (t1 / 2, 0, -3), (t1, 0, 0), (t1 * 1.5, 0, -3), (t2, 0, 0)),
        "drummer_head": rot((0, 0), (t1 / 2, -6), (t1, 0), (t1 * 1.5, 6), (t2, 0)),
        "drummer_body": rot((0, 0), (t2, 0)),
        "drummer_arm_l": rot((0, 0), (t1 / 2, -24), (t1, 0), (t1 * 1.5, -24), (t2, 0)),
        "drummer_arm_r": rot((0, -24), (t1 / 2, 0), (t1, -24), (t1 * 1.5, 0), (t2, -24)),
        "bassist": move((0, 0, 0), (t1, 0, -5), (t2, 0, 0)),
        "bassist_body": rot((0, 0), (t1, 3), (t2, 0)),
        "bassist_head": rot((0, 0), (t1 / 2, -8), (t1, 0), (t1 * 1.5, -8), (t2, 0)),
        "bassist_arm_l": rot((0, 0), (t1 / 4, 12), (t1 / 2, 0), (t1 * 0.75, 12), (t1, 0), (t1 * 1.25, 12), (t1 * 1.5, 0), (t1 * 1.75, 12), (t2, 0)),
        "bassist_arm_r": rot((0, 0), (t1, 4), (t2, 0)),
        "bass": rot((0, 0), (t1, 2), (t2, 0)),
    }
    keys_solo = {  # a hop and fast hands over the keys
        "keys": move((0, 0, 0), (0.15, 0, -8), (0.4, 0, 30), (0.65, 0, 0), (0.8, 0, 24), (1.05, 0, 0), (1.2, 0, 0)),
        "keys_head": rot((0, 0), (0.3, 12), (0.6, -12), (0.9, 12), (1.2, 0)),
        "keys_body": rot((0, 0), (0.4, 6), (0.8, -6), (1.2, 0)),
        "keys_arm_l": rot(*[(i * 0.1, (16 if i % 2 else -4)) for i in range(12)], (1.2, 0)),
        "keys_arm_r": rot(*[(i * 0.1, (-16 if i % 2 else 4)) for i in range(12)], (1.2, 0)),
    }
    bass_solo = {  # leans back and swings the bass up
        "bassist": move((0, 0, 0), (0.3, 0, 20), (0.6, 0, -6), (0.9, 0, 16), (1.2, 0, 0)),
        "bassist_body": rot((0, 0), (0.3, -10), (0.6, 8), (0.9, -10), (1.2, 0)),
        "bass": rot((0, 0), (0.3, 16), (0.6, -6), (0.9, 16), (1.2, 0)),
        "bassist_head": rot((0, 0), (0.2, 14), (0.5, -14), (0.8, 14), (1.2, 0)),
        "bassist_arm_l": rot(*[(i * 0.1, (22 if i % 2 else 0)) for i in range(12)], (1.2, 0)),
        "bassist_arm_r": rot((0, 0), (0.3, 20), (0.9, 20), (1.2, 0)),
    }
    drum_solo = {  # a roll over every drum, head banging
        "drummer": move((0, 0, 0), (0.2, 0, 12), (0.4, 0, 0), (0.6, 0, 12), (0.8, 0, 0), (1.0, 0, 14), (1.2, 0, 0)),
        "drummer_head": rot(*[(i * 0.15, (-14 if i % 2 else 14)) for i in range(8)], (1.2, 0)),
        "drummer_body": rot((0, 0), (0.4, 6), (0.8, -6), (1.2, 0)),
        "drummer_arm_l": rot(*[(i * 0.08, (-40 if i % 2 else 10)) for i in range(15)], (1.2, 0)),
        "drummer_arm_r": rot(*[(i * 0.08, (10 if i % 2 else -40)) for i in range(15)], (1.2, 0)),
    }
    return {"0": {"bones": loop}, "1": {"bones": bass_solo}, "2": {"bones": keys_solo}, "3": {"bones": drum_solo}}


def band_preview(drum=1, piano=1, bass=1, ground="#4b2a6e"):
    """The band in the setup pose on a 640 x 960 screen (a look at the slot table), with the tap
    areas outlined."""
    pics = setup_pictures()
    inst = instrument_pictures()
    pics["drum_1"] = inst[f"drum/{drum}.png"]
    for k in (1, 2, 3):
        pics[f"piano_1_{k}"] = inst[f"piano/{piano}_{k}.png"]
        pics[f"bass_1_{k}"] = inst[f"bass/{bass}_{k}.png"]
    body = f'<rect width="640" height="960" fill="{ground}"/>'
    for slot, _, geo in SLOTS:
        cx, cy, w, h = geo[:4]
        r = geo[4] if len(geo) > 4 else 0
        px, py = 320 + cx, 480 - cy
        inner = pics[slot].split(">", 1)[1].rsplit("</svg>", 1)[0]
        body += f'<g transform="translate({px} {py}) rotate({-r}) translate({-w / 2} {-h / 2})">{inner}</g>'
    for name, (x, y), (w, h), _ in AREAS:
        body += f'<rect x="{320 + x}" y="{480 - y - h}" width="{w}" height="{h}" fill="none" stroke="#ffffff" stroke-dasharray="6 4"/>'
    return svg(640, 960, body)


# ---- the concert layouts ------------------------------------------------------------------------

FONT = "fonts/zhankugaoduanhei.ttf"
LAYOUT = {"format": "bandstyle-layout", "version": 1}
# "res/live.csb": the effect buttons in a dock above the HUD's foot bar, the clock under the HUD's
# top left buttons. Screen points.
TOOLS_Y = 222
TOOLS = [("light", 80, "LIGHTS", "#ffd43b"), ("particle", 200, "MAGIC", "#8a4dff"), ("music", 320, "MUSIC", "#ff5fa8"),
         ("handclap", 440, "CLAP", "#35d6a0"), ("btn_photos", 560, "PHOTO", "#3aa0ff")]
CLOCK_AT = (52, 752)
HAND_START = -75  # the hand sweeps 150 degrees over the show: from ten to two
IN_END = 40


def node(kind, name, position=None, **kw):
    n = {"kind": kind, "name": name}
    if position is not None:
        n["position"] = [round(position[0], 2), round(position[1], 2)]
    n.update(kw)
    return n


def sprite(name, texture, position, **kw):
    return node("Sprite", name, position, texture=texture, **kw)


def label(name, words, position, size, colour=(255, 255, 255), **kw):
    return node("Text", name, position, text=words, font=FONT, fontSize=size, textColor=list(colour), **kw)


def frames(*pairs, ease=None):
    out = []
    for f, v in pairs:
        k = {"frame": f, "value": v}
        if ease:
            k["ease"] = ease
        out.append(k)
    if out:
        out[-1].pop("ease", None)
    return out


def live_layout():
    buttons = [node("Button", name, (x, 0), normal=f"res/live/{name}.png", pressedAction=True) for name, x, _, _ in TOOLS]
    tools = node("Node", "tools", (0, 0), children=[dict(b, position=[b["position"][0], TOOLS_Y]) for b in buttons])
    clock = node("Node", "clock", (CLOCK_AT[0], CLOCK_AT[1] - 660), children=[
        sprite("time_bg3", "res/live/time_bg3.png", (0, 0)),
        sprite("time_bg1", "res/live/time_bg1.png", (0, 0)),
        sprite("time_node_4", "res/live/time_node_4.png", (0, 0), rotation=HAND_START),
        sprite("time_bg2", "res/live/time_bg2.png", (0, -58)),
        label("minute", "02", (-19, -57), 24),
        label("time_colon", ":", (0, -55), 24),
        label("second", "37", (19, -57), 24),
    ])
    tracks = [
        {"node": "tools", "property": "position", "frames": frames((0, [0, -320]), (IN_END, [0, 0]), ease="backOut")},
        {"node": "clock", "property": "scale", "frames": frames((0, 0.0), (IN_END, 1.0), ease="backOut")},
    ]
    return dict(LAYOUT, comment=(
        "The concert's controls over the stage: the row 'tools' (pinned to the foot, above the HUD's bar) with the "
        "buttons 'light', 'particle', 'music', 'handclap' and 'btn_photos'; the clock 'clock' (pinned to the top, "
        "under the HUD's left buttons): the turning ring 'time_bg3', the dial, the hand 'time_node_4' (from ten "
        "o'clock; the scene turns both by 150 degrees over the show) and the texts 'minute' and 'second'. 'in' "
        "brings the dock up and the clock in."),
        root=node("Node", "live_root", size=[640, 960], children=[
            node("Node", "tools_abs", (0, 0), size=[640, 320], edges={"vertical": "bottom"}, children=[tools]),
            node("Node", "clock_abs", (0, 660), size=[640, 300], edges={"vertical": "top"}, children=[clock]),
        ]),
        timeline={"frameRate": 60, "duration": IN_END, "animations": [{"name": "in", "start": 0, "end": IN_END}],
                  "tracks": tracks})


COUNT_STEP = 60  # frames per number: the count-down is 3, 2, 1, GO!, a second each
COUNT = ["count_3", "count_2", "count_1", "count_go"]


def count_down_layout():
    end = COUNT_STEP * len(COUNT)
    tracks = [{"node": "count_mask", "property": "opacity", "frames": frames((0, 0), (10, 255), (end - 12, 255), (end, 0))},
              {"node": "count_glow", "property": "rotation", "frames": frames((0, 0), (end, 240))}]
    for i, name in enumerate(COUNT):
        s = i * COUNT_STEP
        last = name == "count_go"
        tracks.append({"node": name, "property": "visible", "frames": frames((0, False), (s, True), (s + COUNT_STEP - 1, False)) if s else
                       frames((0, True), (COUNT_STEP - 1, False))})
        tracks.append({"node": name, "property": "scale", "frames": [
            {"frame": s, "value": 0.2, "ease": "backOut"}, {"frame": s + 16, "value": 1.0}, {"frame": s + 44, "value": 1.0, "ease": "quadIn"},
            {"frame": s + COUNT_STEP - 2, "value": 1.6 if last else 0.6}]})
        tracks.append({"node": name, "property": "opacity", "frames": frames((s, 255), (s + 44, 255), (s + COUNT_STEP - 2, 0))})
    for t in tracks:
        t["frames"] = sorted(_dedupe(t["frames"]), key=lambda k: k["frame"])
    return dict(LAYOUT, comment=(
        "The count-down before the show: over a dimmed screen the numbers 'count_3', 'count_2', 'count_1' and "
        "'count_go' pop in and out, a second each, in front of the turning glow 'count_glow'. 'in' plays it once; "
        "the scene starts the show at its last frame."),
        root=node("Node", "count_down_root", size=[640, 960], children=[
            node("Panel", "count_mask", (0, 0), size=[640, 960], percentSize=[1, 1], backgroundColor=[27, 10, 46],
                 backgroundOpacity=110, touchEnabled=False),
            node("Node", "count_abs", (320, 520), percentPosition=[0.5, 0.54], children=[
                sprite("count_glow", "res/count_down/glow.png", (0, 0))] +
                [sprite(name, f"res/count_down/{name[6:]}.png", (0, 0), scale=0.2) for name in COUNT]),
        ]),
        timeline={"frameRate": 60, "duration": end, "animations": [{"name": "in", "start": 0, "end": end}],
                  "tracks": tracks})


def _dedupe(keys):
    seen, out = set(), []
    for k in keys:
        if k["frame"] in seen:
            continue
        seen.add(k["frame"])
        out.append(k)
    return out


# "res/statistics.csb": the results panel. Rows top to bottom: hair, make-up, dress-up, guitar,
# stage, then the player's level.
ROWS = [("module_1", "HAIR", "#ff5fa8"), ("module_2", "MAKE-UP", "#ff7a3d"), ("module_3", "DRESS", "#8a4dff"),
        ("module_4", "GUITAR", "#3aa0ff"), ("module_5", "STAGE", "#35d6a0"), ("module_6", "LEVEL", "#ffd43b")]
ROW_TOP, ROW_STEP = 590, 66
STAR_Y = 690
STARS_X = [172, 246, 320, 394, 468]
STARS_LIFT = [0, 14, 24, 14, 0]
LEVELS = 6  # the level table's levels; module6_0 stands for no level yet
BAR = (200, 28)


def star_at(i):
    return STARS_X[i], STAR_Y + STARS_LIFT[i]


def statistics_layout():
    rows = []
    for i, (name, word, colour) in enumerate(ROWS):
        y = ROW_TOP - i * ROW_STEP
        kids = [sprite("row_bg", "res/statistics/row_bg.png", (0, 0)),
                sprite("row_icon", f"res/statistics/icon_{i + 1}.png", (-218, 0)),
                label("name", word, (-120, 0), 22, (59, 29, 46), hAlign="center"),
                sprite("bar_bg", "res/statistics/bar_bg.png", (60, 0)),
                node("LoadingBar", "fans_LoadingBar", (60, 0), texture=f"res/statistics/bar_{i + 1}.png", percent=0),
                sprite("fans_star", "res/statistics/fans_star.png", (184, 0)),
                label("fans", "0", (228, -1), 24, (90, 43, 184), hAlign="center")]
        if name == "module_6":
            kids[1:2] = [sprite("module6_bg", "res/statistics/module6_bg.png", (-218, 0)),
                         sprite("module6_icon", "res/assets_ld/live/statistics/module6_1.png", (-218, 0))]
        rows.append(node("Node", name, (320, y), opacity=255, children=kids))
    stars = [sprite(f"star_bg_{i + 1}", "res/statistics/star_bg.png", star_at(i), scale=1.1 if i == 2 else 0.9) for i in range(5)]
    stars += [sprite(f"star_{i + 1}", "res/statistics/star.png", star_at(i), scale=0) for i in range(5)]
    panel = node("Node", "statistics_abs", (320, 480), children=[dict(c, position=[c["position"][0] - 320, c["position"][1] - 480]) for c in [
        sprite("statistics_bg", "res/statistics/panel.png", (320, 486)),
        sprite("title", "res/statistics/title.png", (320, 872)),
        sprite("praise", "res/statistics/praise.png", (320, 780)),
    ] + stars + rows + [
        sprite("total_bg", "res/statistics/total_bg.png", (320, 184)),
        label("fans_label", "FANS", (200, 204), 20, (255, 255, 255)),
        label("fans_q", "0", (200, 168), 34, (255, 255, 255)),
        label("concert_label", "SHOWS", (440, 204), 20, (255, 255, 255)),
        label("concert_q", "0", (440, 168), 34, (255, 255, 255)),
        node("Button", "btn_ok", (320, 92), normal="res/statistics/btn_ok.png", pressedAction=True),
    ]])
    tracks, animations = statistics_tracks()
    return dict(LAYOUT, comment=(
        "The results panel over a swallowing mask: 'praise' (the layout's own GREAT!; the scene shows PERFECT! above "
        "three stars), the stars 'star_1'..'star_5' over their empty places, the rows 'module_1'..'module_5' (hair, "
        "make-up, dress-up, guitar, stage) and 'module_6' (the level: 'module6_icon' over 'module6_bg'), each with "
        "'fans_LoadingBar' and the text 'fans'; the totals 'fans_q' and 'concert_q'; 'btn_ok'. 'in_1'..'in_5' bring "
        "the panel in and pop that many stars; 'standby' loops."),
        root=node("Node", "statistics_root", size=[640, 960], children=[
            node("Panel", "statistics_mask", (0, 0), size=[640, 960], percentSize=[1, 1], backgroundColor=[27, 10, 46],
                 backgroundOpacity=170, touchEnabled=True),
            dict(panel, percentPosition=[0.5, 0.5])]),
        timeline={"frameRate": 60, "duration": tracks and max(k["frame"] for t in tracks for k in t["frames"]),
                  "animations": animations, "tracks": tracks})


def hold(keys, start, end):
    """Ends every track keyed in [start, end] with a key at end holding its value: a track
    interpolates towards its next key even past the end of an animation, so without it a star
    would shrink towards the next animation's first value while the panel waits."""
    for ks in keys.values():
        inside = [k for k in ks if start <= k["frame"] <= end]
        if inside and max(k["frame"] for k in inside) < end:
            last = max(inside, key=lambda k: k["frame"])
            ks.append({"frame": end, "value": last["value"]})


def statistics_tracks():
    """The timelines "in_1".."in_5" (the panel comes in, the rows fade in one by one, k stars pop,
    the praise lands) and "standby" (stars twinkle, the praise rocks, OK breathes), one after the
    other on the same tracks."""
    keys = {}

    def put(target, prop, f, v, ease=None):
        keys.setdefault((target, prop), []).append({"frame": f, "value": v, **({"ease": ease} if ease else {})})

    animations, start = [], 0
    for k in range(1, 6):
        s = start
        put("statistics_abs", "scale", s, 0.3, "backOut")
        put("statistics_abs", "scale", s + 20, 1.0)
        put("statistics_abs", "opacity", s, 0)
        put("statistics_abs", "opacity", s + 12, 255)
        for i, (name, _, _) in enumerate(ROWS):
            a = s + 14 + 4 * i
            put(name, "opacity", s, 0)
            put(name, "opacity", a, 0)
            put(name, "opacity", a + 10, 255)
        star0 = s + 44
        for i in range(5):
            name = f"star_{i + 1}"
            a = star0 + 10 * i
            put(name, "scale", s, 0.0)
            if i < k:
                put(name, "scale", a, 0.0, "backOut")
                put(name, "scale", a + 12, 1.1 if i == 2 else 0.9)
        praise = star0 + 10 * k + 6
        put("praise", "scale", s, 0.0)
        put("praise", "scale", praise, 0.0, "backOut")
        put("praise", "scale", praise + 16, 1.0)
        end = praise + 20
        hold(keys, s, end)
        animations.append({"name": f"in_{k}", "start": s, "end": end})
        start = end + 1
    s, length = start, 120
    for i in range(5):
        name, big = f"star_{i + 1}", 1.1 if i == 2 else 0.9
        a = s + 12 * i
        put(name, "scale", s, big)
        put(name, "scale", a, big, "sineInOut")
        put(name, "scale", a + 14, big * 1.12, "sineInOut")
        put(name, "scale", a + 28, big)
        put(name, "scale", s + length, big)
    for name, _, _ in ROWS:
        put(name, "opacity", s, 255)
    put("statistics_abs", "scale", s, 1.0)
    put("statistics_abs", "opacity", s, 255)
    put("praise", "scale", s, 1.0)
    put("praise", "rotation", s, 0, "sineInOut")
    put("praise", "rotation", s + length // 4, -4, "sineInOut")
    put("praise", "rotation", s + 3 * length // 4, 4, "sineInOut")
    put("praise", "rotation", s + length, 0)
    put("btn_ok", "scale", s, 1.0, "sineInOut")
    put("btn_ok", "scale", s + length // 2, 1.06, "sineInOut")
    put("btn_ok", "scale", s + length, 1.0)
    animations.append({"name": "standby", "start": s, "end": s + length})
    tracks = []
    for (target, prop), ks in keys.items():
        ks = sorted(_dedupe(sorted(ks, key=lambda q: q["frame"])), key=lambda q: q["frame"])
        tracks.append({"node": target, "property": prop, "frames": ks})
    return tracks, animations


# ---- the layouts' pictures --------------------------------------------------------------------

def glossy_circle(cx, cy, r, fill, dark):
    return (f'<circle cx="{cx}" cy="{cy + 4}" r="{r}" fill="{dark}" {LINE}/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" {LINE}/>'
            f'<path d="M{cx - r * 0.6} {cy - r * 0.35} Q{cx - r * 0.45} {cy - r * 0.75} {cx} {cy - r * 0.78}" fill="none" '
            f'stroke="#ffffff" stroke-opacity="0.7" stroke-width="{r * 0.14:.1f}" stroke-linecap="round"/>')


def darker(hex_colour, f=0.7):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % (int(r * f), int(g * f), int(b * f))


def tool_icon(name, x, y):
    if name == "light":  # a stage spotlight with its beam
        return (f'<path d="M{x - 4} {y - 6} L{x - 30} {y + 26} L{x + 24} {y + 26} Z" fill="#fff3b0" fill-opacity="0.9" {THIN}/>'
                f'<rect x="{x - 20}" y="{y - 30}" width="34" height="28" rx="8" fill="#1b2150" {THIN} transform="rotate(-20 {x} {y - 16})"/>'
                f'<circle cx="{x + 14}" cy="{y - 26}" r="5" fill="#ffffff"/>')
    if name == "particle":  # a magic wand and sparkles
        return (f'<path d="M{x - 22} {y + 24} L{x + 8} {y - 6}" stroke="{OUTLINE}" stroke-width="11" stroke-linecap="round"/>'
                f'<path d="M{x - 22} {y + 24} L{x + 8} {y - 6}" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>'
                + star(x + 12, y - 12, 16, fill="#ffd43b", stroke=OUTLINE, stroke_width=3)
                + star(x - 14, y - 20, 7, fill="#ffffff", stroke=OUTLINE, stroke_width=2)
                + star(x + 24, y + 14, 6, fill="#ffffff", stroke=OUTLINE, stroke_width=2))
    if name == "music":  # two notes
        return (f'<path d="M{x - 12} {y + 16} V{y - 22} L{x + 20} {y - 30} V{y + 8}" fill="none" stroke="{OUTLINE}" stroke-width="11" stroke-linejoin="round"/>'
                f'<path d="M{x - 12} {y + 16} V{y - 22} L{x + 20} {y - 30} V{y + 8}" fill="none" stroke="#ffffff" stroke-width="5" stroke-linejoin="round"/>'
                f'<ellipse cx="{x - 20}" cy="{y + 17}" rx="11" ry="9" fill="#ffffff" {THIN}/><ellipse cx="{x + 12}" cy="{y + 9}" rx="11" ry="9" fill="#ffffff" {THIN}/>')
    if name == "handclap":  # two clapping hands
        hand = (lambda sx: f'<path d="M{x + sx * 2} {y + 26} Q{x + sx * 26} {y + 20} {x + sx * 24} {y - 4} L{x + sx * 20} {y - 26} '
                           f'Q{x + sx * 14} {y - 32} {x + sx * 8} {y - 24} L{x + sx * 4} {y - 4} Z" fill="#ffd8b8" {THIN}/>')
        return (hand(-1) + hand(1) +
                f'<path d="M{x - 30} {y - 30} l-8 -8 M{x + 30} {y - 30} l8 -8 M{x} {y - 36} v-10" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>')
    return (f'<rect x="{x - 28}" y="{y - 18}" width="56" height="40" rx="9" fill="#1b2150" {THIN}/>'  # a camera
            f'<rect x="{x - 12}" y="{y - 26}" width="24" height="12" rx="4" fill="#1b2150" {THIN}/>'
            f'<circle cx="{x}" cy="{y + 2}" r="14" fill="#b8e0ff" {THIN}/><circle cx="{x}" cy="{y + 2}" r="6" fill="#1b2150"/>'
            f'<circle cx="{x + 19}" cy="{y - 9}" r="3.5" fill="#ffd43b"/>')


def tool_button(name, word, colour):
    w, h = 108, 112
    return svg(w, h, glossy_circle(54, 46, 41, colour, darker(colour)) + tool_icon(name, 54, 46) +
               f'<rect x="6" y="{h - 28}" width="{w - 12}" height="25" rx="12.5" fill="#ffffff" {THIN}/>' +
               text(54, h - 9.5, word, 16, fill=darker(colour, 0.6), stroke=None))


def clock_pictures():
    r = 38
    size = 2 * r + 18
    c = size / 2
    burst = "".join(
        f'<path d="M{c} {c} L{c + math.cos(math.radians(a - 9)) * (c - 1):.1f} {c + math.sin(math.radians(a - 9)) * (c - 1):.1f} '
        f'A{c - 1} {c - 1} 0 0 1 {c + math.cos(math.radians(a + 9)) * (c - 1):.1f} {c + math.sin(math.radians(a + 9)) * (c - 1):.1f} Z" '
        f'fill="{["#ff5fa8", "#ffd43b", "#3aa0ff", "#35d6a0"][i % 4]}"/>' for i, a in enumerate(range(0, 360, 30)))
    ring = svg(size, size, f'<g opacity="0.9">{burst}</g>')

    def polar(a, rad):
        a = math.radians(a - 90)
        return c + math.cos(a) * rad, c + math.sin(a) * rad
    ticks = ""
    for a in range(HAND_START, -HAND_START + 1, 15):
        x0, y0 = polar(a, r - 7)
        x1, y1 = polar(a, r - 13)
        ticks += f'<path d="M{x0:.1f} {y0:.1f} L{x1:.1f} {y1:.1f}" stroke="{OUTLINE}" stroke-width="3" stroke-linecap="round"/>'
    sx, sy = polar(HAND_START, r - 19)
    ex, ey = polar(-HAND_START, r - 19)
    arc = (f'<path d="M{sx:.1f} {sy:.1f} A{r - 19} {r - 19} 0 0 1 {ex:.1f} {ey:.1f}" fill="none" stroke="#ff5fa8" '
           f'stroke-width="8" stroke-linecap="round"/>')
    dial = svg(size, size, f'<circle cx="{c}" cy="{c}" r="{r}" fill="#ffffff" {LINE}/>'
                           f'<circle cx="{c}" cy="{c}" r="{r - 6}" fill="none" stroke="#ffd43b" stroke-width="4"/>' + arc + ticks +
               star(c, c + 19, 8, fill="#ffd43b", stroke=OUTLINE, stroke_width=2))
    hand = svg(size, size, f'<path d="M{c} {c + 5} L{c} {c - r + 14}" stroke="{OUTLINE}" stroke-width="10" stroke-linecap="round"/>'
                           f'<path d="M{c} {c + 5} L{c} {c - r + 14}" stroke="#3aa0ff" stroke-width="4.5" stroke-linecap="round"/>'
                           f'<circle cx="{c}" cy="{c}" r="7" fill="#ff5fa8" {THIN}/>')
    plate = svg(100, 40, f'<rect x="3" y="3" width="94" height="34" rx="17" fill="#1b2150" stroke="#ffffff" stroke-width="4"/>')
    return {"time_bg3.png": ring, "time_bg1.png": dial, "time_node_4.png": hand, "time_bg2.png": plate}


def live_pictures():
    out = {f"{name}.png": tool_button(name, word, colour) for name, _, word, colour in TOOLS}
    out.update(clock_pictures())
    return out


def big_word(words, colour, w, h, size):
    return text(w / 2, h / 2 + size * 0.36, words, size, fill=colour, stroke=OUTLINE, stroke_width=size / 6)


def count_down_pictures():
    out = {}
    for word, colour, name in (("3", "#3aa0ff", "3"), ("2", "#35d6a0", "2"), ("1", "#ff5fa8", "1"), ("GO!", "#ffd43b", "go")):
        w = 360 if name == "go" else 240
        out[f"{name}.png"] = svg(w, 240, glossy_circle(w / 2, 116, 100, "#ffffff", "#d9c2ff") if name != "go" else "") \
            .replace("\n</svg>", big_word(word, colour, w, 232, 150 if name != "go" else 120) + "\n</svg>")
    rays = "".join(
        f'<path d="M200 200 L{200 + math.cos(math.radians(a - 7)) * 200:.1f} {200 + math.sin(math.radians(a - 7)) * 200:.1f} '
        f'L{200 + math.cos(math.radians(a + 7)) * 200:.1f} {200 + math.sin(math.radians(a + 7)) * 200:.1f} Z" fill="#fff3b0" fill-opacity="0.55"/>'
        for a in range(0, 360, 30))
    out["glow.png"] = svg(400, 400, rays + '<circle cx="200" cy="200" r="110" fill="#ffffff" fill-opacity="0.25"/>')
    return out


def ribbon(w, h, words, fill, size):
    return svg(w, h, f'<path d="M4 {h * 0.3} L40 {h * 0.3} L40 {h - 4} L20 {h * 0.8} L4 {h - 4} Z M{w - 4} {h * 0.3} L{w - 40} {h * 0.3} '
                     f'L{w - 40} {h - 4} L{w - 20} {h * 0.8} L{w - 4} {h - 4} Z" fill="{darker(fill)}" {LINE}/>'
                     f'<rect x="26" y="4" width="{w - 52}" height="{h * 0.72:.0f}" rx="16" fill="{fill}" {LINE}/>'
                     + text(w / 2, h * 0.36 + size * 0.38, words, size, fill="#ffffff"))


def praise(words, fill):
    w, h = 340, 100
    sparkle = star(24, 30, 14, fill="#ffffff", stroke=OUTLINE, stroke_width=2) + star(w - 24, 64, 12, fill="#ffffff", stroke=OUTLINE, stroke_width=2)
    return svg(w, h, sparkle + big_word(words, fill, w, h, 60))


def level_badge(level):
    """The level's medal: grey with a dash for no level, then bronze, silver, gold, pink, purple
    and a rainbow."""
    fills = ["#c0c8d8", "#d98a4a", "#dfe6f0", "#ffd43b", "#ff5fa8", "#8a4dff", "url(#rainbow)"]
    defs = ('<defs><linearGradient id="rainbow" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#ff5fa8"/>'
            '<stop offset="0.35" stop-color="#ffd43b"/><stop offset="0.7" stop-color="#35d6a0"/><stop offset="1" stop-color="#3aa0ff"/>'
            '</linearGradient></defs>')
    fill = fills[level]
    body = (defs + f'<path d="M20 6 L36 30 L52 6 Z" fill="#3aa0ff" {THIN}/>' if level else defs)
    body += f'<circle cx="36" cy="42" r="26" fill="{fill}" {LINE}/>'
    body += text(36, 53, str(level) if level else "-", 30, fill="#ffffff")
    return svg(72, 72, body)


def panel():
    w, h = 580, 820
    return svg(w, h, f'<rect x="6" y="14" width="{w - 12}" height="{h - 20}" rx="46" fill="#5a2bb8" {LINE}/>'
                     f'<rect x="20" y="26" width="{w - 40}" height="{h - 46}" rx="36" fill="#fff6fb" stroke="#ffc2e0" stroke-width="6"/>'
                     + "".join(f'<circle cx="{x}" cy="{y}" r="5" fill="#ffd43b"/>' for x, y in ((44, 50), (w - 44, 50), (44, h - 32), (w - 44, h - 32))))


def row_bg():
    return svg(540, 58, '<rect x="3" y="3" width="534" height="52" rx="26" fill="#ffffff" stroke="#e9d8ff" stroke-width="4"/>')


def row_icon(i):
    colour = ROWS[i][2]
    marks = [
        '<path d="M18 40 Q14 18 32 14 Q50 12 50 34 L46 44 Q44 28 32 26 Q22 28 22 44 Z" fill="#8a4dff" stroke="#3b1d2e" stroke-width="2.5"/>',  # hair
        '<rect x="26" y="24" width="12" height="22" rx="3" fill="#ff3b4f" stroke="#3b1d2e" stroke-width="2.5"/><path d="M26 24 L32 12 L38 24 Z" fill="#ff7aa8" stroke="#3b1d2e" stroke-width="2.5"/>',  # lipstick
        '<path d="M22 18 L30 14 Q32 20 34 14 L42 18 L46 28 L40 30 L40 48 L24 48 L24 30 L18 28 Z" fill="#ffffff" stroke="#3b1d2e" stroke-width="2.5"/>',  # tee
        '<path d="M30 12 H34 V30 H30 Z" fill="#a8643a" stroke="#3b1d2e" stroke-width="2"/><path d="M32 28 Q46 28 44 40 Q46 52 32 52 Q18 52 20 40 Q18 28 32 28 Z" fill="#ffd43b" stroke="#3b1d2e" stroke-width="2.5"/>',  # guitar
        '<path d="M14 46 H50 L44 34 H20 Z" fill="#ffd43b" stroke="#3b1d2e" stroke-width="2.5"/><path d="M22 34 L18 14 M42 34 L46 14" stroke="#fff3b0" stroke-width="5" stroke-linecap="round"/>',  # stage
        "",
    ][i]
    return svg(64, 64, glossy_circle(32, 30, 26, colour, darker(colour)) + marks)


def bar_picture(colour):
    w, h = BAR
    return svg(w, h, f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="{h / 2 - 2}" fill="{colour}"/>'
                     f'<rect x="10" y="6" width="{w - 20}" height="5" rx="2.5" fill="#ffffff" fill-opacity="0.5"/>')


def statistics_pictures():
    out = {"panel.png": panel(), "title.png": ribbon(380, 84, "RESULTS", "#ff5fa8", 34), "praise.png": praise("GREAT!", "#3aa0ff"),
           "row_bg.png": row_bg(), "fans_star.png": svg(34, 34, star(17, 18, 15, fill="#ffd43b", stroke=OUTLINE, stroke_width=2.5)),
           "star.png": svg(84, 84, star(42, 44, 38, fill="#ffd43b", stroke=OUTLINE, stroke_width=5) +
                           '<path d="M30 34 L38 30" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>'),
           "star_bg.png": svg(84, 84, star(42, 44, 38, fill="#d9d2e6", stroke="#b0a6c4", stroke_width=5)),
           "bar_bg.png": svg(BAR[0] + 8, BAR[1] + 8, f'<rect x="2" y="2" width="{BAR[0] + 4}" height="{BAR[1] + 4}" rx="{BAR[1] / 2 + 2}" fill="#ece6f5" {THIN}/>'),
           "module6_bg.png": svg(76, 76, "".join(
               f'<path d="M38 38 L{38 + math.cos(math.radians(a - 10)) * 37:.1f} {38 + math.sin(math.radians(a - 10)) * 37:.1f} '
               f'L{38 + math.cos(math.radians(a + 10)) * 37:.1f} {38 + math.sin(math.radians(a + 10)) * 37:.1f} Z" fill="#ffd43b" fill-opacity="0.7"/>'
               for a in range(0, 360, 40))),
           "total_bg.png": svg(500, 90, f'<rect x="4" y="4" width="240" height="82" rx="24" fill="#ff7a3d" {LINE}/>'
                                        f'<rect x="256" y="4" width="240" height="82" rx="24" fill="#3aa0ff" {LINE}/>'),
           "btn_ok.png": svg(200, 84, glossy_pill(200, 84, "#35d6a0") + text(100, 56, "OK", 40))}
    for i, (_, _, colour) in enumerate(ROWS):
        out[f"icon_{i + 1}.png"] = row_icon(i)
        out[f"bar_{i + 1}.png"] = bar_picture(colour)
    return out


def glossy_pill(w, h, fill):
    return (f'<rect x="4" y="8" width="{w - 8}" height="{h - 12}" rx="{(h - 12) / 2}" fill="{darker(fill)}" {LINE}/>'
            f'<rect x="4" y="4" width="{w - 8}" height="{h - 14}" rx="{(h - 14) / 2}" fill="{fill}" {LINE}/>'
            f'<path d="M24 20 H{w * 0.45}" stroke="#ffffff" stroke-opacity="0.6" stroke-width="7" stroke-linecap="round"/>')


NOTE_COLOURS = ["#ff5fa8", "#3aa0ff", "#ffd43b", "#8a4dff", "#35d6a0", "#ff7a3d", "#ff3b4f", "#00c2d9"]


def note(n):
    """Flying note n (1..8): four note shapes in eight colours."""
    colour = NOTE_COLOURS[n - 1]
    shape = (n - 1) % 4
    stroke = f'stroke="{OUTLINE}" stroke-width="12" stroke-linejoin="round" stroke-linecap="round" fill="none"'
    inner = f'stroke="{colour}" stroke-width="6" stroke-linejoin="round" stroke-linecap="round" fill="none"'
    if shape == 0:  # a quaver
        line = "M40 52 V12 Q52 20 56 30"
        heads = [(30, 54)]
    elif shape == 1:  # two joined quavers
        line = "M22 54 V16 L52 10 V48"
        heads = [(14, 56), (44, 50)]
    elif shape == 2:  # a crotchet
        line = "M40 52 V10"
        heads = [(30, 54)]
    else:  # two semiquavers
        line = "M22 54 V16 L52 10 V48 M22 26 L52 20"
        heads = [(14, 56), (44, 50)]
    body = f'<path d="{line}" {stroke}/><path d="{line}" {inner}/>'
    body += "".join(f'<ellipse cx="{x}" cy="{y}" rx="11" ry="8.5" fill="{colour}" {THIN} transform="rotate(-20 {x} {y})"/>' for x, y in heads)
    body += "".join(f'<ellipse cx="{x - 3}" cy="{y - 3}" rx="3" ry="2" fill="#ffffff" fill-opacity="0.8"/>' for x, y in heads)
    return svg(64, 68, body)


def res_pictures():
    """{path relative to res/: svg} of the three layouts and the pictures the scene sets."""
    out = {f"live/{k}": v for k, v in live_pictures().items()}
    out.update({f"count_down/{k}": v for k, v in count_down_pictures().items()})
    out.update({f"statistics/{k}": v for k, v in statistics_pictures().items()})
    out["assets_ld/live/statistics/Perfect.png"] = praise("PERFECT!", "#ff5fa8")
    for level in range(LEVELS + 1):
        out[f"assets_ld/live/statistics/module6_{level}.png"] = level_badge(level)
    for n in range(1, 9):
        out[f"assets_ld/loading/note_{n}.png"] = note(n)
    return out


# ---- the concert song and its phrases ---------------------------------------------------------

SONG = "Its Gonna Be Alright.mp3"
SONG_SECONDS = 157
ROW_SECONDS = 3.43  # a row of the music table: two bars at 140 beats a minute
CHORDS = {  # low to high, Hz
    "C": (131, 165, 196), "G": (98, 123, 147), "Am": (110, 131, 165), "F": (87, 110, 131),
    "Dm": (147, 175, 220), "Em": (82, 98, 123),
}
SECTIONS = {
    "intro": [("C", "G"), ("Am", "F")],
    "verse": [("C", "G"), ("Am", "F"), ("C", "G"), ("F", "G")] * 2,
    "chorus": [("F", "G"), ("C", "Am"), ("F", "G"), ("C", "C")] * 2,
    "bridge": [("Am", "Em"), ("F", "G"), ("Am", "Em"), ("Dm", "G")],
    "lastchorus": [("F", "G"), ("C", "Am"), ("F", "G"), ("C", "Am"), ("F", "G"), ("C", "C")],
    "outro": [("F", "G"), ("C", "C")],
}
FORM = ["intro", "verse", "chorus", "verse", "chorus", "bridge", "lastchorus", "outro"]


def song_rows():
    """[(section, chord pair)] per row of the music table, the song's order."""
    return [(section, pair) for section in FORM for pair in SECTIONS[section]]


def phrase_of(section, row_in_section):
    """The phrase the music button plays over a row: the section's own lick, two per section
    (the last chorus sings the chorus's)."""
    name = "chorus" if section == "lastchorus" else section
    return f"{name}_{row_in_section % 2 + 1}.mp3"


def music_table():
    """The "musicFile" cells, one per row of the song."""
    out = []
    for section in FORM:
        for i, _ in enumerate(SECTIONS[section]):
            out.append(phrase_of(section, i))
    return out
