"""The pictures of the desktop's paint page (demo/paint/): the craft table, the band poster the
player rubs into view, its frame, the three brushes, the buttons with their words, the coverage
meter, the colouring card (its segment picture of flat regions and the same-size coloured picture)
and the guitarist's parts (one picture per bone of guitarist.ExportJson) with the shirt pattern and
the guitar's paint; the tools of the bar that paints the guitarist (PaintTools.csv: brush, eraser
and roller, each resting, picked up and in use), the roller's stamp and its colour swatches.

Sizes are points of the 640 x 960 design area the page lays out.
"""
import sys

from assets_svg import OUTLINE, star, star_points, svg, text, write_all

PINK, HOT, LILAC, MINT, SUN, SKY, ORANGE = "#ff9ccf", "#ff2e88", "#b69cff", "#5fe0b7", "#ffd43b", "#7cc8ff", "#ff9b3d"
SKIN = "#ffd9bf"


def table():
    dots = "".join(
        f'<circle cx="{(i * 113) % 640}" cy="{(i * 71) % 960}" r="{4 + i % 5}" fill="#ffffff" fill-opacity="0.35"/>'
        for i in range(40))
    planks = "".join(f'<rect x="0" y="{y}" width="640" height="4" fill="#e8a25a" fill-opacity="0.6"/>' for y in range(60, 960, 120))
    body = f"""
  <defs><linearGradient id="wood" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#ffe2a8"/><stop offset="1" stop-color="#ffc978"/></linearGradient></defs>
  <rect width="640" height="960" fill="url(#wood)"/>
  {planks}{dots}
  <rect x="14" y="18" width="612" height="56" rx="28" fill="{HOT}" stroke="{OUTLINE}" stroke-width="5"/>
  {text(320, 58, "CRAFT TABLE", 32)}
  {star(40, 46, 18, fill=SUN, stroke=OUTLINE, stroke_width=3)}{star(600, 46, 18, fill=SUN, stroke=OUTLINE, stroke_width=3)}"""
    return svg(640, 960, body)


def poster():
    # The band poster: a stage under a big star, the band's name in bubble letters.
    rays = "".join(
        f'<polygon points="140,150 {140 + 260 * __import__("math").cos(a / 10 * 6.283):.1f},'
        f'{150 + 260 * __import__("math").sin(a / 10 * 6.283):.1f} '
        f'{140 + 260 * __import__("math").cos((a + 0.5) / 10 * 6.283):.1f},'
        f'{150 + 260 * __import__("math").sin((a + 0.5) / 10 * 6.283):.1f}" fill="#ff6fb1"/>' for a in range(10))
    body = f"""
  <defs><clipPath id="c"><rect width="280" height="300"/></clipPath></defs>
  <g clip-path="url(#c)">
  <rect width="280" height="300" fill="#ff3d8b"/>
  {rays}
  <polygon points="{star_points(140, 130, 92, 40)}" fill="{SUN}" stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round"/>
  <circle cx="118" cy="120" r="9" fill="{OUTLINE}"/><circle cx="162" cy="120" r="9" fill="{OUTLINE}"/>
  <path d="M118 150 q22 20 44 0" fill="none" stroke="{OUTLINE}" stroke-width="6" stroke-linecap="round"/>
  <rect x="0" y="222" width="280" height="78" fill="#6b3fa0"/>
  <rect x="0" y="222" width="280" height="8" fill="{SKY}"/>
  </g>
  {text(140, 262, "ROCK", 40, fill=MINT)}
  {text(140, 292, "STARS", 26, fill="#ffffff")}
  <rect x="3" y="3" width="274" height="294" rx="10" fill="none" stroke="{OUTLINE}" stroke-width="6"/>"""
    return svg(280, 300, body)


def frame():
    body = f"""
  <rect x="4" y="4" width="304" height="324" rx="22" fill="#ffffff" stroke="{OUTLINE}" stroke-width="6"/>
  <rect x="16" y="16" width="280" height="300" fill="#f3eaff"/>
  <path d="M26 40 L40 26 M60 30 L30 60" stroke="#d9c8f2" stroke-width="6" stroke-linecap="round"/>
  {text(156, 180, "RUB ME!", 30, fill="#c7b2ea", stroke=None)}
  <rect x="130" y="-2" width="52" height="22" rx="6" fill="{MINT}" fill-opacity="0.85" stroke="{OUTLINE}" stroke-width="3"/>"""
    return svg(312, 332, body)


