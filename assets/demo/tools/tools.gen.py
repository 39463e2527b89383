"""The pictures of the desktop's tools page (demo/tools/): the dressing room, the lit mirror, the
band-member bust (one picture per bone of bust.ExportJson: the green clay mask, the spots under
it, the dirt on the tee, the hidden stickers and the clear bases of the blush and face-paint
canvases), the tools in their three states (resting, picked up, in use), the tray pads, the event
badges on the mirror frame (off and lit) and the bubble of the move count, the star meter, the
wand's star, the CLEAR button, what the painting tools lay down (blush, face
paint, shadowed eyes), the brushes (only their alpha counts: it is the stamp), the foam bubble and
the rub cloth's sparkle.

Sizes are points of the 640 x 960 design area the page lays out.
"""
import sys

from assets_svg import OUTLINE, star, star_points, svg, text, write_all

PINK, HOT, LILAC, MINT, SUN, SKY = "#ff9ccf", "#ff2e88", "#b69cff", "#5fe0b7", "#ffd43b", "#7cc8ff"
SKIN, SKIN_DARK = "#ffd9bf", "#f0b48f"


def room():
    stripes = "".join(
        f'<rect x="{x}" y="0" width="40" height="700" fill="#ffc4e3"/>' for x in range(0, 640, 80))
    dots = "".join(
        f'<polygon points="{star_points(40 + (i * 97) % 600, 40 + (i * 61) % 300, 9, 4)}" '
        f'fill="#ffffff" fill-opacity="0.7"/>' for i in range(14))
    body = f"""
  <defs>
    <linearGradient id="table" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#c98bff"/><stop offset="1" stop-color="#8f5be0"/>
    </linearGradient>
  </defs>
  <rect width="640" height="960" fill="#ffdcef"/>
  {stripes}
  {dots}
  <rect x="0" y="690" width="640" height="18" fill="#ff7ab8" stroke="{OUTLINE}" stroke-width="3"/>
  <rect x="0" y="706" width="640" height="254" fill="url(#table)"/>
  <rect x="0" y="706" width="640" height="10" fill="#ffffff" fill-opacity="0.35"/>
  <ellipse cx="90" cy="672" rx="40" ry="16" fill="#3b1d2e" fill-opacity="0.15"/>
  <rect x="58" y="600" width="64" height="72" rx="14" fill="{MINT}" stroke="{OUTLINE}" stroke-width="4"/>
  <path d="M66 604 q24 -40 48 0" fill="#ff6fb1" stroke="{OUTLINE}" stroke-width="4"/>
  <rect x="520" y="628" width="70" height="46" rx="10" fill="{SKY}" stroke="{OUTLINE}" stroke-width="4"/>
  <circle cx="555" cy="651" r="12" fill="#ffffff" stroke="{OUTLINE}" stroke-width="3"/>"""
    return svg(640, 960, body)


