"""The hair salon's art, shared by its generators: the model's bone table (armature "hairdesign"),
the hair states the steps show, hide and cross-fade, the colour and highlight options, the tools
and the hands. One table sizes every picture and places every bone, so a picture and its bone
cannot drift apart.

Coordinates of the model: points, y up, origin at the model's position (the scene places it at
the design point (320, 350)). A bone's picture is centred on the bone.

The look through the steps: "hair_state_2_1" starts messy (hair_state_1.png), is wet while
showering (hair_state_2_1.png), fluffy once dried (hair_state_3.png), smoother after each combing
(hair_state_5.png, hair_state_7.png); "hair_state_4" are the long split ends the first scissors
cut, "hair_state_6" the overgrown fringe the second scissors cut, "hair_state_8" the glossy final
style. "hair_state_1" is the back hair, hidden only while the shower runs. The brushes paint the
canvases of "haircolor_1" (over the back hair) and "hair_state_c_1" (over the final style) with
the colour options, and "highlights_1" with the highlight options.
"""
import math

from assets_svg import OUTLINE, star_points, svg, text

SKIN, SKIN_DARK = "#ffd9bf", "#eeb08c"
HAIR, HAIR_DARK, HAIR_LIGHT = "#8a4dff", "#5a2bb8", "#c9a6ff"

# name, x, y, z, picture (a resource path), width, height
FRONT = (460, 460)
BONES = [
    ("hair_state_1", 0, 150, 0, "HairDesign/hair_back.png", 420, 440),
    ("haircolor_1", 0, 150, 1, "HairDesign/clear_back.png", 420, 440),
    ("body", 0, -130, 2, "HairDesign/body.png", 500, 300),
    ("neckerchief", 0, -40, 3, "HairDesign/neckerchief.png", 340, 130),
    ("face", 0, 170, 4, "HairDesign/face.png", 300, 340),
    ("h_eye1", 0, 188, 5, "HairDesign/h_eye1.png", 200, 70),
    ("hair_state_2_1", 0, 190, 6, "HairDesign/hair_state_1.png", *FRONT),
    ("hair_state_2_2", 0, 190, 7, "HairDesign/hair_state_3.png", *FRONT),
    ("hair_state_4", 0, -10, 8, "HairDesign/hair_state_4.png", 440, 150),
    ("hair_state_6", 0, 235, 9, "HairDesign/hair_state_6.png", 280, 120),
    ("hair_state_8", 0, 190, 10, "HairDesign/hair_state_8.png", *FRONT),
    ("hair_state_c_1", 0, 190, 11, "HairDesign/clear_front.png", *FRONT),
    ("highlights_1", 0, 190, 12, "HairDesign/clear_front.png", *FRONT),
    ("water_1", 0, 390, 13, "HairDesign/water/1.png", 360, 260),
]

# The colour options (haircolor n) and the highlight options (highlights n), 1-based.
COLOURS = [("#ff5fa8", "#c2307a"), ("#ff4b4b", "#b82020"), ("#ff9a2e", "#c0621a"), ("#ffd43b", "#c99a00"),
           ("#4fd36b", "#23954a"), ("#3fb6ff", "#1a78c0"), ("#5a6bff", "#3038b8"), ("rainbow", "#7a3fc0")]
HIGHLIGHTS = ["#ffe066", "#ffffff", "#ff9ad5", "#6ff0ff", "rainbow", "stars"]
RAINBOW = ["#ff4b4b", "#ff9a2e", "#ffd43b", "#4fd36b", "#3fb6ff", "#8a4dff"]

ICON = 96


def bone(name):
    return next(b for b in BONES if b[0] == name)


def clear(w, h):
    return svg(w, h, f'<rect width="{w}" height="{h}" fill="#ffffff" fill-opacity="0"/>')


def rainbow_defs(gid, vertical=False):
    x2, y2 = ("0", "1") if vertical else ("1", "0")
    stops = "".join(f'<stop offset="{i / (len(RAINBOW) - 1):.2f}" stop-color="{c}"/>' for i, c in enumerate(RAINBOW))
    return f'<linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}">{stops}</linearGradient>'


def paint(colour, gid="rb"):
    """A fill and the defs it needs: a plain colour, or the rainbow gradient."""
    if colour == "rainbow":
        return f"url(#{gid})", f"<defs>{rainbow_defs(gid, True)}</defs>"
    return colour, ""


# --- the girl ----------------------------------------------------------------------------------

def face():
    # The make-up model's face, with brows: the fringe stops above them.
    return svg(300, 340, f"""
  <ellipse cx="18" cy="196" rx="20" ry="30" fill="{SKIN}" stroke="{OUTLINE}" stroke-width="5"/>
  <ellipse cx="282" cy="196" rx="20" ry="30" fill="{SKIN}" stroke="{OUTLINE}" stroke-width="5"/>
  <path d="M150 8 q134 0 134 150 q0 176 -134 176 q-134 0 -134 -176 q0 -150 134 -150 Z"
        fill="{SKIN}" stroke="{OUTLINE}" stroke-width="6"/>
  <path d="M66 112 q26 -14 52 -2 M182 110 q26 -12 52 2" fill="none" stroke="#4a2a6a" stroke-width="7" stroke-linecap="round"/>
  <path d="M144 214 q6 12 12 0" fill="none" stroke="{SKIN_DARK}" stroke-width="5" stroke-linecap="round"/>
  <path d="M116 250 q34 34 68 0" fill="#ff7a9a" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>
  <ellipse cx="70" cy="228" rx="24" ry="12" fill="#ffa8b8" fill-opacity="0.55"/>
  <ellipse cx="230" cy="228" rx="24" ry="12" fill="#ffa8b8" fill-opacity="0.55"/>""")