def brush_soft():
    return svg(48, 48, """<defs><radialGradient id="g"><stop offset="0" stop-color="#fff" stop-opacity="1"/>
  <stop offset="0.5" stop-color="#fff" stop-opacity="0.8"/><stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient></defs>
  <circle cx="24" cy="24" r="24" fill="url(#g)"/>""")


def brush_hard():
    return svg(40, 40, '<circle cx="20" cy="20" r="19" fill="#ffffff"/>')


def brush_star():
    return svg(48, 48, f'<polygon points="{star_points(24, 25, 23, 10)}" fill="#ffffff"/>')


def button(word, colour, lit):
    w, h = 96, 46
    halo = f'<rect x="1" y="1" width="{w - 2}" height="{h - 2}" rx="22" fill="{SUN}" stroke="{OUTLINE}" stroke-width="2"/>' if lit else ""
    size = 17 if len(word) <= 5 else (15 if len(word) <= 7 else 13)
    body = f"""{halo}
  <rect x="{7 if lit else 4}" y="{7 if lit else 4}" width="{w - (14 if lit else 8)}" height="{h - (14 if lit else 8)}" rx="{16 if lit else 19}" fill="{colour}" stroke="{OUTLINE}" stroke-width="4"/>
  <rect x="14" y="9" width="{w - 28}" height="8" rx="4" fill="#ffffff" fill-opacity="0.45"/>
  {text(w / 2, 30, word, size)}"""
    return svg(w, h, body)


BUTTONS = {
    "soft": ("SOFT", SKY), "hard": ("HARD", SKY), "star": ("STAR", SKY),
    "paint": ("PAINT", MINT), "smooth": ("SMOOTH", MINT), "colour": ("COLOUR", MINT),
    "erase1": ("ERASE 1", ORANGE), "erase05": ("ERASE .5", ORANGE), "erase008": ("ERASE .08", ORANGE),
    "fill": ("FILL", LILAC), "clear": ("CLEAR", "#ff5c7a"),
    "move": ("MOVE", PINK), "size": ("SIZE", PINK), "turn": ("TURN", PINK),
}


def meter_bar():
    body = f"""
  <rect x="4" y="4" width="272" height="32" rx="16" fill="#6b3fa0" stroke="{OUTLINE}" stroke-width="4"/>
  <rect x="12" y="11" width="256" height="18" rx="9" fill="#4a2775"/>"""
    return svg(280, 40, body)


def meter_fill():
    body = """<defs><linearGradient id="f" x1="0" y1="0" x2="1" y2="0">
    <stop offset="0" stop-color="#5fe0b7"/><stop offset="1" stop-color="#ffd43b"/></linearGradient></defs>
  <rect x="0" y="0" width="256" height="18" rx="9" fill="url(#f)"/>
  <rect x="8" y="3" width="240" height="5" rx="2.5" fill="#ffffff" fill-opacity="0.5"/>"""
    return svg(256, 18, body)


# --- the colouring card: a flat-region segment picture and the coloured picture ------------------
CARD_W, CARD_H = 360, 200
REGIONS = [  # (segment colour, picture colour, shape)
    ("#ff0000", SKY, '<rect x="0" y="0" width="360" height="200"/>'),
    ("#00ff00", "#ff5fa2", '<path d="M60 170 q0 -90 70 -110 l80 -30 q30 40 0 60 l-60 30 q40 50 0 70 z"/>'),
    ("#0000ff", SUN, f'<polygon points="{star_points(280, 90, 60, 26)}"/>'),
    ("#ffff00", MINT, '<rect x="0" y="170" width="360" height="30"/>'),
]


def segment():
    shapes = "".join(f'<g fill="{seg}">{shape}</g>' for seg, _, shape in REGIONS)
    return svg(CARD_W, CARD_H, f'<g shape-rendering="crispEdges">{shapes}</g>')


def card_picture():
    shapes = "".join(f'<g fill="{pic}" stroke="{OUTLINE}" stroke-width="4">{shape}</g>' for _, pic, shape in REGIONS)
    return svg(CARD_W, CARD_H, shapes)