def mirror():
    w, h = 460, 600
    bulbs = []
    for i in range(7):
        x = 40 + i * (w - 80) / 6
        bulbs += [(x, 22), (x, h - 22)]
    for i in range(1, 6):
        y = 22 + i * (h - 44) / 6
        bulbs += [(22, y), (w - 22, y)]
    glow = "".join(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="20" fill="url(#halo)"/>' for x, y in bulbs)
    lamps = "".join(
        f'<circle cx="{x:.1f}" cy="{y:.1f}" r="10" fill="#fff6b0" stroke="#c98a00" stroke-width="3"/>'
        f'<circle cx="{x - 3:.1f}" cy="{y - 3:.1f}" r="3" fill="#ffffff"/>' for x, y in bulbs)
    body = f"""
  <defs>
    <radialGradient id="halo"><stop offset="0" stop-color="#fff7a8" stop-opacity="0.95"/>
      <stop offset="1" stop-color="#fff7a8" stop-opacity="0"/></radialGradient>
    <linearGradient id="glass" x1="0" y1="0" x2="1" y2="1">
      <stop offset="0" stop-color="#e9f7ff"/><stop offset="1" stop-color="#a9d8f5"/>
    </linearGradient>
    <linearGradient id="gold" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#ffe27a"/><stop offset="1" stop-color="#f5a623"/>
    </linearGradient>
  </defs>
  <rect x="6" y="6" width="{w - 12}" height="{h - 12}" rx="46" fill="url(#gold)" stroke="{OUTLINE}" stroke-width="6"/>
  <rect x="44" y="44" width="{w - 88}" height="{h - 88}" rx="30" fill="url(#glass)" stroke="{OUTLINE}" stroke-width="5"/>
  <path d="M70 200 L200 70 L250 70 L70 250 Z" fill="#ffffff" fill-opacity="0.55"/>
  <path d="M70 300 L300 70 L320 70 L70 320 Z" fill="#ffffff" fill-opacity="0.4"/>
  {glow}{lamps}"""
    return svg(w, h, body)


def face():
    # Head, neck and shoulders in a band tee; the bone's centre is the picture's centre.
    body = f"""
  <path d="M30 330 q0 -70 90 -80 h60 q90 10 90 80 v30 h-240 z" fill="#3c3a78" stroke="{OUTLINE}" stroke-width="5"/>
  <path d="M150 268 l14 24 l-14 24 l-14 -24 z" fill="{SUN}" stroke="{OUTLINE}" stroke-width="3"/>
  <rect x="126" y="200" width="48" height="60" rx="14" fill="{SKIN_DARK}" stroke="{OUTLINE}" stroke-width="5"/>
  <ellipse cx="150" cy="120" rx="104" ry="118" fill="{SKIN}" stroke="{OUTLINE}" stroke-width="6"/>
  <ellipse cx="46" cy="130" rx="14" ry="22" fill="{SKIN}" stroke="{OUTLINE}" stroke-width="5"/>
  <ellipse cx="254" cy="130" rx="14" ry="22" fill="{SKIN}" stroke="{OUTLINE}" stroke-width="5"/>
  <circle cx="44" cy="156" r="6" fill="{HOT}" stroke="{OUTLINE}" stroke-width="2"/>
  <path d="M144 138 q6 12 12 0" fill="none" stroke="{SKIN_DARK}" stroke-width="5" stroke-linecap="round"/>"""
    return svg(300, 360, body)


def hair_back():
    body = f"""
  <path d="M40 170 q-30 -150 130 -150 q160 0 130 150 l16 150 q-20 20 -60 10 l-10 -120 h-150 l-10 120 q-40 10 -60 -10 z"
        fill="#8a4dff" stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round"/>"""
    return svg(340, 360, body)


def hair_front():
    body = f"""
  <path d="M20 120 q10 -110 130 -110 q120 0 130 110 q-40 -20 -60 -60 q-20 50 -80 50 q30 -20 30 -50 q-40 60 -110 70 q-20 0 -40 -10 z"
        fill="#a66bff" stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round"/>
  <path d="M80 40 q30 -20 70 -20" fill="none" stroke="#ffffff" stroke-opacity="0.6" stroke-width="7" stroke-linecap="round"/>
  <polygon points="{star_points(240, 50, 20, 9)}" fill="{SUN}" stroke="{OUTLINE}" stroke-width="3"/>"""
    return svg(300, 140, body)


def eye():
    body = f"""
  <ellipse cx="30" cy="34" rx="24" ry="28" fill="#ffffff" stroke="{OUTLINE}" stroke-width="4"/>
  <circle cx="32" cy="38" r="15" fill="#5a3fd1"/>
  <circle cx="32" cy="38" r="7" fill="{OUTLINE}"/>
  <circle cx="26" cy="31" r="5" fill="#ffffff"/>
  <path d="M6 16 q24 -20 48 0" fill="none" stroke="{OUTLINE}" stroke-width="5" stroke-linecap="round"/>"""
    return svg(60, 66, body)


def cheek():
    body = """
  <ellipse cx="30" cy="20" rx="28" ry="18" fill="#ff5fa2" fill-opacity="0.85"/>
  <path d="M14 16 l6 8 M26 14 l6 8 M38 16 l6 8" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>"""
    return svg(60, 40, body)


def lips():
    body = f"""
  <path d="M6 14 q34 10 68 0 q-8 26 -34 26 q-26 0 -34 -26 z" fill="#ff3d7f" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>
  <path d="M10 15 q30 8 60 0" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2"/>"""
    return svg(80, 44, body)


# --- tools: (resting, picked up, in use) -------------------------------------------------

def sponge_shape():
    return f"""
  <rect x="-40" y="-30" width="80" height="60" rx="24" fill="#ffb3d4" stroke="{OUTLINE}" stroke-width="5"/>
  <circle cx="-16" cy="-8" r="6" fill="#ff7ab8"/><circle cx="10" cy="8" r="7" fill="#ff7ab8"/>
  <circle cx="18" cy="-12" r="4" fill="#ff7ab8"/><circle cx="-20" cy="14" r="4" fill="#ff7ab8"/>"""


def glitter_shape():
    return f"""
  <rect x="-8" y="-10" width="16" height="80" rx="8" fill="{LILAC}" stroke="{OUTLINE}" stroke-width="4"/>
  <rect x="-12" y="-22" width="24" height="18" rx="5" fill="#d0d6e2" stroke="{OUTLINE}" stroke-width="4"/>
  <path d="M-14 -22 q14 -60 28 0 z" fill="{SUN}" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>
  <circle cx="-4" cy="-40" r="3" fill="#ffffff"/><circle cx="5" cy="-32" r="2.5" fill="#ffffff"/>"""


def comb_shape():
    teeth = "".join(f'<rect x="{-44 + i * 11}" y="-2" width="6" height="34" rx="3" fill="{SKY}" stroke="{OUTLINE}" stroke-width="3"/>'
                    for i in range(9))
    return f"""{teeth}
  <rect x="-50" y="-22" width="100" height="26" rx="12" fill="{SKY}" stroke="{OUTLINE}" stroke-width="5"/>
  <circle cx="-30" cy="-9" r="4" fill="#ffffff"/>"""


def wand_shape():
    return f"""
  <rect x="-6" y="-2" width="12" height="76" rx="6" fill="{HOT}" stroke="{OUTLINE}" stroke-width="4"/>
  <polygon points="{star_points(0, -26, 34, 15)}" fill="{SUN}" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>
  <circle cx="-6" cy="-32" r="4" fill="#ffffff"/>"""


def lipstick_shape():
    return f"""
  <rect x="-22" y="10" width="44" height="56" rx="8" fill="{SUN}" stroke="{OUTLINE}" stroke-width="5"/>
  <rect x="-18" y="-6" width="36" height="20" rx="5" fill="#e8e8f0" stroke="{OUTLINE}" stroke-width="4"/>
  <path d="M-14 -6 v-30 q0 -12 28 -26 v56 z" fill="#ff3d7f" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>"""


def tool_pictures(name, shape, label):
    w, h = 130, 170
    resting = svg(w, h, f'<g transform="translate(65 82)">{shape}</g>{text(65, 162, label, 17)}')
    lifted = svg(w, h, f"""
  <defs><radialGradient id="glow"><stop offset="0" stop-color="#ffffff"/>
  <stop offset="0.6" stop-color="#fff3a0"/><stop offset="1" stop-color="#fff3a0" stop-opacity="0"/></radialGradient></defs>
  <circle cx="65" cy="80" r="64" fill="url(#glow)"/>
  <g transform="translate(65 80) scale(1.08)">{shape}</g>{text(65, 162, label, 17, fill=SUN)}""")
    # In use: bigger and tilted, the acting end up and to the left of the finger.
    use = svg(170, 190, f'<g transform="translate(85 100) rotate(-20) scale(1.25)">{shape}</g>')
    return {f"{name}_n.png": resting, f"{name}_s.png": lifted, f"{name}_u.png": use}


def pad():
    body = f"""
  <ellipse cx="70" cy="30" rx="66" ry="26" fill="#ffffff" fill-opacity="0.45" stroke="#ffffff" stroke-width="4"/>
  <ellipse cx="70" cy="26" rx="52" ry="16" fill="#ffffff" fill-opacity="0.35"/>"""
    return svg(140, 60, body)


def tray():
    body = f"""
  <rect x="8" y="8" width="624" height="236" rx="42" fill="#ff8fc6" stroke="{OUTLINE}" stroke-width="6"/>
  <rect x="24" y="22" width="592" height="196" rx="32" fill="#ffb8dc"/>
  <rect x="40" y="30" width="560" height="14" rx="7" fill="#ffffff" fill-opacity="0.5"/>"""
    return svg(640, 252, body)


BADGES = {"begin": ("BEGIN", MINT), "move": ("MOVE", SKY), "done": ("DONE", SUN),
          "click": ("CLICK", "#ff9b3d"), "cancel": ("CANCEL", LILAC), "no": ("NO", "#ff4d6d")}


def badge(word, colour, lit):
    fill = colour if lit else "#d9cfe6"
    words = "#ffffff" if lit else "#9d8fb3"
    halo = (f'<rect x="0" y="0" width="76" height="42" rx="21" fill="#fff7a8" fill-opacity="0.9"/>' if lit else "")
    body = f"""{halo}
  <rect x="4" y="4" width="68" height="34" rx="17" fill="{fill}" stroke="{OUTLINE}" stroke-width="4"/>
  {text(38, 27, word, 14 if len(word) > 5 else 16, fill=words, stroke=OUTLINE if lit else None)}"""
    return svg(76, 42, body)


def count_bubble():
    body = f"""
  <rect x="3" y="3" width="46" height="30" rx="15" fill="#ffffff" stroke="{OUTLINE}" stroke-width="4"/>"""
    return svg(52, 36, body)


def meter_bar():
    body = f"""
  <rect x="4" y="8" width="432" height="48" rx="24" fill="#6b3fa0" stroke="{OUTLINE}" stroke-width="5"/>
  <rect x="14" y="18" width="412" height="28" rx="14" fill="#4a2775"/>"""
    return svg(440, 64, body)


def meter_fill():
    body = """
  <defs><linearGradient id="f" x1="0" y1="0" x2="1" y2="0">
    <stop offset="0" stop-color="#ff7ab8"/><stop offset="1" stop-color="#ffd43b"/></linearGradient></defs>
  <rect x="0" y="0" width="412" height="28" rx="14" fill="url(#f)"/>
  <rect x="10" y="4" width="392" height="7" rx="3.5" fill="#ffffff" fill-opacity="0.5"/>"""
    return svg(412, 28, body)


def notch(lit):
    if lit:
        return svg(52, 52, star(26, 27, 23, fill=SUN, stroke=OUTLINE, stroke_width=4, inner_ratio=0.5))
    return svg(52, 52, star(26, 27, 23, fill="#8e79b8", stroke=OUTLINE, stroke_width=4, inner_ratio=0.5))


def pop_star():
    body = f"""
  <polygon points="{star_points(40, 40, 38, 18)}" fill="{SUN}" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>
  <circle cx="32" cy="34" r="5" fill="#ffffff"/>"""
    return svg(80, 80, body)


def title():
    body = f"""
  <rect x="6" y="8" width="348" height="70" rx="35" fill="{HOT}" stroke="{OUTLINE}" stroke-width="6"/>
  <rect x="24" y="16" width="312" height="14" rx="7" fill="#ffffff" fill-opacity="0.35"/>
  {text(180, 58, "GLAM ROOM", 34)}
  {star(26, 20, 16, fill=SUN, stroke=OUTLINE, stroke_width=3)}{star(334, 66, 14, fill=SUN, stroke=OUTLINE, stroke_width=3)}"""
    return svg(360, 86, body)


# --- the bones the new tools work on -------------------------------------------------------
CLAY, CLAY_DARK = "#8fd694", "#5fae6a"


def mask():
    # A green clay mask over the face's oval (centre (106, 118) here), with holes for the eyes and
    # the mouth, which sit above it anyway.
    dots = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{CLAY_DARK}" fill-opacity="0.55"/>'
                   for x, y, r in ((50, 70, 6), (150, 60, 5), (70, 150, 7), (160, 150, 6), (106, 60, 4),
                                   (40, 120, 4), (174, 110, 5), (100, 215, 5), (130, 200, 4)))
    body = f"""
  <defs><mask id="holes"><rect width="212" height="236" fill="#ffffff"/>
    <ellipse cx="64" cy="108" rx="27" ry="30" fill="#000000"/><ellipse cx="148" cy="108" rx="27" ry="30" fill="#000000"/>
    <ellipse cx="106" cy="186" rx="40" ry="22" fill="#000000"/></mask></defs>
  <g mask="url(#holes)">
    <ellipse cx="106" cy="118" rx="100" ry="112" fill="{CLAY}" stroke="{OUTLINE}" stroke-width="5"/>
    <path d="M30 80 q30 -60 90 -66" fill="none" stroke="#ffffff" stroke-opacity="0.5" stroke-width="10" stroke-linecap="round"/>
    {dots}
  </g>
  <ellipse cx="64" cy="108" rx="27" ry="30" fill="none" stroke="{CLAY_DARK}" stroke-width="4"/>
  <ellipse cx="148" cy="108" rx="27" ry="30" fill="none" stroke="{CLAY_DARK}" stroke-width="4"/>
  <ellipse cx="106" cy="186" rx="40" ry="22" fill="none" stroke="{CLAY_DARK}" stroke-width="4"/>"""
    return svg(212, 236, body)


