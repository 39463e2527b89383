"""The pictures of the desktop's effects page (demo/effects/): the dressing room with its table,
the stand the showcase tool rests on, the six showcase tools in their three states (resting,
picked up, in use: brush, shower, oil bottle, lipstick, lash wand and the eye-mask card whose
picked-up picture is one mask), the effect panel with its five phase rows, the step arrows, the
PLAY and TOOL buttons and the ACTIVE and LOCK lamps (off and lit); the empty root of eyes.ExportJson,
whose two slots over the bust's eyes show a mask once it is put on.

Sizes are points of the 640 x 960 design area the page lays out.
"""
import sys

from assets_svg import OUTLINE, star_points, svg, text, write_all

PINK, HOT, LILAC, MINT, SUN, SKY, CORAL = "#ff9ccf", "#ff2e88", "#b69cff", "#5fe0b7", "#ffd43b", "#7cc8ff", "#ff8a65"


def backdrop():
    hearts = "".join(
        f'<polygon points="{star_points(40 + (i * 113) % 580, 60 + (i * 71) % 380, 10, 4)}" '
        f'fill="#ffffff" fill-opacity="0.75"/>' for i in range(16))
    stripes = "".join(f'<rect x="{x}" y="0" width="36" height="480" fill="#ffe08a" fill-opacity="0.45"/>'
                      for x in range(18, 640, 72))
    body = f"""
  <defs><linearGradient id="wood" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#ffb36b"/><stop offset="1" stop-color="#e07b39"/></linearGradient></defs>
  <rect width="640" height="960" fill="#fff1c9"/>
  {stripes}{hearts}
  <rect x="24" y="14" width="592" height="70" rx="35" fill="{HOT}" stroke="{OUTLINE}" stroke-width="6"/>
  {text(320, 64, "TOOL EFFECTS", 38, fill="#ffffff")}
  <rect x="0" y="446" width="640" height="20" fill="#ff7ab8" stroke="{OUTLINE}" stroke-width="4"/>
  <rect x="0" y="464" width="640" height="94" fill="url(#wood)" stroke="{OUTLINE}" stroke-width="4"/>
  <rect x="0" y="468" width="640" height="10" fill="#ffffff" fill-opacity="0.35"/>
  <circle cx="40" cy="510" r="10" fill="{SUN}" stroke="{OUTLINE}" stroke-width="3"/>
  <circle cx="600" cy="510" r="10" fill="{SUN}" stroke="{OUTLINE}" stroke-width="3"/>
  <rect x="0" y="556" width="640" height="404" fill="#c98bff"/>"""
    return svg(640, 960, body)


def stand():
    body = f"""
  <ellipse cx="100" cy="44" rx="92" ry="30" fill="#3b1d2e" fill-opacity="0.18"/>
  <ellipse cx="100" cy="34" rx="92" ry="28" fill="{MINT}" stroke="{OUTLINE}" stroke-width="5"/>
  <ellipse cx="100" cy="28" rx="70" ry="16" fill="#ffffff" fill-opacity="0.45"/>"""
    return svg(200, 80, body)


# --- the showcase tools; each shape is drawn round (0, 0) ---------------------------------

def brush_shape():
    return f"""
  <rect x="-9" y="-6" width="18" height="86" rx="9" fill="{LILAC}" stroke="{OUTLINE}" stroke-width="4"/>
  <rect x="-14" y="-22" width="28" height="20" rx="5" fill="#e8e8f0" stroke="{OUTLINE}" stroke-width="4"/>
  <path d="M-18 -22 q18 -70 36 0 z" fill="{PINK}" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>
  <circle cx="-5" cy="-42" r="4" fill="#ffffff"/><circle cx="6" cy="64" r="4" fill="#ffffff"/>"""


def shower_shape():
    holes = "".join(f'<circle cx="{x}" cy="{y}" r="3.5" fill="#2f6fb0"/>'
                    for x, y in ((-14, -40), (0, -40), (14, -40), (-7, -30), (7, -30), (-21, -30), (21, -30)))
    return f"""
  <rect x="-8" y="-10" width="16" height="88" rx="8" fill="#e8e8f0" stroke="{OUTLINE}" stroke-width="4"/>
  <path d="M-36 -22 q36 -46 72 0 z" fill="{SKY}" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>
  {holes}
  <path d="M-20 -14 l-6 14 M0 -14 v16 M20 -14 l6 14" stroke="#7cc8ff" stroke-width="4" stroke-linecap="round"/>"""


