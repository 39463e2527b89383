"""The pictures of the desktop's tools page (demo/tools/): the dressing room, the lit mirror, the
band-member bust (one picture per bone of bust.ExportJson), the five tools in their three states
(resting, picked up, in use), the tray pads, the event badges on the mirror frame (off and lit) and the
bubble of the move count,
the star meter and the wand's star.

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
    for key, (word, colour) in BADGES.items():
        images[f"badge_{key}_off.png"] = badge(word, colour, False)
        images[f"badge_{key}_on.png"] = badge(word, colour, True)
    write_all(out_dir, images)


if __name__ == "__main__":
    main(sys.argv[1])