def spot():
    body = f"""
  <circle cx="13" cy="13" r="10" fill="#ff5a5f" stroke="#c23a4a" stroke-width="3"/>
  <circle cx="10" cy="10" r="3" fill="#ffffff" fill-opacity="0.8"/>"""
    return svg(26, 26, body)


def dirt(turn, fill="#a0703c", dark="#6b4423", light="#d9a86c"):
    body = f"""
  <g transform="rotate({turn} 28 20)">
  <path d="M8 22 q-4 -14 12 -14 q6 -8 18 -2 q14 0 12 14 q4 12 -12 12 q-8 6 -18 0 q-14 2 -12 -10 z"
        fill="{fill}" stroke="{dark}" stroke-width="3" stroke-linejoin="round"/>
  <circle cx="20" cy="18" r="3" fill="{dark}"/><circle cx="36" cy="24" r="2.5" fill="{dark}"/>
  <circle cx="30" cy="14" r="2" fill="{light}"/></g>"""
    return svg(56, 40, body)


def sticker(colour):
    body = f"""
  <polygon points="{star_points(26, 27, 25, 12)}" fill="#ffffff" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>
  <polygon points="{star_points(26, 27, 18, 8.5)}" fill="{colour}"/>
  <circle cx="21" cy="22" r="3" fill="#ffffff"/>"""
    return svg(52, 52, body)


def clear_base(w, h):
    # A canvas base: the canvas takes its size from here and starts empty.
    return svg(w, h, "")