def card_frame():
    shapes = "".join(f'<g fill="none" stroke="{OUTLINE}" stroke-width="4">{shape}</g>' for _, _, shape in REGIONS[1:])
    body = f"""
  <rect x="4" y="4" width="{CARD_W + 24}" height="{CARD_H + 24}" rx="18" fill="#ffffff" stroke="{OUTLINE}" stroke-width="6"/>
  <g transform="translate(16 16)">{shapes}</g>"""
    return svg(CARD_W + 32, CARD_H + 32, body)


def card_hint():
    body = f"""
  <rect x="4" y="3" width="392" height="30" rx="15" fill="#ffffff" fill-opacity="0.85" stroke="{OUTLINE}" stroke-width="4"/>
  {text(200, 25, "TAP A SHAPE, THEN COLOUR IT!", 16, fill=HOT, stroke=None)}"""
    return svg(400, 36, body)


def card_lines():
    shapes = "".join(f'<g fill="none" stroke="{OUTLINE}" stroke-width="4">{shape}</g>' for _, _, shape in REGIONS[1:])
    return svg(CARD_W, CARD_H, shapes)


# --- the guitarist ---------------------------------------------------------------------------------
def body_pic():
    # The torso in a plain tee over jeans; the guitar's wooden body sits where the guitar bone is.
    body = f"""
  <rect x="50" y="150" width="30" height="90" rx="12" fill="#3f6fd8" stroke="{OUTLINE}" stroke-width="5"/>
  <rect x="100" y="150" width="30" height="90" rx="12" fill="#3f6fd8" stroke="{OUTLINE}" stroke-width="5"/>
  <ellipse cx="65" cy="242" rx="24" ry="10" fill="{OUTLINE}"/><ellipse cx="115" cy="242" rx="24" ry="10" fill="{OUTLINE}"/>
  <path d="M40 20 q50 -24 100 0 l4 140 h-108 z" fill="#fafafa" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>"""
    return svg(180, 256, body)


def shirt_pic():
    return svg(100, 120, f'<path d="M4 10 q46 -16 92 0 l2 106 h-96 z" fill="#ffffff" stroke="{OUTLINE}" stroke-width="4"/>')


def shirt_pattern():
    stripes = "".join(f'<rect x="0" y="{y}" width="100" height="12" fill="{c}"/>'
                      for y, c in zip(range(0, 120, 24), [HOT, SKY, MINT, SUN, LILAC]))
    stars = "".join(f'<polygon points="{star_points(20 + (i * 37) % 70, 16 + (i * 29) % 96, 9, 4)}" fill="#ffffff"/>'
                    for i in range(6))
    return svg(100, 120, f'<rect width="100" height="120" fill="{ORANGE}"/>{stripes}{stars}')


def guitar_shape(fill, stroke=True):
    s = f'stroke="{OUTLINE}" stroke-width="5"' if stroke else ""
    return (f'<path d="M40 20 q30 -16 40 10 q4 14 16 14 q26 -4 28 30 q2 40 -44 48 q-48 6 -66 -26 '
            f'q-14 -28 6 -44 q14 -10 20 -32 z" fill="{fill}" {s}/>')


def guitar_plain():
    # Wooden body, neck and head on the body bone: what the painted guitar covers.
    return svg(220, 140, f"""
  <rect x="120" y="54" width="80" height="16" rx="6" fill="#b86b2a" stroke="{OUTLINE}" stroke-width="4"/>
  <rect x="192" y="46" width="26" height="32" rx="6" fill="#7a4a1e" stroke="{OUTLINE}" stroke-width="4"/>
  <g transform="translate(0 6)">{guitar_shape("#e6b06a")}</g>
  <circle cx="72" cy="68" r="12" fill="{OUTLINE}"/>""")


def guitar_paint():
    flames = "".join(f'<path d="M{x} 130 q-10 -50 10 -90 q8 40 24 50 q4 -30 -4 -50 q30 30 20 90 z" fill="{c}"/>'
                     for x, c in zip(range(-10, 140, 36), [HOT, ORANGE, SUN, HOT, ORANGE]))
    return svg(140, 130, f'<rect width="140" height="130" fill="{LILAC}"/>{flames}'
                         f'<polygon points="{star_points(70, 50, 22, 9)}" fill="#ffffff"/>')


def guitar_clear():
    return svg(140, 130, "")


def guitar_stencil():
    # The painted guitar's outline: its body opaque, a transparent border all round.
    return svg(140, 130, f'<g transform="translate(0 6)">{guitar_shape("#ffffff", False)}</g>')