def eyes(stage):
    """Both eyes (200 x 70): 1 open, 2 half shut, 3 shut; the blink shows them in turn."""
    parts = []
    for cx, mirror in ((42, False), (158, True)):
        s = -1 if mirror else 1
        if stage == 3:
            parts.append(f'<path d="M{cx - 30} 36 q30 22 60 0" fill="none" stroke="{OUTLINE}" stroke-width="6" stroke-linecap="round"/>'
                         f'<path d="M{cx + s * 28} 38 l{s * 8} 6" stroke="{OUTLINE}" stroke-width="4" stroke-linecap="round"/>')
            continue
        ry = 26 if stage == 1 else 13
        cy = 36 if stage == 1 else 44
        parts.append(f"""<g>
  <clipPath id="e{cx}"><ellipse cx="{cx}" cy="{cy}" rx="32" ry="{ry}"/></clipPath>
  <ellipse cx="{cx}" cy="{cy}" rx="32" ry="{ry}" fill="#ffffff" stroke="{OUTLINE}" stroke-width="5"/>
  <g clip-path="url(#e{cx})"><circle cx="{cx + s * 2}" cy="40" r="19" fill="#3aa0ff" stroke="{OUTLINE}" stroke-width="3"/>
  <circle cx="{cx + s * 2}" cy="40" r="10" fill="#1b2150"/><circle cx="{cx + s * 8}" cy="32" r="6" fill="#ffffff"/></g>
  <path d="M{cx - 32} {cy - ry + 2} q32 -12 64 0" fill="none" stroke="{OUTLINE}" stroke-width="6" stroke-linecap="round"/>
  <path d="M{cx + s * 28} {cy - ry + 4} l{s * 8} -6" stroke="{OUTLINE}" stroke-width="4" stroke-linecap="round"/></g>""")
    return svg(200, 70, "".join(parts))


def body():
    # Shoulders wrapped in a striped bath towel, the neck rising from it.
    stripes = "".join(f'<path d="M{x} 300 q10 -120 {60 + x * 0.1:.0f} -210" fill="none" stroke="#ff9ad5" stroke-width="14" '
                      f'stroke-opacity="0.8"/>' for x in (70, 150, 330, 410))
    return svg(500, 300, f"""
  <path d="M214 0 h72 v110 h-72 Z" fill="{SKIN_DARK}" stroke="{OUTLINE}" stroke-width="5"/>
  <path d="M18 300 q0 -170 160 -214 q72 44 144 0 q160 44 160 214 Z" fill="#ffffff" stroke="{OUTLINE}" stroke-width="6"/>
  <clipPath id="towel"><path d="M18 300 q0 -170 160 -214 q72 44 144 0 q160 44 160 214 Z"/></clipPath>
  <g clip-path="url(#towel)">{stripes}</g>
  <g clip-path="url(#towel)">{"".join(f'<circle cx="{x}" cy="{y}" r="3" fill="#ffc4e3"/>' for x in range(30, 480, 26) for y in range(110 + (x // 26 % 2) * 13, 300, 26))}</g>
  <path d="M120 104 q130 90 260 0 q20 30 -10 56 q-120 60 -240 0 q-30 -26 -10 -56 Z" fill="#ff9ad5" stroke="{OUTLINE}" stroke-width="5"
        stroke-linejoin="round"/>
  <path d="M150 130 q100 56 200 0" fill="none" stroke="#ffffff" stroke-opacity="0.7" stroke-width="6" stroke-linecap="round"/>
  <path d="M50 280 q12 -80 60 -140" fill="none" stroke="#ffffff" stroke-opacity="0.7" stroke-width="10" stroke-linecap="round"/>""")


def neckerchief():
    # The salon cape's collar: sky blue with yellow dots and a bow at the throat.
    dots = "".join(f'<circle cx="{x}" cy="{y}" r="7" fill="#ffe066"/>'
                   for x, y in ((60, 70), (110, 92), (230, 92), (280, 70), (90, 112), (250, 112), (170, 112)))
    return svg(340, 130, f"""
  <path d="M10 40 q160 40 320 0 l-10 80 q-150 20 -300 0 Z" fill="#4fc3ff" stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round"/>
  {dots}
  <path d="M40 52 q130 30 260 0" fill="none" stroke="#ffffff" stroke-opacity="0.6" stroke-width="6" stroke-linecap="round"/>
  <path d="M170 52 l-44 -26 v52 Z M170 52 l44 -26 v52 Z" fill="#ff5fa8" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>
  <circle cx="170" cy="52" r="13" fill="#ff8ac4" stroke="{OUTLINE}" stroke-width="5"/>""")


# --- the hair ------------------------------------------------------------------------------------

# The front hair in the 460 x 460 picture (y down): a dome over the head, a fringe above the
# brows (y about 175) and two side locks in front of the ears down to the shoulders.
BASE = ("M66 300 C46 120 130 36 230 36 C330 36 414 120 394 300 L402 440 L348 440 L352 250 "
        "C320 200 300 170 276 182 C250 150 214 150 190 182 C160 168 140 200 108 250 L112 440 L58 440 Z")