# --- what the painting tools lay down ------------------------------------------------------

def heart_path(cx, cy, r):
    return (f"M{cx} {cy + r} l{-r} {-r} a{r / 2} {r / 2} 0 0 1 {r} {-r} a{r / 2} {r / 2} 0 0 1 {r} {r} z")


def blush():
    # Two rosy cheeks at (36, 25) and (164, 25), the cheek bones' places, each with a small heart.
    cheeks = "".join(
        f'<ellipse cx="{x}" cy="25" rx="32" ry="20" fill="url(#rose)"/>'
        f'<path d="{heart_path(x + 12, 14, 6)}" fill="#ffffff" fill-opacity="0.9"/>' for x in (36, 164))
    body = f"""
  <defs><radialGradient id="rose"><stop offset="0" stop-color="#ff3d8b" stop-opacity="0.95"/>
    <stop offset="0.7" stop-color="#ff5fa2" stop-opacity="0.8"/><stop offset="1" stop-color="#ff7ab8" stop-opacity="0"/></radialGradient></defs>
  {cheeks}"""
    return svg(200, 50, body)


def facepaint():
    # Centred on the face's oval: a star on the left cheek, a rainbow on the right, little stars
    # on the forehead.
    rainbow = "".join(
        f'<path d="M{150 + 6 * i} 172 a{24 - 6 * i} {24 - 6 * i} 0 0 1 {48 - 12 * i} 0" fill="none" stroke="{c}" stroke-width="6"/>'
        for i, c in enumerate(("#ff4d6d", SUN, MINT, SKY)))
    body = f"""
  <polygon points="{star_points(46, 158, 24, 11)}" fill="{SUN}" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>
  {rainbow}
  <path d="M146 172 h56" stroke="{OUTLINE}" stroke-width="3" stroke-linecap="round"/>
  {"".join(f'<polygon points="{star_points(x, 62, 9, 4)}" fill="{c}" stroke="{OUTLINE}" stroke-width="2"/>'
           for x, c in ((80, HOT), (110, LILAC), (140, SKY)))}"""
    return svg(220, 240, body)


def shadowed_eye(flip):
    # The eye with a shimmering lid: the same eye as eye.png, shadow between its top and the iris.
    a, b = ("#b069ff", "#ff6fb1") if not flip else ("#ff6fb1", "#b069ff")
    body = f"""
  <defs><linearGradient id="lid" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="{a}"/>
    <stop offset="1" stop-color="{b}"/></linearGradient>
    <clipPath id="white"><ellipse cx="30" cy="34" rx="24" ry="28"/></clipPath></defs>
  <ellipse cx="30" cy="34" rx="24" ry="28" fill="#ffffff" stroke="{OUTLINE}" stroke-width="4"/>
  <rect x="0" y="0" width="60" height="30" fill="url(#lid)" clip-path="url(#white)"/>
  <circle cx="20" cy="14" r="1.8" fill="#ffffff"/><circle cx="38" cy="12" r="1.5" fill="#ffffff"/>
  <circle cx="32" cy="38" r="15" fill="#5a3fd1"/>
  <circle cx="32" cy="38" r="7" fill="{OUTLINE}"/>
  <circle cx="26" cy="31" r="5" fill="#ffffff"/>
  <ellipse cx="30" cy="34" rx="24" ry="28" fill="none" stroke="{OUTLINE}" stroke-width="4"/>
  <path d="M6 16 q24 -20 48 0" fill="none" stroke="{OUTLINE}" stroke-width="5" stroke-linecap="round"/>"""
    return svg(60, 66, body)


def clear_button():
    body = f"""
  <rect x="4" y="4" width="112" height="48" rx="24" fill="#ff5c7a" stroke="{OUTLINE}" stroke-width="5"/>
  <rect x="18" y="10" width="84" height="9" rx="4.5" fill="#ffffff" fill-opacity="0.45"/>
  {text(60, 38, "CLEAR", 22)}"""
    return svg(120, 56, body)


def brush(w, shape):
    return svg(w, w, f'<defs><radialGradient id="g"><stop offset="0" stop-color="#fff" stop-opacity="1"/>'
                     f'<stop offset="0.55" stop-color="#fff" stop-opacity="0.85"/>'
                     f'<stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient></defs>{shape}')


def brushes():
    blobs = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="url(#g)"/>'
                    for x, y, r in ((28, 28, 26), (16, 20, 12), (40, 36, 12), (38, 16, 10)))
    return {
        "brush_soft.png": brush(44, '<circle cx="22" cy="22" r="22" fill="url(#g)"/>'),
        "brush_lip.png": brush(18, '<circle cx="9" cy="9" r="9" fill="url(#g)"/>'),
        "brush_sponge.png": brush(56, blobs),
        "brush_round.png": svg(36, 36, '<circle cx="18" cy="18" r="17" fill="#ffffff"/>'),
    }


def bubble():
    body = f"""
  <circle cx="20" cy="20" r="17" fill="#eaf8ff" fill-opacity="0.88" stroke="{SKY}" stroke-width="3"/>
  <path d="M10 15 q4 -7 11 -8" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>
  <circle cx="27" cy="27" r="2.5" fill="#ffffff"/>"""
    return svg(40, 40, body)


def sparkle():
    return svg(32, 32, f'<polygon points="{star_points(16, 16, 15, 4, tips=4)}" fill="#ffffff"/>')


# --- the new tools -------------------------------------------------------------------------
# Each shape's acting end is where the table's points put the finger (see DemoTools.csv).

def blush_shape():  # acting end (0, -48)
    return f"""
  <rect x="-7" y="6" width="14" height="62" rx="7" fill="{HOT}" stroke="{OUTLINE}" stroke-width="4"/>
  <rect x="-11" y="-6" width="22" height="16" rx="4" fill="#d0d6e2" stroke="{OUTLINE}" stroke-width="4"/>
  <path d="M-12 -6 q-20 -26 0 -44 q12 -8 24 0 q20 18 0 44 z" fill="#ff7ab8" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>
  <path d="M-8 -40 q8 -6 16 0" fill="none" stroke="#ff2e88" stroke-width="6" stroke-linecap="round"/>"""