def arm():
    return svg(40, 110, f"""
  <rect x="8" y="4" width="24" height="86" rx="12" fill="#fafafa" stroke="{OUTLINE}" stroke-width="4"/>
  <circle cx="20" cy="92" r="14" fill="{SKIN}" stroke="{OUTLINE}" stroke-width="4"/>""")


def head():
    return svg(130, 140, f"""
  <path d="M10 70 q-4 -66 56 -66 q60 0 56 66 l-4 50 h-104 z" fill="#8a4dff" stroke="{OUTLINE}" stroke-width="5"/>
  <ellipse cx="65" cy="76" rx="44" ry="48" fill="{SKIN}" stroke="{OUTLINE}" stroke-width="5"/>
  <path d="M22 56 q40 -50 86 -4 q-30 -10 -50 -30 q-10 24 -36 34 z" fill="#a66bff" stroke="{OUTLINE}" stroke-width="4"/>
  <circle cx="50" cy="80" r="7" fill="{OUTLINE}"/><circle cx="80" cy="80" r="7" fill="{OUTLINE}"/>
  <circle cx="48" cy="78" r="2.5" fill="#ffffff"/><circle cx="78" cy="78" r="2.5" fill="#ffffff"/>
  <path d="M52 100 q13 12 26 0" fill="none" stroke="{OUTLINE}" stroke-width="4" stroke-linecap="round"/>
  <ellipse cx="36" cy="96" rx="8" ry="5" fill="#ff7ab8" fill-opacity="0.7"/><ellipse cx="94" cy="96" rx="8" ry="5" fill="#ff7ab8" fill-opacity="0.7"/>""")


def stage_panel():
    body = f"""
  <rect x="4" y="4" width="292" height="352" rx="26" fill="#7cc8ff" stroke="{OUTLINE}" stroke-width="6"/>
  <rect x="16" y="270" width="268" height="74" rx="14" fill="#6b3fa0"/>
  <circle cx="60" cy="60" r="26" fill="#fff7a8" fill-opacity="0.8"/><circle cx="240" cy="60" r="26" fill="#fff7a8" fill-opacity="0.8"/>"""
    return svg(300, 360, body)


# --- the tool bar over the guitarist: brush, eraser, roller -------------------------------------
# Each shape's acting end is where PaintTools.csv puts the finger: the in-use picture is the shape
# at 1.3 times its size, centred on a 110 x 110 picture.

def tool_brush():  # acting end (0, -36)
    return f"""
  <rect x="-6" y="-6" width="12" height="46" rx="6" fill="{SKY}" stroke="{OUTLINE}" stroke-width="4"/>
  <rect x="-9" y="-16" width="18" height="14" rx="3" fill="#d0d6e2" stroke="{OUTLINE}" stroke-width="3"/>
  <path d="M-9 -16 q-4 -14 9 -24 q13 10 9 24 z" fill="{HOT}" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>"""


def tool_eraser():  # acting end (0, 0)
    return f"""
  <rect x="-30" y="-18" width="60" height="36" rx="9" fill="#ff9ccf" stroke="{OUTLINE}" stroke-width="4"/>
  <rect x="-30" y="-18" width="24" height="36" rx="9" fill="{SKY}" stroke="{OUTLINE}" stroke-width="4"/>
  <path d="M-2 -10 h24" stroke="#ffffff" stroke-width="4" stroke-linecap="round" stroke-opacity="0.7"/>"""


def tool_roller():  # acting end (0, -24)
    return f"""
  <path d="M30 -24 h8 v22 h-38 v14" fill="none" stroke="#8e79b8" stroke-width="5" stroke-linejoin="round"/>
  <rect x="-6" y="10" width="12" height="30" rx="6" fill="{SUN}" stroke="{OUTLINE}" stroke-width="4"/>
  <rect x="-30" y="-34" width="60" height="20" rx="8" fill="{MINT}" stroke="{OUTLINE}" stroke-width="4"/>
  <path d="M-22 -28 h40" stroke="#ffffff" stroke-width="4" stroke-linecap="round" stroke-opacity="0.7"/>"""