SHINE = '<path d="M130 110 q70 -60 170 -30" fill="none" stroke="#ffffff" stroke-opacity="0.55" stroke-width="16" stroke-linecap="round"/>'


def hair_back(colour=HAIR, shade=HAIR_DARK):
    fill, defs = paint(colour, "rbb")
    return svg(420, 440, f"""{defs}
  <path d="M210 10 q196 0 196 210 q0 140 -20 210 h-120 q-40 -20 -56 -20 q-16 0 -56 20 h-120 q-20 -70 -20 -210 q0 -210 196 -210 Z"
        fill="{fill}" stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round"/>
  <path d="M60 300 q-6 70 12 120 M360 300 q6 70 -12 120" fill="none" stroke="{shade}" stroke-width="6" stroke-linecap="round"/>""")


def front(fill, shade, extra="", outline_extra="", defs="", shine=True):
    """The front hair: the base shape with its strands, the extra marks kept inside it (clipped,
    so nothing falls on the face) and the outline_extra parts drawn behind it, outside."""
    return svg(*FRONT, f"""{defs}<defs><clipPath id="in"><path d="{BASE}"/></clipPath></defs>{outline_extra}
  <path d="{BASE}" fill="{fill}" stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round"/>
  <g clip-path="url(#in)"><path d="M230 44 q-20 60 -40 138 M300 70 q10 60 -24 112 M160 70 q-20 80 -52 170" fill="none"
        stroke="{shade}" stroke-width="5" stroke-linecap="round"/>{extra}{SHINE if shine else ""}</g>""")


def spikes(points, fill, length=40):
    """Flyaway tufts: a thin triangle from each (x, y, angle in degrees) outwards."""
    out = []
    for x, y, a in points:
        r = math.radians(a)
        tx, ty = x + length * math.cos(r), y - length * math.sin(r)
        nx, ny = 9 * math.sin(r), 9 * math.cos(r)
        out.append(f'<path d="M{x - nx:.1f} {y - ny:.1f} L{tx:.1f} {ty:.1f} L{x + nx:.1f} {y + ny:.1f} Z" fill="{fill}" '
                   f'stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>')
    return "".join(out)


def hair_messy():
    tufts = spikes([(90, 150, 150), (120, 90, 120), (170, 50, 100), (230, 38, 88), (290, 50, 70), (345, 95, 55),
                    (378, 160, 25), (60, 260, 175), (402, 262, 5), (70, 380, 190), (396, 390, -10)], "#9a6bd6", 46)
    tangles = ('<path d="M150 120 q30 -30 40 10 q10 40 -30 20 q-30 -16 10 -40 M300 120 q-30 -20 -30 16 q10 30 34 6" '
               f'fill="none" stroke="{HAIR_DARK}" stroke-width="5" stroke-linecap="round"/>'
               '<path d="M320 300 q30 20 10 50 q-20 30 10 60 M120 300 q-26 30 -4 60 q16 30 -10 60" '
               f'fill="none" stroke="{HAIR_DARK}" stroke-width="5" stroke-linecap="round"/>')
    return front("#9a6bd6", HAIR_DARK, tangles, outline_extra=tufts, shine=False)


def hair_wet():
    drops = "".join(f'<path d="M{x} {y} q-9 14 0 20 q9 -6 0 -20 Z" fill="#bff3ff" stroke="#2a8ac0" stroke-width="3"/>'
                    for x, y in ((90, 420), (370, 430), (200, 120), (300, 140), (150, 230), (410, 330)))
    strands = ('<path d="M70 430 q-6 20 4 28 M392 430 q6 20 -4 28 M330 436 q0 14 -6 22" fill="none" '
               f'stroke="{OUTLINE}" stroke-width="5" stroke-linecap="round"/>')
    gloss = ('<path d="M120 100 q60 -50 120 -50" fill="none" stroke="#bff3ff" stroke-opacity="0.8" stroke-width="12" '
             'stroke-linecap="round"/><path d="M80 300 v110 M380 300 v110" fill="none" stroke="#bff3ff" '
             'stroke-opacity="0.6" stroke-width="8" stroke-linecap="round"/>')
    return front("#6a3fc0", "#3c1f80", gloss + drops, outline_extra=strands, shine=False)


def hair_fluffy():
    puffs = "".join(f'<circle cx="{230 + 178 * math.cos(math.radians(a)):.1f}" cy="{238 - 200 * math.sin(math.radians(a)):.1f}" '
                    f'r="36" fill="#a57bff" stroke="{OUTLINE}" stroke-width="5"/>' for a in range(-10, 200, 22))
    sides = "".join(f'<circle cx="{x}" cy="{y}" r="30" fill="#a57bff" stroke="{OUTLINE}" stroke-width="5"/>'
                    for x, y in ((84, 330), (82, 400), (376, 330), (378, 400)))
    return front("#a57bff", "#6a3fc0", outline_extra=puffs + sides)


def hair_combed(neat):
    lines = "".join(f'<path d="M{x} 60 q{-20 if x < 230 else 20} 120 {-30 if x < 230 else 30} 200" fill="none" '
                    f'stroke="{HAIR_DARK}" stroke-width="4" stroke-opacity="0.6" stroke-linecap="round"/>'
                    for x in (150, 190, 270, 310))
    waves = "" if neat else ('<path d="M84 320 q-14 20 0 40 q14 20 0 40 M376 320 q14 20 0 40 q-14 20 0 40" fill="none" '
                             f'stroke="{HAIR_DARK}" stroke-width="5" stroke-linecap="round"/>')
    return front(HAIR, HAIR_DARK, lines + waves)