def tryon_shape():  # acting end (0, -44)
    return f"""
  <circle cx="0" cy="54" r="14" fill="{LILAC}" stroke="{OUTLINE}" stroke-width="4"/>
  <rect x="-6" y="-10" width="12" height="56" rx="6" fill="{SKY}" stroke="{OUTLINE}" stroke-width="4"/>
  <rect x="-26" y="-26" width="52" height="18" rx="8" fill="#ffffff" stroke="{OUTLINE}" stroke-width="4"/>
  <polygon points="{star_points(0, -36, 18, 8)}" fill="{SUN}" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>"""


def shadow_shape():  # acting end (0, -52)
    return f"""
  <rect x="-5" y="-36" width="10" height="100" rx="5" fill="{LILAC}" stroke="{OUTLINE}" stroke-width="4"/>
  <ellipse cx="0" cy="-44" rx="11" ry="16" fill="#b069ff" stroke="{OUTLINE}" stroke-width="4"/>
  <circle cx="-3" cy="-48" r="3" fill="#ffffff"/>"""


def lips_shape():  # acting end (0, -50)
    return f"""
  <rect x="-16" y="4" width="32" height="62" rx="10" fill="#ffb3d4" stroke="{OUTLINE}" stroke-width="4"/>
  <rect x="-12" y="14" width="24" height="40" rx="6" fill="#e8174a" fill-opacity="0.8"/>
  <rect x="-4" y="-34" width="8" height="40" rx="4" fill="#d0d6e2" stroke="{OUTLINE}" stroke-width="3"/>
  <ellipse cx="0" cy="-42" rx="9" ry="12" fill="#e8174a" stroke="{OUTLINE}" stroke-width="4"/>"""


def wipe_shape():  # acting end (0, 0)
    holes = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#4fb7a0"/>' for x, y, r in ((-16, -10, 6), (12, -14, 5), (16, 12, 7), (-10, 16, 5)))
    return f"""
  <ellipse cx="0" cy="0" rx="42" ry="36" fill="{MINT}" stroke="{OUTLINE}" stroke-width="5"/>{holes}"""


def cleanser_shape():  # acting end (0, 0)
    edge = " ".join(f"{36 * __import__('math').cos(a / 12 * 6.2832) * (1 if a % 2 else 0.9):.1f},"
                    f"{36 * __import__('math').sin(a / 12 * 6.2832) * (1 if a % 2 else 0.9):.1f}" for a in range(12))
    return f"""
  <polygon points="{edge}" fill="#ffffff" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>
  <circle cx="0" cy="0" r="18" fill="#d6f1ff"/>
  <path d="M22 -46 q10 14 0 20 q-10 -6 0 -20 z" fill="{SKY}" stroke="{OUTLINE}" stroke-width="3"/>"""


def foam_shape():  # acting end (0, 0)
    return f"""
  <circle cx="0" cy="0" r="36" fill="#fff3fa" stroke="{OUTLINE}" stroke-width="5"/>
  <path d="M-36 0 q36 18 72 0" fill="none" stroke="#ffb3d4" stroke-width="6"/>
  <rect x="-10" y="-46" width="20" height="14" rx="6" fill="{HOT}" stroke="{OUTLINE}" stroke-width="4"/>
  {"".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#eaf8ff" stroke="{SKY}" stroke-width="2.5"/>' for x, y, r in ((30, -30, 9), (42, -8, 6), (-34, -28, 7)))}"""


def shower_shape():  # acting end (0, -14): the middle of the head
    drops = "".join(f'<path d="M{x} {y} q5 8 0 12 q-5 -4 0 -12 z" fill="{SKY}" stroke="{OUTLINE}" stroke-width="2"/>'
                    for x, y in ((-18, 14), (0, 22), (18, 14), (-9, 38), (9, 40)))
    return f"""
  <path d="M20 -30 q30 -30 34 10 v50" fill="none" stroke="#d0d6e2" stroke-width="12" stroke-linecap="round"/>
  <path d="M20 -30 q30 -30 34 10 v50" fill="none" stroke="{OUTLINE}" stroke-width="4" stroke-linecap="round" stroke-opacity="0.4"/>
  <path d="M-32 -6 q32 -34 64 0 z" fill="{SKY}" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>
  {"".join(f'<circle cx="{x}" cy="-8" r="2.5" fill="#ffffff"/>' for x in (-20, -10, 0, 10, 20))}
  {drops}"""


def dryer_shape():  # acting end (-52, -14): the nozzle
    return f"""
  <rect x="8" y="0" width="20" height="56" rx="8" fill="{HOT}" stroke="{OUTLINE}" stroke-width="5"/>
  <rect x="-44" y="-30" width="70" height="34" rx="16" fill="{HOT}" stroke="{OUTLINE}" stroke-width="5"/>
  <rect x="-58" y="-26" width="18" height="26" rx="5" fill="#d0d6e2" stroke="{OUTLINE}" stroke-width="4"/>
  <circle cx="14" cy="-13" r="10" fill="#ffffff" stroke="{OUTLINE}" stroke-width="3"/>
  <path d="M-70 -22 h-8 M-70 -13 h-12 M-70 -4 h-8" stroke="{SKY}" stroke-width="4" stroke-linecap="round"/>"""


def finder_shape():  # acting end (-8, -22): the middle of the lens
    return f"""
  <rect x="10" y="6" width="14" height="56" rx="7" fill="{SUN}" stroke="{OUTLINE}" stroke-width="4" transform="rotate(-35 17 6)"/>
  <circle cx="-8" cy="-22" r="30" fill="#d6f1ff" fill-opacity="0.8" stroke="{LILAC}" stroke-width="10"/>
  <circle cx="-8" cy="-22" r="30" fill="none" stroke="{OUTLINE}" stroke-width="3"/>
  <path d="M-26 -30 q8 -14 22 -14" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>"""


def concealer_shape():  # acting end (0, -50)
    return f"""
  <rect x="-15" y="-20" width="30" height="86" rx="9" fill="{MINT}" stroke="{OUTLINE}" stroke-width="4"/>
  <rect x="-15" y="14" width="30" height="12" fill="#ffffff" fill-opacity="0.6"/>
  <path d="M-11 -20 v-22 q0 -10 11 -12 q11 2 11 12 v22 z" fill="#f0c7a4" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>"""