def paint_tool(name, shape, label):
    w, h = 110, 84
    resting = svg(w, h, f'<g transform="translate(55 36) scale(0.8)">{shape}</g>{text(55, 80, label, 14)}')
    lifted = svg(w, h, f"""
  <defs><radialGradient id="glow"><stop offset="0" stop-color="#ffffff"/>
  <stop offset="0.6" stop-color="#fff3a0"/><stop offset="1" stop-color="#fff3a0" stop-opacity="0"/></radialGradient></defs>
  <circle cx="55" cy="40" r="42" fill="url(#glow)"/>
  <g transform="translate(55 36) scale(0.86)">{shape}</g>{text(55, 80, label, 14, fill=SUN)}""")
    use = svg(110, 110, f'<g transform="translate(55 55) scale(1.3)">{shape}</g>')
    return {f"tool_{name}_n.png": resting, f"tool_{name}_s.png": lifted, f"tool_{name}_u.png": use}


def tool_shelf():
    # The strip behind the bar's tools and the roller's swatches.
    body = f"""
  <rect x="3" y="3" width="614" height="82" rx="22" fill="#fff4dc" fill-opacity="0.9" stroke="#e8a25a" stroke-width="4"/>
  <rect x="408" y="12" width="198" height="64" rx="18" fill="#ffe2a8" stroke="#e8a25a" stroke-width="3"/>"""
    return svg(620, 88, body)


def brush_roller():
    return svg(44, 26, """<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#fff" stop-opacity="0"/><stop offset="0.25" stop-color="#fff" stop-opacity="1"/>
  <stop offset="0.75" stop-color="#fff" stop-opacity="1"/><stop offset="1" stop-color="#fff" stop-opacity="0"/></linearGradient></defs>
  <rect x="0" y="0" width="44" height="26" rx="10" fill="url(#g)"/>""")


# The roller's swatches: three flat colours and the flame picture it started with.
SWATCHES = {"mint": MINT, "sun": SUN, "sky": SKY}


def swatch(fill, lit, inner=""):
    ring = f'<circle cx="24" cy="24" r="23" fill="{SUN}" stroke="{OUTLINE}" stroke-width="2"/>' if lit else ""
    return svg(48, 48, f"""{ring}
  <circle cx="24" cy="24" r="17" fill="{fill}" stroke="{OUTLINE}" stroke-width="4"/>{inner}
  <path d="M16 18 q4 -6 11 -6" fill="none" stroke="#ffffff" stroke-width="3.5" stroke-linecap="round"/>""")


def swatches():
    images = {}
    for name, colour in SWATCHES.items():
        images[f"btn_swatch_{name}.png"] = swatch(colour, False)
        images[f"btn_swatch_{name}_on.png"] = swatch(colour, True)
    flame = (f'<path d="M16 36 q-4 -14 4 -22 q2 10 8 12 q2 -8 -2 -14 q12 10 6 24 z" fill="{ORANGE}" stroke="{OUTLINE}" stroke-width="2"/>')
    images["btn_swatch_flames.png"] = swatch(LILAC, False, flame)
    images["btn_swatch_flames_on.png"] = swatch(LILAC, True, flame)
    return images


def main(out_dir):
    images = {
        "table.png": table(), "poster.png": poster(), "frame.png": frame(),
        "brush_soft.png": brush_soft(), "brush_hard.png": brush_hard(), "brush_star.png": brush_star(),
        "meter.png": meter_bar(), "meter_fill.png": meter_fill(),
        "segment.png": segment(), "card.png": card_picture(), "card_frame.png": card_frame(), "card_lines.png": card_lines(),
        "card_hint.png": card_hint(),
        "body.png": body_pic(), "shirt.png": shirt_pic(), "shirt_pattern.png": shirt_pattern(),
        "guitar.png": guitar_plain(), "guitar_paint.png": guitar_paint(), "guitar_clear.png": guitar_clear(),
        "guitar_stencil.png": guitar_stencil(),
        "arm.png": arm(), "head.png": head(), "stage.png": stage_panel(),
    }
    images["brush_roller.png"] = brush_roller()
    images["tool_shelf.png"] = tool_shelf()
    images.update(swatches())
    for name, shape, label in (("brush", tool_brush, "BRUSH"), ("eraser", tool_eraser, "ERASER"), ("roller", tool_roller, "ROLLER")):
        images.update(paint_tool(name, shape(), label))
    for key, (word, colour) in BUTTONS.items():
        images[f"btn_{key}.png"] = button(word, colour, False)
        images[f"btn_{key}_on.png"] = button(word, colour, True)
    write_all(out_dir, images)


if __name__ == "__main__":
    main(sys.argv[1])