def final_style(colour=HAIR, shade=HAIR_DARK, gid="rbf"):
    """The glossy final style: a side-swept fringe, curled ends and a star clip."""
    fill, defs = paint(colour, gid)
    sweep = (f'<path d="M108 250 C140 170 220 130 352 250 C300 200 250 186 200 200 C160 214 130 232 108 250 Z" fill="{fill}" '
             f'stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>')
    curls = (f'<path d="M58 430 q-10 30 26 30 q30 0 28 -26" fill="{fill}" stroke="{OUTLINE}" stroke-width="5"/>'
             f'<path d="M402 430 q10 30 -26 30 q-30 0 -28 -26" fill="{fill}" stroke="{OUTLINE}" stroke-width="5"/>')
    gloss = ('<path d="M110 150 q50 -90 190 -90" fill="none" stroke="#ffffff" stroke-opacity="0.75" stroke-width="18" '
             'stroke-linecap="round"/><path d="M90 300 q-4 60 6 110 M372 300 q4 60 -6 110" fill="none" stroke="#ffffff" '
             'stroke-opacity="0.5" stroke-width="9" stroke-linecap="round"/>')
    clip = f'<polygon points="{star_points(360, 120, 26, 12)}" fill="#ffd43b" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>'
    return svg(*FRONT, f"""{defs}
  <path d="{BASE}" fill="{fill}" stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round"/>{curls}
  <path d="M300 70 q10 60 -24 112 M160 70 q-20 80 -52 170" fill="none" stroke="{shade}" stroke-width="5" stroke-linecap="round"/>
  {sweep}{gloss}{clip}""")


def split_ends():
    """hair_state_4 (440 x 150): the long uneven ends under the side locks, what scissors 1 cut."""
    def lock(x0, seed):
        # From the side lock down: a band 80 wide whose tips hang to uneven lengths.
        tips = []
        for i in range(9):
            x = x0 + 80 - i * 10
            y = 150 - 6 - ((i * 37 + seed) % 50) if i % 2 == 0 else 150 - 60 - ((i * 23 + seed) % 20)
            tips.append(f"{x},{y}")
        return (f'<path d="M{x0} 0 H{x0 + 80} L{x0 + 82} 60 L{" L".join(tips)} L{x0 - 2} 60 Z" fill="{HAIR}" '
                f'stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>'
                f'<path d="M{x0 + 20} 14 q4 50 -2 96 M{x0 + 42} 14 q-4 50 2 110 M{x0 + 62} 14 q4 40 0 84" fill="none" '
                f'stroke="{HAIR_DARK}" stroke-width="4" stroke-linecap="round"/>')
    return svg(440, 150, lock(36, 5) + lock(324, 17))


def long_fringe():
    """hair_state_6 (280 x 120): the overgrown fringe over the eyes, what scissors 2 cut."""
    pts = " ".join(f"{250 - i * 22},{120 - 8 - (i * 29) % 34}" for i in range(11))
    return svg(280, 120, f"""
  <path d="M20 0 H260 L262 60 L{pts} L18 60 Z" fill="{HAIR}" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>
  <path d="M70 10 v60 M120 14 v70 M170 12 v66 M220 10 v56" stroke="{HAIR_DARK}" stroke-width="4" stroke-linecap="round"/>""")


def highlight(n):
    """Highlight option n (460 x 460): streaks that lie on the final style, clipped to it."""
    kind = HIGHLIGHTS[n - 1]
    defs = f'<clipPath id="hair"><path d="{BASE}"/></clipPath>'
    if kind == "stars":
        marks = "".join(f'<polygon points="{star_points(x, y, 16, 7)}" fill="#fff6a0" stroke="#c99a00" stroke-width="3"/>'
                        for x, y in ((140, 120), (220, 80), (310, 110), (90, 300), (370, 300), (180, 170), (280, 160),
                                     (84, 400), (378, 400)))
        return svg(*FRONT, f'<defs>{defs}</defs><g clip-path="url(#hair)">{marks}</g>')
    streaks = []
    for i, (x, bend) in enumerate(((96, -20), (150, -30), (200, -10), (262, 10), (316, 30), (372, 20))):
        c = RAINBOW[i] if kind == "rainbow" else kind
        streaks.append(f'<path d="M{x + 30} 40 q{bend} 200 {-30 + bend} 420" fill="none" stroke="{c}" stroke-width="18" '
                       f'stroke-linecap="round" stroke-opacity="0.9"/>')
    return svg(*FRONT, f'<defs>{defs}</defs><g clip-path="url(#hair)">{"".join(streaks)}</g>')


def water(frame):
    """Shower water over the head (360 x 260), frame 1..6: the drops fall 1/6 of their gap a frame."""
    drops = []
    for col in range(9):
        x = 30 + col * 37
        for k in range(4):
            y = (k * 70 + frame * 12 + col * 23) % 280 - 20
            drops.append(f'<path d="M{x} {y} q-10 18 0 26 q10 -8 0 -26 Z" fill="#8fe3ff" fill-opacity="0.85" '
                         f'stroke="#2a8ac0" stroke-width="3"/>')
    streams = "".join(f'<path d="M{x} 0 V230" stroke="#bff3ff" stroke-opacity="0.45" stroke-width="10" stroke-linecap="round"/>'
                      for x in (70, 140, 220, 290))
    return svg(360, 260, streams + "".join(drops))