def cloth_shape():  # acting end (0, 0)
    return f"""
  <path d="M-42 -30 q20 -10 42 0 q22 -10 42 0 v60 q-20 10 -42 0 q-22 10 -42 0 z" fill="{SKY}" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>
  <path d="M-32 -14 q16 -8 32 0 q16 -8 32 0 M-32 14 q16 -8 32 0 q16 -8 32 0" fill="none" stroke="#ffffff" stroke-width="4" stroke-dasharray="6 5"/>"""


def polisher_shape():  # acting end (0, 26): the middle of the pad
    return f"""
  <rect x="-10" y="-50" width="20" height="46" rx="9" fill="{LILAC}" stroke="{OUTLINE}" stroke-width="4"/>
  <rect x="-34" y="-8" width="68" height="20" rx="8" fill="{SUN}" stroke="{OUTLINE}" stroke-width="4"/>
  <ellipse cx="0" cy="26" rx="38" ry="14" fill="#ffffff" stroke="{OUTLINE}" stroke-width="4"/>
  <path d="M-24 26 h48" stroke="#d0d6e2" stroke-width="4" stroke-linecap="round" stroke-dasharray="4 6"/>"""


NEW_TOOLS = (("blush", blush_shape, "BLUSH"), ("tryon", tryon_shape, "TRY ON"), ("shadow", shadow_shape, "SHADOW"),
             ("lips", lips_shape, "LIPS"), ("wipe", wipe_shape, "WIPE"), ("cleanser", cleanser_shape, "CLEANSER"),
             ("foam", foam_shape, "FOAM"), ("shower", shower_shape, "SHOWER"), ("dryer", dryer_shape, "DRYER"),
             ("finder", finder_shape, "FINDER"), ("concealer", concealer_shape, "CONCEALER"),
             ("cloth", cloth_shape, "CLOTH"), ("polisher", polisher_shape, "POLISH"))


def bust_extras():
    images = {"mask.png": mask(), "spot.png": spot(), "star_1.png": sticker(SUN), "star_2.png": sticker(SKY),
              "blush_clear.png": clear_base(200, 50), "facepaint_clear.png": clear_base(220, 240),
              "blush.png": blush(), "facepaint.png": facepaint(),
              "shadow_l.png": shadowed_eye(False), "shadow_r.png": shadowed_eye(True),
              "bubble.png": bubble(), "sparkle.png": sparkle(), "btn_clear.png": clear_button()}
    for i, turn in enumerate((0, 140, 250), 1):
        images[f"dirt_{i}.png"] = dirt(turn)
    images.update(brushes())
    for name, shape, label in NEW_TOOLS:
        images.update(tool_pictures(name, shape(), label))
    return images


# --- the game logics' bones and tools --------------------------------------------------------
# The bust's extra bones: the lash, headband and eye-mask slots start empty (canvases or skins the
# tools fill); the wild brow, the mud, the face stickers and the freckles are the parts the PARTS
# tools trim, scrub, peel and dot on.
MUD, MUD_DARK = "#8a5a2e", "#4f3016"  # wetter and darker than the dirt on the tee


def wild_brow():
    tufts = "".join(f'<path d="M{x} 20 q{3 - (i % 2) * 6} -14 {2 + (i % 3)} -18" fill="none" stroke="#4a2d14" '
                    f'stroke-width="4" stroke-linecap="round"/>' for i, x in enumerate(range(12, 100, 8)))
    body = f"""
  <path d="M6 18 q50 -20 98 0 q-4 8 -10 8 q-40 -12 -78 0 q-8 0 -10 -8 z" fill="#8a5a2b" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>
  {tufts}"""
    return svg(110, 28, body)


def face_sticker(kind):
    if kind == "star":
        shape = f'<polygon points="{star_points(19, 20, 17, 8)}" fill="{SUN}" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>'
    else:
        shape = f'<path d="{heart_path(19, 9, 12)}" fill="{HOT}" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>'
    return svg(38, 38, f'{shape}<circle cx="14" cy="15" r="2.5" fill="#ffffff"/>')


def freckle():
    dots = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#c9764a"/>' for x, y, r in ((6, 8, 3), (14, 5, 2.5), (20, 10, 3)))
    return svg(26, 16, dots)


def puff():
    body = """
  <circle cx="20" cy="22" r="13" fill="#ffffff"/><circle cx="11" cy="16" r="9" fill="#ffffff"/>
  <circle cx="29" cy="15" r="9" fill="#ffffff"/>"""
    return svg(40, 40, body)


def eye_mask(kind):
    # What an eye-mask tool holds and lays on an eye: a cucumber slice or a star patch, big enough
    # to cover the eye (60 x 66).
    if kind == "cucumber":
        seeds = "".join(f'<ellipse cx="{37 + 14 * __import__("math").cos(a * 1.047):.1f}" cy="{37 + 14 * __import__("math").sin(a * 1.047):.1f}" '
                        f'rx="3" ry="5" fill="#eaffc8" transform="rotate({a * 60} {37 + 14 * __import__("math").cos(a * 1.047):.1f} '
                        f'{37 + 14 * __import__("math").sin(a * 1.047):.1f})"/>' for a in range(6))
        body = f"""
  <circle cx="37" cy="37" r="34" fill="#3fa34d" stroke="{OUTLINE}" stroke-width="4"/>
  <circle cx="37" cy="37" r="27" fill="#b7ec7a"/>
  <circle cx="37" cy="37" r="20" fill="#d7f7a8"/>{seeds}
  <path d="M18 24 q8 -10 20 -12" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>"""
    else:
        body = f"""
  <polygon points="{star_points(37, 39, 35, 20)}" fill="{LILAC}" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>
  <polygon points="{star_points(37, 39, 22, 12)}" fill="#d9ccff"/>
  <circle cx="30" cy="30" r="4" fill="#ffffff"/>"""
    return svg(74, 74, body)


def switch_button(word, colour):
    body = f"""
  <rect x="4" y="4" width="102" height="42" rx="21" fill="{colour}" stroke="{OUTLINE}" stroke-width="4"/>
  <rect x="16" y="9" width="78" height="8" rx="4" fill="#ffffff" fill-opacity="0.45"/>
  {text(55, 33, word, 18 if len(word) < 6 else 15)}"""
    return svg(110, 50, body)


def event_pill():
    body = f"""
  <rect x="4" y="4" width="292" height="36" rx="18" fill="#ffffff" fill-opacity="0.92" stroke="{OUTLINE}" stroke-width="4"/>"""
    return svg(300, 44, body)