def oil_shape():
    return f"""
  <rect x="-30" y="-20" width="60" height="90" rx="22" fill="{SUN}" stroke="{OUTLINE}" stroke-width="5"/>
  <rect x="-12" y="-44" width="24" height="26" rx="6" fill="{CORAL}" stroke="{OUTLINE}" stroke-width="4"/>
  <path d="M-8 -44 q8 -20 16 0" fill="{CORAL}" stroke="{OUTLINE}" stroke-width="4"/>
  <path d="M0 10 q-14 18 0 30 q14 -12 0 -30 z" fill="#ff9b3d" stroke="{OUTLINE}" stroke-width="3"/>
  <rect x="-22" y="-12" width="10" height="50" rx="5" fill="#ffffff" fill-opacity="0.6"/>"""


def lipstick_shape():
    return f"""
  <rect x="-22" y="14" width="44" height="62" rx="8" fill="{SUN}" stroke="{OUTLINE}" stroke-width="5"/>
  <rect x="-18" y="-4" width="36" height="20" rx="5" fill="#e8e8f0" stroke="{OUTLINE}" stroke-width="4"/>
  <path d="M-14 -4 v-34 q0 -12 28 -28 v62 z" fill="{HOT}" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>
  <path d="M-8 -10 v-26" stroke="#ffffff" stroke-width="4" stroke-linecap="round" stroke-opacity="0.7"/>"""


def lash_shape():
    bristles = "".join(f'<path d="M{-14 + (i % 2) * 28} {-64 + i * 6} h{-10 if i % 2 == 0 else 10}" '
                       f'stroke="{OUTLINE}" stroke-width="3" stroke-linecap="round"/>' for i in range(8))
    return f"""
  <rect x="-10" y="-2" width="20" height="80" rx="10" fill="#8a4dff" stroke="{OUTLINE}" stroke-width="4"/>
  <rect x="-4" y="-70" width="8" height="70" rx="4" fill="#3b1d2e"/>
  {bristles}
  <circle cx="0" cy="40" r="6" fill="{SUN}" stroke="{OUTLINE}" stroke-width="3"/>"""


def mask_shape(scale=1.0):
    return f"""<g transform="scale({scale})">
  <path d="M-28 0 q0 -22 28 -22 q28 0 28 22 q0 22 -28 22 q-28 0 -28 -22 z" fill="#8ee68a" stroke="{OUTLINE}" stroke-width="4"/>
  <ellipse cx="0" cy="0" rx="18" ry="12" fill="#c9f7b5"/>
  <circle cx="-8" cy="-3" r="2.5" fill="#5fb35a"/><circle cx="6" cy="4" r="2.5" fill="#5fb35a"/>
  <circle cx="8" cy="-6" r="2" fill="#5fb35a"/>
  <path d="M-18 -12 q6 -6 14 -6" stroke="#ffffff" stroke-width="3" stroke-linecap="round" fill="none"/></g>"""


def tool_pictures(name, shape, label):
    w, h = 140, 180
    resting = svg(w, h, f'<g transform="translate(70 84)">{shape}</g>{text(70, 172, label, 17)}')
    lifted = svg(w, h, f"""
  <defs><radialGradient id="glow"><stop offset="0" stop-color="#ffffff"/>
  <stop offset="0.6" stop-color="#fff3a0"/><stop offset="1" stop-color="#fff3a0" stop-opacity="0"/></radialGradient></defs>
  <circle cx="70" cy="84" r="68" fill="url(#glow)"/>
  <g transform="translate(70 84) scale(1.08)">{shape}</g>{text(70, 172, label, 17, fill=SUN)}""")
    use = svg(170, 190, f'<g transform="translate(85 100) rotate(-20) scale(1.2)">{shape}</g>')
    return {f"{name}_n.png": resting, f"{name}_s.png": lifted, f"{name}_u.png": use}


def eyemask_pictures():
    # The card: two dotted seats, which the masks (the picked-up picture, put at 30 % and 70 %
    # of the card's width by the tool's rest look) cover.
    seats = "".join(f'<ellipse cx="{x}" cy="64" rx="30" ry="24" fill="#ffffff" stroke="#5fb35a" '
                    f'stroke-width="3" stroke-dasharray="6 5"/>' for x in (48, 112))
    card = svg(160, 130, f"""
  <rect x="6" y="10" width="148" height="108" rx="26" fill="{PINK}" stroke="{OUTLINE}" stroke-width="5"/>
  <rect x="18" y="18" width="124" height="12" rx="6" fill="#ffffff" fill-opacity="0.5"/>
  {seats}{text(80, 110, "EYE MASK", 15)}""")
    one = svg(64, 52, f'<g transform="translate(32 26)">{mask_shape()}</g>')
    return {"eyemask_n.png": card, "eyemask_s.png": one, "eyemask_u.png": one}