def bubble(size=56):
    r = size / 2 - 4
    return svg(size, size, f"""
  <circle cx="{size / 2}" cy="{size / 2}" r="{r}" fill="#ffffff" fill-opacity="0.85" stroke="#7fb8ff" stroke-width="4"/>
  <circle cx="{size / 2 - r / 3:.1f}" cy="{size / 2 - r / 3:.1f}" r="{r / 4:.1f}" fill="#ffffff"/>
  <path d="M{size / 2 + r / 2:.1f} {size / 2 + r / 4:.1f} q-4 {r / 2:.1f} -{r / 2:.1f} {r / 2:.1f}" fill="none" stroke="#b8dcff" stroke-width="3"/>""")


def hair_pictures():
    """Every "HairDesign/" picture, by its path in that folder."""
    pics = {"hair_back.png": hair_back(), "body.png": body(), "face.png": face(), "neckerchief.png": neckerchief(),
            "hair_state_1.png": hair_messy(), "hair_state_2_1.png": hair_wet(), "hair_state_3.png": hair_fluffy(),
            "hair_state_5.png": hair_combed(False), "hair_state_7.png": hair_combed(True),
            "hair_state_8.png": final_style(), "hair_state_4.png": split_ends(), "hair_state_6.png": long_fringe(),
            "clear_back.png": clear(420, 440), "clear_front.png": clear(*FRONT), "bubble.png": bubble()}
    for k in (1, 2, 3):
        pics[f"h_eye{k}.png"] = eyes(k)
    for f in range(1, 7):
        pics[f"water/{f}.png"] = water(f)
    for n, (c, shade) in enumerate(COLOURS, 1):
        pics[f"haircolor/{n}.png"] = hair_back(c, shade)
        pics[f"hair_state_c/{n}.png"] = final_style(c, shade)
    for n in range(1, len(HIGHLIGHTS) + 1):
        pics[f"highlights/{n}.png"] = highlight(n)
    return pics


def export():
    bones = [{"name": n, "x": x, "y": y, "z": z, "displays": [{"image": pic}]} for n, x, y, z, pic, _, _ in BONES]
    return {"frameRate": 24, "armatures": [{"name": "hairdesign", "bones": bones, "movements": []}]}


# --- the tools ----------------------------------------------------------------------------------
# Each tool's pictures: "_d" the soft shadow it leaves at rest, "_s" the tool upright, "_u" the
# tool in hand (drawn the way it is held, so the table's points read from its bottom up).

def shadow(w, h, shape):
    return svg(w, h, f'<g transform="translate(6 8)" fill="#3b1d2e" fill-opacity="0.25">{shape}</g>')


def tool_set(name, w, h, shape_fn):
    """shape_fn(held) gives the drawing; the shadow is its silhouette."""
    return {f"{name}_d.png": shadow(w, h, shape_fn(False, True)), f"{name}_s.png": svg(w, h, shape_fn(False, False)),
            f"{name}_u.png": svg(w, h, shape_fn(True, False))}


def _s(flat, fill):
    return 'fill="#000000"' if flat else f'fill="{fill}" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"'


def cape_tool(held, flat):
    return (f'<path d="M14 40 q76 30 152 0 l-10 90 q-66 16 -132 0 Z" {_s(flat, "#4fc3ff")}/>'
            + ("" if flat else '<circle cx="50" cy="80" r="7" fill="#ffe066"/><circle cx="90" cy="96" r="7" fill="#ffe066"/>'
               '<circle cx="130" cy="80" r="7" fill="#ffe066"/>')
            + f'<path d="M90 44 l-30 -22 v44 Z M90 44 l30 -22 v44 Z" {_s(flat, "#ff5fa8")}/>')


def bottle(held, flat):
    g = (f'<rect x="30" y="60" width="80" height="130" rx="26" {_s(flat, "#ff8ac4")}/>'
         f'<rect x="52" y="30" width="36" height="34" rx="6" {_s(flat, "#ffffff")}/>'
         f'<path d="M60 30 V10 H96 V22 H74 V30" {_s(flat, "#ffd43b")}/>')
    if not flat:
        g += ('<rect x="44" y="100" width="52" height="50" rx="10" fill="#ffffff"/>'
              '<circle cx="62" cy="118" r="8" fill="#bfe8ff"/><circle cx="80" cy="130" r="6" fill="#bfe8ff"/>'
              '<path d="M44 80 v90" stroke="#ffffff" stroke-opacity="0.6" stroke-width="8" stroke-linecap="round"/>')
    return f'<g transform="rotate(180 70 100)">{g}</g>' if held else g


def foam_hand(held, flat):
    g = f'<path d="M30 180 V90 q0 -16 14 -16 q14 0 14 16 V60 q0 -16 14 -16 q14 0 14 16 V56 q0 -16 14 -16 q14 0 14 16 V70 q0 -14 14 -14 q14 0 14 14 V150 q0 40 -40 40 H60 q-30 0 -30 -10 Z" {_s(flat, SKIN)}/>'
    if not flat:
        g += "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" stroke="#7fb8ff" stroke-width="3"/>'
                     for x, y, r in ((60, 70, 16), (90, 52, 18), (120, 62, 16), (140, 84, 14), (76, 100, 12), (110, 96, 14)))
    return g