def lash_shape():  # acting end (0, -50): the wand's tip
    return f"""
  <rect x="-8" y="-30" width="16" height="96" rx="8" fill="{LILAC}" stroke="{OUTLINE}" stroke-width="4"/>
  <rect x="-5" y="-56" width="10" height="30" rx="5" fill="{OUTLINE}"/>
  {"".join(f'<path d="M-5 {y} h-7 M5 {y} h7" stroke="{OUTLINE}" stroke-width="3" stroke-linecap="round"/>' for y in range(-54, -28, 6))}"""


def gloss_shape():  # acting end (0, -50): the wand's tip
    return f"""
  <rect x="-18" y="0" width="36" height="66" rx="12" fill="#ffd1e6" stroke="{OUTLINE}" stroke-width="4"/>
  <rect x="-13" y="14" width="26" height="42" rx="8" fill="{HOT}" fill-opacity="0.75"/>
  <path d="M-8 24 q4 -6 10 -6" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>
  <rect x="-4" y="-36" width="8" height="38" rx="4" fill="#d0d6e2" stroke="{OUTLINE}" stroke-width="3"/>
  <path d="M0 -60 q12 12 0 22 q-12 -10 0 -22 z" fill="{HOT}" stroke="{OUTLINE}" stroke-width="3"/>"""


def rouge_shape():  # acting end (0, -30): the puff
    return f"""
  <ellipse cx="0" cy="20" rx="36" ry="16" fill="{SUN}" stroke="{OUTLINE}" stroke-width="4"/>
  <ellipse cx="0" cy="16" rx="26" ry="9" fill="#ff6fa8" stroke="{OUTLINE}" stroke-width="3"/>
  <circle cx="0" cy="-30" r="22" fill="#ffe0ef" stroke="{OUTLINE}" stroke-width="4"/>
  <circle cx="-6" cy="-36" r="5" fill="#ffffff"/>"""


def glow_shape():  # acting end (0, -46): the fan brush
    return f"""
  <rect x="-6" y="-10" width="12" height="74" rx="6" fill="{MINT}" stroke="{OUTLINE}" stroke-width="4"/>
  <path d="M-4 -10 l-26 -34 q30 -16 60 0 l-26 34 z" fill="#ffb3d4" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>
  {"".join(f'<path d="M0 -12 L{x} -44" stroke="#ff6fa8" stroke-width="2"/>' for x in (-18, -6, 6, 18))}"""


def band_shape():  # acting end (0, -30): the roller
    return f"""
  <rect x="-5" y="-4" width="10" height="70" rx="5" fill="#d0d6e2" stroke="{OUTLINE}" stroke-width="3"/>
  <rect x="-34" y="-42" width="68" height="30" rx="12" fill="{SKY}" stroke="{OUTLINE}" stroke-width="4"/>
  <path d="M-26 -27 h52" stroke="#ffffff" stroke-width="4" stroke-dasharray="6 5"/>
  <path d="M0 -12 v8" stroke="{OUTLINE}" stroke-width="4"/>"""


def bar_soap_shape():  # acting end (0, 0)
    return f"""
  <rect x="-38" y="-24" width="76" height="48" rx="18" fill="#ffc6e4" stroke="{OUTLINE}" stroke-width="5"/>
  <rect x="-26" y="-14" width="52" height="14" rx="7" fill="#ffffff" fill-opacity="0.6"/>
  {"".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#eaf8ff" stroke="{SKY}" stroke-width="2.5"/>' for x, y, r in ((30, -30, 9), (-30, -30, 6), (40, 20, 7)))}"""


def towel_shape():  # acting end (0, 0)
    return f"""
  <rect x="-40" y="-34" width="80" height="68" rx="14" fill="{SUN}" stroke="{OUTLINE}" stroke-width="5"/>
  <path d="M-40 14 h80 M-40 22 h80" stroke="#ff8a3d" stroke-width="5"/>
  <path d="M-28 -22 q28 -8 56 0" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>"""


def feather_shape():  # acting end (0, -48)
    return f"""
  <path d="M0 60 L0 -10" stroke="{OUTLINE}" stroke-width="4" stroke-linecap="round"/>
  <path d="M0 -60 q-28 24 -14 60 q8 6 14 8 q6 -2 14 -8 q14 -36 -14 -60 z" fill="#ffb3d4" stroke="{OUTLINE}" stroke-width="4"/>
  <path d="M0 -54 v62" stroke="#ff6fa8" stroke-width="3"/>"""


def peel_shape():  # acting end (0, -40): the tweezers' tips
    return f"""
  <path d="M-4 -46 L-14 50 q14 16 28 0 L4 -46" fill="none" stroke="#d0d6e2" stroke-width="10" stroke-linejoin="round"/>
  <path d="M-4 -46 L-14 50 q14 16 28 0 L4 -46" fill="none" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>
  <circle cx="0" cy="20" r="8" fill="{HOT}" stroke="{OUTLINE}" stroke-width="3"/>"""


def trim_shape():  # acting end (0, -40): the trimmer's head
    return f"""
  <rect x="-16" y="-24" width="32" height="88" rx="12" fill="{HOT}" stroke="{OUTLINE}" stroke-width="4"/>
  <rect x="-20" y="-50" width="40" height="26" rx="6" fill="#d0d6e2" stroke="{OUTLINE}" stroke-width="4"/>
  <path d="M-14 -50 v-6 M-6 -50 v-6 M2 -50 v-6 M10 -50 v-6" stroke="{OUTLINE}" stroke-width="3"/>
  <circle cx="0" cy="10" r="7" fill="#ffffff" stroke="{OUTLINE}" stroke-width="3"/>"""


def scrub_shape():  # acting end (0, 0)
    bristles = "".join(f'<rect x="{x}" y="14" width="6" height="16" rx="3" fill="{SKY}" stroke="{OUTLINE}" stroke-width="2"/>'
                       for x in range(-36, 37, 12))
    return f"""{bristles}
  <rect x="-42" y="-22" width="84" height="38" rx="16" fill="{MINT}" stroke="{OUTLINE}" stroke-width="5"/>
  <rect x="-30" y="-14" width="60" height="10" rx="5" fill="#ffffff" fill-opacity="0.6"/>"""