# --- the panel ------------------------------------------------------------------------

PHASES = (("default", "DEFAULT", MINT), ("before", "BEFORE", SKY), ("using", "USING", SUN),
          ("click", "CLICK", CORAL), ("after", "AFTER", LILAC))


def panel():
    body = f"""
  <rect x="6" y="6" width="628" height="408" rx="40" fill="#ffd6ec" stroke="{OUTLINE}" stroke-width="6"/>
  <rect x="22" y="18" width="596" height="14" rx="7" fill="#ffffff" fill-opacity="0.6"/>"""
    return svg(640, 420, body)


def row(word, colour):
    body = f"""
  <rect x="3" y="3" width="614" height="56" rx="28" fill="#ffffff" stroke="{OUTLINE}" stroke-width="4"/>
  <rect x="9" y="9" width="138" height="44" rx="22" fill="{colour}" stroke="{OUTLINE}" stroke-width="3"/>
  {text(78, 39, word, 20)}
  <rect x="204" y="10" width="262" height="42" rx="12" fill="#fff8e6" stroke="#e8c9a0" stroke-width="3"/>"""
    return svg(620, 62, body)


def arrow(left):
    tip = "M16 24 L32 12 L32 36 Z" if left else "M32 24 L16 12 L16 36 Z"
    return svg(48, 48, f"""
  <circle cx="24" cy="24" r="21" fill="{HOT}" stroke="{OUTLINE}" stroke-width="4"/>
  <path d="{tip}" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2.5" stroke-linejoin="round"/>""")


def button(word, colour, w, h=50):
    return svg(w, h, f"""
  <rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="{(h - 6) / 2}" fill="{colour}" stroke="{OUTLINE}" stroke-width="4"/>
  <rect x="14" y="8" width="{w - 28}" height="8" rx="4" fill="#ffffff" fill-opacity="0.5"/>
  {text(w / 2, h / 2 + 7, word, 19)}""")


def lamp(word, colour, pale, lit):
    bulb = colour if lit else "#c9bfd6"
    pill = pale if lit else "#ffffff"
    halo = f'<circle cx="30" cy="30" r="27" fill="#fff7a8" fill-opacity="0.9"/>' if lit else ""
    return svg(150, 60, f"""
  <rect x="3" y="6" width="144" height="48" rx="24" fill="{pill}" stroke="{OUTLINE}" stroke-width="4"/>
  {halo}<circle cx="30" cy="30" r="18" fill="{bulb}" stroke="{OUTLINE}" stroke-width="4"/>
  <circle cx="24" cy="24" r="5" fill="#ffffff" fill-opacity="0.8"/>
  {text(96, 38, word, 19, fill="#ffffff" if lit else "#9d8fb3", stroke=OUTLINE if lit else None)}""")


def eyes_base():
    # The root of the eye slots over the bust's eyes: nothing to see.
    return svg(4, 4, '<rect width="4" height="4" fill="#ffffff" fill-opacity="0"/>')


def main(out_dir):
    images = {"eyes_base.png": eyes_base(), "backdrop.png": backdrop(), "stand.png": stand(), "panel.png": panel(),
              "arrow_l.png": arrow(True), "arrow_r.png": arrow(False),
              "btn_play.png": button("PLAY", "#38c172", 84), "btn_tool.png": button("TOOL", SKY, 130),
              "lamp_active_off.png": lamp("ACTIVE", SUN, "#ffb347", False),
              "lamp_active_on.png": lamp("ACTIVE", SUN, "#ffb347", True),
              "lamp_lock_off.png": lamp("LOCK", "#ff4d6d", "#ff8fa3", False),
              "lamp_lock_on.png": lamp("LOCK", "#ff4d6d", "#ff8fa3", True)}
    for key, word, colour in PHASES:
        images[f"row_{key}.png"] = row(word, colour)
    for name, shape, label in (("brush", brush_shape, "BRUSH"), ("shower", shower_shape, "SHOWER"),
                               ("oil", oil_shape, "OIL"), ("lipstick", lipstick_shape, "LIPSTICK"),
                               ("lash", lash_shape, "LASH")):
        images.update(tool_pictures(name, shape(), label))
    images.update(eyemask_pictures())
    write_all(out_dir, images)


if __name__ == "__main__":
    main(sys.argv[1])