def shower(held, flat):
    g = (f'<rect x="70" y="90" width="28" height="110" rx="12" {_s(flat, "#c9d6e8")}/>'
         f'<path d="M20 20 H150 L132 92 H38 Z" {_s(flat, "#3fb6ff")}/>')
    if not flat:
        g += "".join(f'<circle cx="{x}" cy="80" r="5" fill="#1a5a90"/>' for x in range(50, 125, 18))
        g += '<path d="M40 36 H128" stroke="#ffffff" stroke-opacity="0.7" stroke-width="8" stroke-linecap="round"/>'
    # In hand the head points down: the water falls from the bottom of the picture.
    return f'<g transform="rotate(180 85 110)">{g}</g>' if held else g


def drier(held, flat):
    g = (f'<rect x="60" y="90" width="40" height="100" rx="14" {_s(flat, "#ffd43b")}/>'
         f'<rect x="30" y="20" width="120" height="80" rx="36" {_s(flat, "#ff5fa8")}/>'
         f'<rect x="130" y="34" width="36" height="52" rx="10" {_s(flat, "#ffffff")}/>')
    if not flat:
        g += ('<circle cx="76" cy="60" r="18" fill="#ffc4e3" stroke="#3b1d2e" stroke-width="4"/>'
              '<path d="M142 44 v32 M154 44 v32" stroke="#3b1d2e" stroke-width="3"/>')
    # In hand the nozzle points down at the hair.
    return f'<g transform="rotate(90 90 110)">{g}</g>' if held else g


def comb(colour):
    def shape(held, flat):
        teeth = "".join(f'<rect x="{x}" y="60" width="9" height="70" rx="4" {_s(flat, colour)}/>' for x in range(22, 200, 15))
        g = f'{teeth}<rect x="12" y="20" width="200" height="50" rx="22" {_s(flat, colour)}/>'
        if not flat:
            g += '<path d="M30 34 H190" stroke="#ffffff" stroke-opacity="0.7" stroke-width="8" stroke-linecap="round"/>'
        return g
    return shape


def scissors_frame(k):
    """Scissors frame k of 10 (140 x 170), blades up, opening and shutting: the in-hand cycle."""
    a = 22 * abs(math.sin(math.pi * (k - 1) / 10))
    blade = (f'<path d="M70 110 L64 14 q6 -8 12 0 Z" fill="#e8f0ff" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>')
    ring = lambda cx: f'<circle cx="{cx}" cy="138" r="22" fill="none" stroke="#ff5fa8" stroke-width="12"/>' \
                      f'<circle cx="{cx}" cy="138" r="22" fill="none" stroke="{OUTLINE}" stroke-width="3"/>'
    left = f'<g transform="rotate({-a:.1f} 70 112)">{blade}<path d="M70 112 L44 130" stroke="{OUTLINE}" stroke-width="9"/>{ring(38)}</g>'
    right = f'<g transform="rotate({a:.1f} 70 112)">{blade}<path d="M70 112 L96 130" stroke="{OUTLINE}" stroke-width="9"/>{ring(102)}</g>'
    return svg(140, 170, f'{left}{right}<circle cx="70" cy="112" r="7" fill="#ffd43b" stroke="{OUTLINE}" stroke-width="3"/>')


def brush_tool(colour, stripe=None, gid="bt"):
    """A colour brush (90 x 200): bristles at the foot dipped in the option's colour."""
    fill, defs = paint(colour, gid)
    tip = f'<path d="M22 150 q-6 40 23 46 q29 -6 23 -46 Z" fill="{fill}" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>'
    if stripe:
        tip += f'<path d="M34 158 q2 22 8 30 M52 158 q-2 22 -6 30" stroke="{stripe}" stroke-width="6" stroke-linecap="round"/>'
    return svg(90, 200, f"""{defs}
  <rect x="32" y="6" width="26" height="110" rx="12" fill="#ffd6a0" stroke="{OUTLINE}" stroke-width="5"/>
  <rect x="22" y="112" width="46" height="42" rx="8" fill="#c9d6e8" stroke="{OUTLINE}" stroke-width="5"/>
  <path d="M30 124 H60" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>{tip}""")


def hand_1():
    """The hand the shampoo goes on (440 x 200), the arm coming in from the left; its palm is the
    canvas's place (317, 73.5 from the lower left)."""
    return svg(440, 200, f"""
  <path d="M0 96 H230 q30 -30 80 -30 q40 0 70 10 l40 -6 q20 0 20 16 q0 14 -20 18 l-30 6 q30 6 30 22 q0 16 -24 16
           q10 10 0 24 q-10 10 -30 6 q4 14 -14 20 q-40 14 -100 4 q-40 -10 -60 -30 H0 Z"
        fill="{SKIN}" stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round"/>
  <path d="M0 96 H120 V196 H0 Z" fill="#7fe3d0" stroke="{OUTLINE}" stroke-width="6"/>
  <path d="M120 96 V196" stroke="#ffffff" stroke-width="10"/>
  <path d="M380 84 q-20 -10 -40 0 M270 168 q40 10 80 0" fill="none" stroke="{SKIN_DARK}" stroke-width="5" stroke-linecap="round"/>""")


def hand_1_s():
    """The shampoo lather the canvas paints on the palm (150 x 100)."""
    blobs = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" stroke="#ff8ac4" stroke-width="4"/>'
                    for x, y, r in ((40, 56, 26), (76, 42, 30), (112, 56, 26), (60, 74, 20), (96, 74, 20)))
    return svg(150, 100, blobs + '<circle cx="70" cy="34" r="8" fill="#ffe6f3"/>')