def dotter_shape():  # acting end (0, -48): the pen's tip
    return f"""
  <rect x="-10" y="-24" width="20" height="88" rx="8" fill="#ff8a3d" stroke="{OUTLINE}" stroke-width="4"/>
  <path d="M-10 -24 l10 -30 l10 30 z" fill="#f0c7a4" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>
  <circle cx="0" cy="-50" r="4" fill="#c9764a"/>"""


def preview_shape():  # acting end (0, -44): a wand of stars
    return f"""
  <rect x="-6" y="-20" width="12" height="84" rx="6" fill="{SKY}" stroke="{OUTLINE}" stroke-width="4"/>
  <circle cx="0" cy="-38" r="22" fill="#ffffff" stroke="{OUTLINE}" stroke-width="4"/>
  <polygon points="{star_points(0, -38, 15, 7)}" fill="{HOT}"/>"""


def pad_shape():  # acting end (0, 0): a cotton pad
    return f"""
  <circle cx="0" cy="0" r="36" fill="#ffffff" stroke="{OUTLINE}" stroke-width="5"/>
  <circle cx="0" cy="0" r="26" fill="none" stroke="#d6f1ff" stroke-width="5" stroke-dasharray="5 5"/>
  <path d="M-20 -14 q8 -10 20 -12" fill="none" stroke="#ffb3d4" stroke-width="4" stroke-linecap="round"/>"""


def remover_shape():  # acting end (0, -40): the pump's pad
    return f"""
  <rect x="-24" y="-6" width="48" height="70" rx="12" fill="{LILAC}" stroke="{OUTLINE}" stroke-width="5"/>
  <rect x="-16" y="10" width="32" height="26" rx="6" fill="#ffffff" fill-opacity="0.7"/>
  <rect x="-8" y="-26" width="16" height="22" rx="4" fill="#d0d6e2" stroke="{OUTLINE}" stroke-width="3"/>
  <ellipse cx="0" cy="-38" rx="26" ry="12" fill="#ffffff" stroke="{OUTLINE}" stroke-width="4"/>"""


def mask_tool(kind):
    # The mask tools: the mask on a small dish in the slot; in hand, the mask alone (it is what the
    # eye takes), held by its middle.
    label = "CUCUMBER" if kind == "cucumber" else "STAR PATCH"
    inner = eye_mask(kind).split(">", 1)[1].rsplit("</svg>", 1)[0]
    dish = f'<ellipse cx="65" cy="120" rx="56" ry="16" fill="#ffffff" stroke="{OUTLINE}" stroke-width="4"/>'
    resting = svg(130, 170, f'{dish}<g transform="translate(28 44)">{inner}</g>{text(65, 162, label, 15)}')
    lifted = svg(130, 170, f"""
  <defs><radialGradient id="glow"><stop offset="0" stop-color="#ffffff"/>
  <stop offset="0.6" stop-color="#fff3a0"/><stop offset="1" stop-color="#fff3a0" stop-opacity="0"/></radialGradient></defs>
  <circle cx="65" cy="80" r="64" fill="url(#glow)"/>{dish}<g transform="translate(28 44)">{inner}</g>{text(65, 162, label, 15, fill=SUN)}""")
    return {f"{kind}_n.png": resting, f"{kind}_s.png": lifted, f"{kind}_u.png": eye_mask(kind)}


GAME_TOOLS = (("lash", lash_shape, "LASHES"), ("gloss", gloss_shape, "GLOSS"), ("rouge", rouge_shape, "ROUGE"), ("glow", glow_shape, "GLOW"),
              ("band", band_shape, "BAND"), ("soap", bar_soap_shape, "SOAP"), ("towel", towel_shape, "TOWEL"),
              ("feather", feather_shape, "TICKLE"), ("peel", peel_shape, "PEEL"), ("trim", trim_shape, "TRIM"),
              ("scrub", scrub_shape, "SCRUB"), ("dotter", dotter_shape, "FRECKLE"), ("preview", preview_shape, "PREVIEW"),
              ("pad", pad_shape, "COTTON"), ("remover", remover_shape, "REMOVER"))


def game_logic_pictures():
    images = {"lash_clear.png": clear_base(160, 36), "headband_clear.png": clear_base(240, 44),
              "eye_mask_clear.png": clear_base(64, 70), "brow.png": wild_brow(), "freckle.png": freckle(),
              "sticker_star.png": face_sticker("star"), "sticker_heart.png": face_sticker("heart"),
              "puff.png": puff(), "event.png": event_pill(),
              "btn_style_1.png": switch_button("STYLE 1", LILAC), "btn_style_2.png": switch_button("STYLE 2", HOT),
              "btn_paint.png": switch_button("PAINT", MINT), "btn_erase.png": switch_button("ERASE", "#ff8a3d")}
    for i, turn in enumerate((0, 120, 230), 1):
        images[f"mud_{i}.png"] = dirt(turn, MUD, MUD_DARK, "#c8a06a")
    for name, shape, label in GAME_TOOLS:
        images.update(tool_pictures(name, shape(), label))
    images.update(mask_tool("cucumber"))
    images.update(mask_tool("starpatch"))
    return images


def main(out_dir):
    images = {
        "room.png": room(), "mirror.png": mirror(), "tray.png": tray(), "pad.png": pad(),
        "face.png": face(), "hair_1.png": hair_back(), "hair_2.png": hair_front(),
        "eye.png": eye(), "cheek.png": cheek(), "lips.png": lips(),
        "meter.png": meter_bar(), "meter_fill.png": meter_fill(),
        "notch_off.png": notch(False), "notch_on.png": notch(True), "pop_star.png": pop_star(),
        "title.png": title(), "count.png": count_bubble(),
    }
    images.update(tool_pictures("sponge", sponge_shape(), "SPONGE"))
    images.update(tool_pictures("glitter", glitter_shape(), "GLITTER"))
    images.update(tool_pictures("comb", comb_shape(), "COMB"))
    images.update(tool_pictures("wand", wand_shape(), "WAND"))
    images.update(tool_pictures("lipstick", lipstick_shape(), "LIPSTICK"))
    images.update(bust_extras())
    images.update(game_logic_pictures())
    for key, (word, colour) in BADGES.items():
        images[f"badge_{key}_off.png"] = badge(word, colour, False)
        images[f"badge_{key}_on.png"] = badge(word, colour, True)
    write_all(out_dir, images)


if __name__ == "__main__":
    main(sys.argv[1])