def indicator():
    dash = "".join(f'<path d="M{60 + 46 * math.cos(math.radians(a)):.1f} {60 + 46 * math.sin(math.radians(a)):.1f} '
                   f'A46 46 0 0 1 {60 + 46 * math.cos(math.radians(a + 24)):.1f} {60 + 46 * math.sin(math.radians(a + 24)):.1f}" '
                   f'fill="none" stroke="#ffffff" stroke-width="10" stroke-linecap="round"/>' for a in range(0, 360, 40))
    return svg(120, 120, f'<circle cx="60" cy="60" r="46" fill="#ff5fa8" fill-opacity="0.25"/>{dash}'
                         f'<polygon points="{star_points(60, 60, 18, 8)}" fill="#ffe066" stroke="{OUTLINE}" stroke-width="3"/>')


def stamp(size, soft=False):
    c = size / 2
    if soft:
        return svg(size, size, f'<defs><radialGradient id="s"><stop offset="0.4" stop-color="#fff"/>'
                               f'<stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient></defs>'
                               f'<circle cx="{c}" cy="{c}" r="{c}" fill="url(#s)"/>')
    return svg(size, size, f'<circle cx="{c}" cy="{c}" r="{c - 1}" fill="#ffffff"/>')


COMBS = {"comb1": "#ff8ac4", "comb2": "#3fb6ff", "comb3": "#ffd43b"}


def ui_pictures():
    """Every "ui/hair/" picture, by its path in that folder."""
    pics = {}
    pics.update(tool_set("neckerchief", 180, 140, cape_tool))
    pics.update(tool_set("shampoo", 140, 200, bottle))
    pics.update(tool_set("hand_2", 190, 200, foam_hand))
    pics.update(tool_set("shower", 170, 220, shower))
    pics.update(tool_set("drier", 180, 220, drier))
    for name, colour in COMBS.items():
        pics.update(tool_set(name, 224, 140, comb(colour)))
    for k in range(1, 11):
        pics[f"scissors_d/{k}.png"] = scissors_frame(k)
    pics["scissors_s.png"] = scissors_frame(1)
    pics["scissors_shadow.png"] = shadow(140, 170, '<path d="M64 14 L58 110 L30 150 L50 160 L70 120 L90 160 L110 150 L82 110 L76 14 Z"/>')
    for n, (c, _) in enumerate(COLOURS, 1):
        pics[f"haircolor/haircolor_brush_s/{n}.png"] = brush_tool(c, gid=f"bc{n}")
    for n, kind in enumerate(HIGHLIGHTS, 1):
        colour = "#ffe066" if kind == "stars" else kind
        pics[f"highlights/highlights_brush_s/{n}.png"] = brush_tool(colour, stripe="#ffffff" if kind != "#ffffff" else "#c9d6e8",
                                                                      gid=f"bh{n}")
    pics.update({"hand_1.png": hand_1(), "hand_1_s.png": hand_1_s(), "shampoo_indicate.png": indicator(),
                 "solid_brush_48.png": stamp(48), "solid_brush_24.png": stamp(24), "soft_brush_40.png": stamp(40, True)})
    return pics


# --- the grid ------------------------------------------------------------------------------------

def icon_tile(n, picture):
    tiles = ["#ff5fa2", "#ffb21a", "#3ddc97", "#4aa3ff", "#b57bff", "#ff7a4d"]
    colour = tiles[(n - 1) % len(tiles)]
    return svg(ICON, ICON, f'<rect x="3" y="3" width="{ICON - 6}" height="{ICON - 6}" rx="22" fill="#fffaf0" stroke="{OUTLINE}" '
                           f'stroke-width="4"/><rect x="3" y="3" width="{ICON - 6}" height="{ICON - 6}" rx="22" fill="none" '
                           f'stroke="{colour}" stroke-width="6" stroke-opacity="0.8"/>{picture}')


def lock_of_hair(fill, extra=""):
    return (f'<path d="M30 14 q40 -6 40 30 q0 30 -10 44 q-14 -4 -16 -20 q-10 16 -22 16 q-8 -30 -4 -46 q2 -20 12 -24 Z" '
            f'fill="{fill}" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>{extra}'
            '<path d="M36 24 q16 -6 24 6" fill="none" stroke="#ffffff" stroke-opacity="0.7" stroke-width="5" stroke-linecap="round"/>')


def icons():
    pics = {}
    for n, (c, _) in enumerate(COLOURS, 1):
        fill, defs = paint(c, "ri")
        pics[f"haircolor/{n}.png"] = icon_tile(n, defs + f'<g transform="translate(4 0)">{lock_of_hair(fill)}</g>')
    for n, kind in enumerate(HIGHLIGHTS, 1):
        if kind == "stars":
            marks = "".join(f'<polygon points="{star_points(x, y, 9, 4)}" fill="#fff6a0" stroke="#c99a00" stroke-width="2"/>'
                            for x, y in ((38, 36), (58, 56), (44, 70)))
        else:
            cols = RAINBOW[::2] if kind == "rainbow" else [kind] * 3
            marks = "".join(f'<path d="M{x} 22 q-4 30 -8 56" fill="none" stroke="{c}" stroke-width="7" stroke-linecap="round"/>'
                            for x, c in zip((40, 52, 64), cols))
        pics[f"highlights/{n}.png"] = icon_tile(n, f'<g transform="translate(4 0)">{lock_of_hair(HAIR, marks)}</g>')
    return pics


def panel(frame_only):
    """The option panel at the right edge (150 x 720): the grid (123 x 680) lies in its middle;
    the frame (bg1) drawn over the grid is only a border with a rainbow ribbon on top."""
    w, h = 150, 720
    if frame_only:
        return svg(w, h, f"""<defs>{rainbow_defs("rp")}</defs>
  <rect x="5" y="12" width="{w - 10}" height="{h - 24}" rx="28" fill="none" stroke="#3fb6ff" stroke-width="9"/>
  <rect x="5" y="12" width="{w - 10}" height="{h - 24}" rx="28" fill="none" stroke="{OUTLINE}" stroke-width="3"/>
  <rect x="30" y="0" width="90" height="26" rx="13" fill="url(#rp)" stroke="{OUTLINE}" stroke-width="3"/>""")
    return svg(w, h, f'<rect x="5" y="12" width="{w - 10}" height="{h - 24}" rx="28" fill="#eaf8ff" fill-opacity="0.95"/>'
                     + "".join(f'<circle cx="{20 + (i * 47) % 110}" cy="{40 + i * 53}" r="6" fill="#bfe8ff"/>' for i in range(12)))


def hint_hand():
    """The neckerchief hint (res/assets_ld/public/hand.png, 100 x 120): a hand pointing up-left."""
    return svg(100, 120, f"""
    <g stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round" fill="#ffffff" transform="rotate(-20 50 60)">
      <rect x="30" y="6" width="20" height="60" rx="10"/>
      <path d="M30 54 V80 L18 68 C10 60 0 70 8 80 L28 104 C34 112 42 116 52 116 H62 C76 116 86 106 86 92 V72
               C86 64 76 64 76 72 V68 C76 60 66 60 66 68 V64 C66 56 56 56 52 64 V54 Z"/>
      <path d="M52 64 V82 M66 68 V84 M76 72 V86" fill="none" stroke-width="3"/>
    </g>
    <circle cx="38" cy="14" r="5" fill="#ff2e88"/>""")


def backdrop():
    """ui/bg/hair_bg.png (640 x 960): a bright salon: mint wall with a scalloped trim, a big round
    mirror behind the girl with bulbs, shelves of bottles, a rainbow of swatches and a chequered
    floor; the lower third stays calm under the tools."""
    tiles = "".join(f'<rect x="{x}" y="{y}" width="40" height="40" fill="#ffd1e8"/>'
                    for y in range(720, 960, 40) for x in range((y // 40 % 2) * 40, 640, 80))
    scallops = "".join(f'<circle cx="{x}" cy="96" r="20" fill="#ff8ac4" stroke="{OUTLINE}" stroke-width="3"/>' for x in range(0, 661, 40))
    bulbs = "".join(f'<circle cx="{320 + 250 * math.cos(math.radians(a)):.1f}" cy="{400 - 250 * math.sin(math.radians(a)):.1f}" '
                    f'r="12" fill="#fff6b0" stroke="#c98a00" stroke-width="3"/>' for a in range(0, 360, 30))
    bottles = "".join(f'<rect x="{x}" y="{y - h}" width="26" height="{h}" rx="8" fill="{c}" stroke="{OUTLINE}" stroke-width="3"/>'
                      f'<rect x="{x + 7}" y="{y - h - 10}" width="12" height="12" rx="3" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2"/>'
                      for x, y, h, c in ((10, 250, 50, "#ff5fa8"), (40, 250, 64, "#3fb6ff"), (574, 250, 58, "#ffd43b"),
                                         (604, 250, 44, "#4fd36b"), (14, 470, 56, "#ff9a2e"), (598, 470, 60, "#b57bff")))
    shelves = "".join(f'<rect x="{x}" y="{y}" width="70" height="12" rx="4" fill="#c98a5a" stroke="{OUTLINE}" stroke-width="3"/>'
                      for x, y in ((2, 250), (568, 250), (2, 470), (568, 470)))
    swatches = "".join(f'<rect x="{24 + i * 16}" y="560" width="14" height="60" rx="6" fill="{c}" stroke="{OUTLINE}" stroke-width="2"/>'
                       for i, c in enumerate(RAINBOW[:3])) + "".join(
        f'<rect x="{570 + i * 16}" y="560" width="14" height="60" rx="6" fill="{c}" stroke="{OUTLINE}" stroke-width="2"/>'
        for i, c in enumerate(RAINBOW[3:]))
    return svg(640, 960, f"""
  <rect width="640" height="960" fill="#c8f5ec"/>
  {"".join(f'<rect x="{x}" y="100" width="22" height="620" fill="#b3efe3"/>' for x in range(10, 640, 60))}
  <rect width="640" height="96" fill="#ffe3f1"/>{scallops}
  <circle cx="320" cy="400" r="250" fill="#fff6b0" stroke="{OUTLINE}" stroke-width="6"/>
  <circle cx="320" cy="400" r="226" fill="#dff6ff" stroke="{OUTLINE}" stroke-width="5"/>
  <path d="M170 300 q60 -120 200 -150" fill="none" stroke="#ffffff" stroke-width="22" stroke-linecap="round" stroke-opacity="0.8"/>
  {bulbs}{shelves}{bottles}{swatches}
  <rect y="700" width="640" height="24" fill="#ff8ac4" stroke="{OUTLINE}" stroke-width="4"/>
  <rect y="722" width="640" height="238" fill="#fff0f7"/>{tiles}""")
