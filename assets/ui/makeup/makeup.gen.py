"""The make-up scene's pictures under ui/makeup/:

- items shown on the model's bones by category ("<cat>/<n>.png", or "<n>_<k>.png" for bone
  <cat>_<k>): hair (fringe _1 and back _2), eye (left _1, right _2), headwear, necklace,
  earings (left _1, right _2), face_painting; and "1.png", the fringe every visit starts with;
- what the painting tools lay down, at the size of the canvas bone they paint: brow, eyeliner,
  eye_shadow, bling_eye_shadow, lip, bling_lip, blush_brush, bling_eyelash; the five eyelash
  styles "eyelashes/<style>/1.png" and their colours "eyelash/<style>/<colour>.png";
- the blush tool's faces by colour ("blusher_<n>_d.png", "blusher_brush<n>_s.png");
- the tools of the bar ("tools/<tag>_d.png" resting, "_s.png" picked up, "_u.png" in use; the
  painting tools' tips point up-left so the drag point sits on the handle);
- the catalogue's item icons ("<cat>/icon/<n>.png" for eye, hair, headwear, necklace, earings,
  face_painting, lip, blush_brush): a thumbnail of the very item the cell puts on the model, on a
  bright card in the place's candy tile (tools/item_icons.py), so icon and item cannot disagree;
- grid icons, framed the same way, for the paint categories outside the catalogue
  ("<cat>/icon/<n>.png": brow, eyeliner, eye_shadow, bling_eye_shadow, bling_lip, bling_eyelash);
- the hints "brow_indicate.png" and "eyelash_indicate.png", the remover's dish "lip/lip_b.png".
Sizes are design points; canvas sizes match RigResources/makeup/makeup.gen.py.
"""
import math
import sys

from assets_svg import OUTLINE, star_points, svg, write_all
from item_icons import tile

COLOURS = ["#ff4f9a", "#8a4dff", "#3aa0ff", "#2ecf8f", "#ff9a1f", "#ffd43b"]
DARK = ["#b81d62", "#5a2bb8", "#1b6fc4", "#14935f", "#c46400", "#c99a00"]
HAIRS = ["#8a4dff", "#ff5fa8", "#3aa0ff", "#35d6a0", "#ff8a2a", "#ffd43b"]
LIPS = ["#ff2e6e", "#e0144c", "#ff7ab8", "#c04dff", "#ff6a3d", "#ff9ccf"]
W_OUT = f'stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round"'


def c(i):
    return COLOURS[(i - 1) % 6]


def d(i):
    return DARK[(i - 1) % 6]


# ---- items on the model -------------------------------------------------------------------

def fringe(i):
    col = HAIRS[i - 1]
    cut = ["q-40 -70 -110 -90 q20 40 10 70 q-40 -60 -120 -70 q-40 30 -80 90",
           "q-60 -50 -150 -60 q-60 10 -150 60",
           "q-30 -40 -75 -50 q-20 30 -20 40 q-40 -40 -90 -40 q-20 30 -20 40 q-30 -30 -75 10",
           "q-50 -90 -150 -90 q-100 0 -150 90",
           "q-20 -60 -60 -60 l-20 40 l-30 -40 l-30 40 l-30 -40 l-30 40 q-40 0 -60 60",
           "q-30 -80 -90 -80 q10 30 -10 60 q-40 -60 -100 -40 q-40 10 -50 60"][i - 1]
    return svg(340, 200, f"""
  <path d="M20 170 q-10 -160 150 -162 q160 2 150 162 {cut} Z" fill="{col}" {W_OUT}/>
  <path d="M90 50 q60 -34 140 -10" fill="none" stroke="#ffffff" stroke-opacity="0.6" stroke-width="12" stroke-linecap="round"/>""")


def hair_back(i):
    col = HAIRS[i - 1]
    length = [400, 300, 400, 360, 250, 400][i - 1]
    return svg(420, 460, f"""
  <path d="M210 10 q190 0 196 200 q4 {length - 200} -30 {length - 200 + 40} h-80 q20 -120 10 -200 h-192 q-10 80 10 200 h-80 q-34 -100 -30 -{length - 200 + 40} q6 -200 196 -200 Z"
        fill="{col}" {W_OUT}/>
  <path d="M80 120 q20 -70 90 -90" fill="none" stroke="#ffffff" stroke-opacity="0.5" stroke-width="12" stroke-linecap="round"/>""")


def eye(i, mirror):
    flip = ' transform="translate(76 0) scale(-1 1)"' if mirror else ""
    iris = ["#3aa0ff", "#2ecf8f", "#8a4dff", "#ff4f9a", "#ff9a1f", "#7a4a2a"][i - 1]
    shine = star_points(46, 28, 8, 3) if i >= 4 else None
    spark = (f'<polygon points="{shine}" fill="#ffffff"/>' if shine else
             '<circle cx="46" cy="28" r="6" fill="#ffffff"/>')
    return svg(76, 64, f"""<g{flip}>
  <ellipse cx="38" cy="34" rx="32" ry="26" fill="#ffffff" stroke="{OUTLINE}" stroke-width="5"/>
  <circle cx="40" cy="36" r="19" fill="{iris}" stroke="{OUTLINE}" stroke-width="3"/>
  <circle cx="40" cy="36" r="9" fill="#1b2150"/>{spark}<circle cx="33" cy="44" r="3" fill="#ffffff"/>
  <path d="M6 26 q32 -30 64 0" fill="none" stroke="{OUTLINE}" stroke-width="6" stroke-linecap="round"/></g>""")


def headwear(i):
    col, dk = c(i), d(i)
    shapes = [
        # a crown
        f'<path d="M40 110 l-10 -80 l50 40 l50 -60 l50 60 l50 -40 l-10 80 Z" fill="#ffd43b" {W_OUT}/>'
        f'<circle cx="130" cy="84" r="12" fill="#ff4f9a" {W_OUT}/><circle cx="80" cy="92" r="8" fill="#3aa0ff" {W_OUT}/>'
        f'<circle cx="180" cy="92" r="8" fill="#2ecf8f" {W_OUT}/>',
        # a big bow
        f'<path d="M130 70 l-90 -50 q-20 50 0 100 Z" fill="{col}" {W_OUT}/><path d="M130 70 l90 -50 q20 50 0 100 Z" fill="{col}" {W_OUT}/>'
        f'<circle cx="130" cy="70" r="20" fill="{dk}" {W_OUT}/>',
        # headphones
        f'<path d="M30 110 q0 -100 100 -100 q100 0 100 100" fill="none" stroke="{OUTLINE}" stroke-width="20"/>'
        f'<path d="M30 110 q0 -100 100 -100 q100 0 100 100" fill="none" stroke="{col}" stroke-width="10"/>'
        f'<rect x="6" y="70" width="44" height="48" rx="14" fill="{dk}" {W_OUT}/><rect x="210" y="70" width="44" height="48" rx="14" fill="{dk}" {W_OUT}/>',
        # star clips
        f'<polygon points="{star_points(70, 70, 40, 18)}" fill="#ffd43b" {W_OUT}/><polygon points="{star_points(190, 70, 40, 18)}" fill="{col}" {W_OUT}/>',
        # a tiara
        f'<path d="M20 110 q110 -60 220 0 l-10 10 q-100 -50 -200 0 Z" fill="#dfe8ff" {W_OUT}/>'
        f'<path d="M130 20 l24 50 h-48 Z" fill="#bfe4ff" {W_OUT}/><circle cx="130" cy="60" r="10" fill="{col}" {W_OUT}/>',
        # a rock cap with a lightning bolt
        f'<path d="M40 110 q0 -100 90 -100 q90 0 90 100 Z" fill="{col}" {W_OUT}/><rect x="20" y="98" width="220" height="18" rx="9" fill="{dk}" {W_OUT}/>'
        f'<path d="M140 30 l-30 40 h20 l-10 30 l34 -44 h-20 Z" fill="#ffd43b" {W_OUT}/>',
    ]
    return svg(260, 120, shapes[i - 1])


def necklace(i):
    col = c(i)
    beads = "".join(f'<circle cx="{100 + 84 * math.sin(a / 10):.1f}" cy="{50 - 40 * math.cos(a / 10):.1f}" r="7" fill="{COLOURS[(a + i) % 6]}" stroke="{OUTLINE}" stroke-width="3"/>'
                    for a in range(-14, 15, 4))
    pend = [f'<path d="M100 86 l-20 -24 q0 -14 10 -14 q10 0 10 10 q0 -10 10 -10 q10 0 10 14 Z" fill="{col}" {W_OUT}/>',
            f'<polygon points="{star_points(100, 66, 22, 10)}" fill="#ffd43b" {W_OUT}/>',
            f'<path d="M100 88 l-18 -22 l18 -22 l18 22 Z" fill="#7cf0ff" {W_OUT}/>',
            f'<path d="M92 48 v30 q-10 0 -10 6 q4 6 14 0 v-26 l16 -6 v-8 Z" fill="{col}" {W_OUT}/>',
            f'<circle cx="100" cy="66" r="18" fill="{col}" {W_OUT}/><circle cx="94" cy="60" r="5" fill="#ffffff"/>',
            f'<path d="M108 44 l-22 24 h14 l-10 20 l26 -28 h-14 Z" fill="#ffd43b" {W_OUT}/>'][i - 1]
    return svg(200, 90, beads + pend)


def earring(i, mirror):
    col = c(i)
    drops = [f'<circle cx="22" cy="54" r="14" fill="{col}" {W_OUT}/>',
             f'<polygon points="{star_points(22, 52, 18, 8)}" fill="#ffd43b" {W_OUT}/>',
             f'<circle cx="22" cy="50" r="16" fill="none" stroke="{OUTLINE}" stroke-width="8"/><circle cx="22" cy="50" r="16" fill="none" stroke="#ffd43b" stroke-width="4"/>',
             f'<path d="M22 70 l-14 -18 q0 -10 7 -10 q7 0 7 7 q0 -7 7 -7 q7 0 7 10 Z" fill="{col}" {W_OUT}/>',
             f'<path d="M22 36 l14 20 l-14 20 l-14 -20 Z" fill="#7cf0ff" {W_OUT}/>',
             f'<path d="M26 34 l-14 20 h9 l-6 20 l18 -24 h-9 Z" fill="{col}" {W_OUT}/>'][i - 1]
    return svg(44, 80, f'<circle cx="22" cy="14" r="6" fill="#ffd43b" {W_OUT}/><path d="M22 18 v16" stroke="{OUTLINE}" stroke-width="4"/>' + drops)


def face_painting(i):
    col = c(i)
    def pair(shape):
        return shape(60, 130) + shape(200, 130)
    shapes = [
        lambda x, y: f'<path d="M{x} {y + 24} l-24 -26 q0 -18 12 -18 q12 0 12 12 q0 -12 12 -12 q12 0 12 18 Z" fill="{col}" {W_OUT}/>',
        lambda x, y: f'<polygon points="{star_points(x, y, 26, 11)}" fill="{col}" {W_OUT}/>',
        lambda x, y: f'<path d="M{x + 8} {y - 30} l-24 32 h16 l-8 28 l28 -36 h-16 Z" fill="{col}" {W_OUT}/>',
        lambda x, y: "".join(f'<circle cx="{x + dx}" cy="{y + dy}" r="7" fill="{COLOURS[k % 6]}" {W_OUT}/>'
                             for k, (dx, dy) in enumerate([(-16, -8), (0, 8), (16, -8), (0, -22)])),
        lambda x, y: f'<path d="M{x - 26} {y} q13 -26 26 0 q13 26 26 0" fill="none" stroke="{OUTLINE}" stroke-width="12" stroke-linecap="round"/>'
                     f'<path d="M{x - 26} {y} q13 -26 26 0 q13 26 26 0" fill="none" stroke="{col}" stroke-width="6" stroke-linecap="round"/>',
        lambda x, y: f'<path d="M{x} {y - 20} q6 14 20 20 q-14 6 -20 20 q-6 -14 -20 -20 q14 -6 20 -20 Z" fill="{col}" {W_OUT}/>',
    ]
    body = pair(shapes[i - 1])
    if i in (2, 6):
        body += f'<polygon points="{star_points(130, 30, 16, 7)}" fill="#ffd43b" {W_OUT}/>'
    return svg(260, 200, body)


# ---- what the painting tools lay down -------------------------------------------------------

def brows(i):
    col = ["#5a3a22", "#2b1a12", "#8a4dff"][i - 1]
    arch = ["q30 -22 64 -4", "q34 -12 64 0", "q26 -28 64 -8"][i - 1]
    one = f'<path d="M26 30 {arch}" fill="none" stroke="{col}" stroke-width="10" stroke-linecap="round"/>'
    return svg(220, 40, one + f'<g transform="translate(220 0) scale(-1 1)">{one}</g>')


def lids(col, opacity, w=220, h=60, bling=False):
    left, right = (52, 16 + h / 2), (w - 52, 16 + h / 2)
    out = ""
    for (x, y) in (left, right):
        out += f'<ellipse cx="{x}" cy="{y - 10}" rx="40" ry="20" fill="{col}" fill-opacity="{opacity}"/>'
        if bling:
            out += "".join(f'<polygon points="{star_points(x + dx, y - 12 + dy, 6, 2.5)}" fill="#ffffff"/>'
                           for dx, dy in [(-20, -4), (0, -12), (18, 0), (6, 4)])
    return svg(w, h, out)


def liner(i):
    col = ["#1b2150", "#3aa0ff", "#8a4dff"][i - 1]
    # Each line runs from the inner corner outwards and ends in a flick.
    return svg(220, 60, f'<path d="M92 32 q-38 -26 -72 0 l-10 -8" fill="none" stroke="{col}" stroke-width="6" stroke-linecap="round"/>'
                        f'<path d="M128 32 q38 -26 72 0 l10 -8" fill="none" stroke="{col}" stroke-width="6" stroke-linecap="round"/>')


def lip(col, bling=False):
    shine = "".join(f'<polygon points="{star_points(x, y, 5, 2)}" fill="#ffffff"/>' for x, y in [(30, 26), (52, 20), (62, 30)]) if bling else \
        '<ellipse cx="56" cy="28" rx="10" ry="4" fill="#ffffff" fill-opacity="0.6"/>'
    fill_op = "0.35" if bling else "0.95"
    return svg(90, 44, f'<path d="M10 20 q18 -16 35 -4 q17 -12 35 4 q-16 22 -35 22 q-19 0 -35 -22 Z" fill="{col}" fill-opacity="{fill_op}"/>{shine}')


def blush(i):
    col = ["#ff7a9a", "#ff5fa8", "#ff9a5f", "#d98cff", "#ff4f6a", "#ffb0c8"][i - 1]
    return svg(240, 60, f'<ellipse cx="50" cy="30" rx="36" ry="18" fill="{col}" fill-opacity="0.7"/>'
                        f'<ellipse cx="190" cy="30" rx="36" ry="18" fill="{col}" fill-opacity="0.7"/>')


def lashes(style, col="#1b2150"):
    n = [5, 7, 4, 9, 6][style - 1]
    length = [14, 18, 22, 12, 26][style - 1]
    out = ""
    for x0, sgn in ((52, -1), (168, 1)):
        out += f'<path d="M{x0 - 36} 40 q36 -24 72 0" fill="none" stroke="{col}" stroke-width="5" stroke-linecap="round"/>'
        for k in range(n):
            t = (k + 0.5) / n
            x = x0 - 36 + 72 * t
            y = 40 - 24 * 2 * t * (1 - t) * 1.0
            dx = sgn * (t - 0.5) * 10 + sgn * 4
            out += f'<path d="M{x:.1f} {y:.1f} l{dx:.1f} -{length}" stroke="{col}" stroke-width="4" stroke-linecap="round"/>'
    return svg(220, 70, out)


LASH_COLOURS = ["#1b2150", "#5a3a22", "#8a4dff", "#ff4f9a", "#3aa0ff", "#2ecf8f", "#ff9a1f", "#e0144c"]


# ---- tools ---------------------------------------------------------------------------------

def tool(kind, col, w, h, state):
    """A make-up tool: "s" at rest and "u" in hand are the same upright picture (the tool tilts as
    it is held, and back home the one lies exactly over the other); "d" the soft shadow it leaves
    on the desk, under the tool at rest and still there while the tool is in use."""
    cx = w / 2
    if kind == "pencil":
        body = (f'<rect x="{cx - 9}" y="{h * 0.28}" width="18" height="{h * 0.66}" rx="5" fill="{col}" {W_OUT}/>'
                f'<path d="M{cx - 9} {h * 0.28} L{cx} {h * 0.06} L{cx + 9} {h * 0.28} Z" fill="#ffd9a8" {W_OUT}/>'
                f'<path d="M{cx - 3} {h * 0.15} L{cx} {h * 0.06} L{cx + 3} {h * 0.15} Z" fill="{col}"/>')
    elif kind == "brush":
        body = (f'<rect x="{cx - 7}" y="{h * 0.38}" width="14" height="{h * 0.56}" rx="6" fill="#c98bff" {W_OUT}/>'
                f'<rect x="{cx - 10}" y="{h * 0.30}" width="20" height="{h * 0.1}" fill="#dfe3ea" {W_OUT}/>'
                f'<path d="M{cx - 12} {h * 0.30} q0 -{h * 0.24} {12} -{h * 0.26} q12 {h * 0.02} 12 {h * 0.26} Z" fill="{col}" {W_OUT}/>')
    elif kind == "pot":
        body = (f'<ellipse cx="{cx}" cy="{h * 0.72}" rx="{w * 0.42}" ry="{h * 0.2}" fill="#ffffff" {W_OUT}/>'
                f'<ellipse cx="{cx}" cy="{h * 0.62}" rx="{w * 0.36}" ry="{h * 0.13}" fill="{col}" {W_OUT}/>'
                f'<ellipse cx="{cx - w * 0.12}" cy="{h * 0.58}" rx="{w * 0.08}" ry="{h * 0.03}" fill="#ffffff" fill-opacity="0.7"/>')
    elif kind == "lipstick":
        body = (f'<rect x="{cx - 16}" y="{h * 0.55}" width="32" height="{h * 0.4}" rx="6" fill="#ffd43b" {W_OUT}/>'
                f'<rect x="{cx - 12}" y="{h * 0.36}" width="24" height="{h * 0.2}" fill="#dfe3ea" {W_OUT}/>'
                f'<path d="M{cx - 10} {h * 0.36} v-{h * 0.2} l20 -{h * 0.1} v{h * 0.3} Z" fill="{col}" {W_OUT}/>')
    elif kind == "comb":
        teeth = "".join(f'<rect x="{w * 0.18 + k * w * 0.08:.1f}" y="{h * 0.42}" width="{w * 0.04:.1f}" height="{h * 0.3}" fill="{col}" {W_OUT}/>' for k in range(8))
        body = teeth + f'<rect x="{w * 0.1}" y="{h * 0.28}" width="{w * 0.8}" height="{h * 0.16}" rx="8" fill="{col}" {W_OUT}/>'
    elif kind == "lashcard":
        body = (f'<rect x="{w * 0.08}" y="{h * 0.3}" width="{w * 0.84}" height="{h * 0.5}" rx="10" fill="#ffffff" {W_OUT}/>'
                f'<path d="M{w * 0.2} {h * 0.6} q{w * 0.3} -{h * 0.16} {w * 0.6} 0" fill="none" stroke="{col}" stroke-width="5"/>'
                + "".join(f'<path d="M{w * (0.25 + k * 0.1):.1f} {h * 0.56:.1f} l-3 -{h * 0.12:.1f}" stroke="{col}" stroke-width="3" stroke-linecap="round"/>' for k in range(6)))
    elif kind == "box":
        body = (f'<rect x="{w * 0.1}" y="{h * 0.4}" width="{w * 0.8}" height="{h * 0.5}" rx="12" fill="{col}" {W_OUT}/>'
                f'<rect x="{w * 0.06}" y="{h * 0.3}" width="{w * 0.88}" height="{h * 0.14}" rx="8" fill="#ffd43b" {W_OUT}/>'
                f'<polygon points="{star_points(cx, h * 0.66, w * 0.16, w * 0.07)}" fill="#ffffff" {W_OUT}/>')
    elif kind == "spray":
        body = (f'<rect x="{cx - w * 0.25}" y="{h * 0.4}" width="{w * 0.5}" height="{h * 0.54}" rx="14" fill="{col}" fill-opacity="0.85" {W_OUT}/>'
                f'<rect x="{cx - 8}" y="{h * 0.26}" width="16" height="{h * 0.14}" fill="#dfe3ea" {W_OUT}/>'
                f'<rect x="{cx - 14}" y="{h * 0.14}" width="28" height="{h * 0.12}" rx="5" fill="#ffd43b" {W_OUT}/>')
    else:  # glitter tube
        body = (f'<rect x="{cx - 14}" y="{h * 0.3}" width="28" height="{h * 0.64}" rx="12" fill="#ffffff" fill-opacity="0.9" {W_OUT}/>'
                + "".join(f'<polygon points="{star_points(cx + dx, h * t, 6, 2.5)}" fill="{col}"/>' for dx, t in [(-5, 0.5), (5, 0.65), (-4, 0.8)])
                + f'<rect x="{cx - 10}" y="{h * 0.1}" width="20" height="{h * 0.22}" rx="6" fill="{col}" {W_OUT}/>')
    if state == "d":
        shade = ('<filter id="shade" x="-10%" y="-10%" width="120%" height="120%">'
                 '<feColorMatrix type="matrix" values="0 0 0 0 0.28  0 0 0 0 0.14  0 0 0 0 0.05  0 0 0 0.45 0"/>'
                 '<feGaussianBlur stdDeviation="2.5"/></filter>')
        body = f'<defs>{shade}</defs><g filter="url(#shade)" transform="translate(4 5)">{body}</g>'
    return svg(w, h, body)


# tag: kind, colour index or colour, width, height -- as MakeUpConfig.csv names them
TOOLS = {
    "comb": ("comb", "#ff4f9a", 120, 150), "lens": ("pot", "#3aa0ff", 120, 150),
    "brow_pencil": ("pencil", "#5a3a22", 100, 170), "brow_brush": ("brush", "#8a4dff", 100, 170),
    "eyeliner": ("pencil", "#1b2150", 100, 170), "eye_shadow": ("pot", "#c04dff", 120, 150),
    "eye_glitter": ("glitter", "#ff4f9a", 100, 170), "lash_glitter": ("glitter", "#3aa0ff", 100, 170),
    "lash_glue": ("spray", "#7cf0ff", 56, 120), "lash_gem": ("glitter", "#ffd43b", 56, 120),
    "rouge": ("brush", "#ff7a9a", 110, 170), "face_paint": ("pot", "#2ecf8f", 120, 150),
    "bling_lip_1": ("glitter", "#ff2e6e", 100, 170), "bling_lip_2": ("glitter", "#c04dff", 100, 170),
    "bling_lip_3": ("glitter", "#ffd43b", 100, 170),
    "headwear": ("box", "#ff4f9a", 130, 150), "necklace": ("box", "#8a4dff", 130, 150),
    "earings": ("box", "#2ecf8f", 130, 150), "perfume": ("spray", "#ff9ccf", 110, 170),
}
for s in range(1, 6):
    TOOLS[f"lash_{s}"] = ("lashcard", "#1b2150", 110, 130)
for s in range(1, 9):
    TOOLS[f"lash_colour_{s}"] = ("brush", LASH_COLOURS[s - 1], 56, 120)
for s in range(1, 5):
    TOOLS[f"lipstick_{s}"] = ("lipstick", LIPS[s - 1], 100, 170)


def hint(w, h):
    return svg(w, h, f'<rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="{h / 2 - 4}" fill="#fff7a8" fill-opacity="0.5" '
                     f'stroke="#ffffff" stroke-width="6" stroke-dasharray="14 10"/>')


def remover_dish():
    return svg(130, 80, f'<ellipse cx="65" cy="52" rx="58" ry="22" fill="#bfe4ff" {W_OUT}/>'
                        f'<ellipse cx="65" cy="46" rx="44" ry="14" fill="#e9f7ff"/>')


SKIN_TONE = "#ffd9bf"


def place(picture, x=0, y=0):
    """A picture's drawing, moved to (x, y) of a larger one."""
    return f'<g transform="translate({x} {y})">{picture[picture.index(">") + 1:picture.rindex("</svg>")]}</g>'


def item_icon(n, drawing, box, skin=False):
    """A catalogue icon: the part box (x, y, w, h) of the item's own drawing framed on a bright card
    inside the place's tile; what is worn on the face lies on a patch of skin, as on the model."""
    x0, y0, w, h = box
    scale = min(66 / w, 54 / h)
    tx, ty = 48 - (x0 + w / 2) * scale, 47 - (y0 + h / 2) * scale
    card = f'<rect x="13" y="15" width="70" height="64" rx="16" fill="#fffaf0" stroke="{OUTLINE}" stroke-width="3"/>'
    if skin:
        card += f'<ellipse cx="48" cy="47" rx="33" ry="{min(28, h * scale / 2 + 8):.1f}" fill="{SKIN_TONE}"/>'
    return tile(n, card + f'<g transform="translate({tx:.1f} {ty:.1f}) scale({scale:.3f})">{drawing}</g>')


def head(i):
    """Hair style i as it sits on the model: back hair, the face, the fringe over it."""
    face = f'<ellipse cx="210" cy="210" rx="150" ry="160" fill="{SKIN_TONE}" {W_OUT}/>'
    return place(hair_back(i)) + face + place(fringe(i), 40, 14)


def item_icons(out):
    """The icons of the catalogue's categories, drawn from the items already in out."""
    for i in range(1, 7):
        icons = {
            "eye": (place(out[f"eye/{i}_1.png"]) + place(out[f"eye/{i}_2.png"], 90), (0, 0, 166, 64), True),
            "hair": (head(i), (0, 0, 420, 440), False),
            "headwear": (place(out[f"headwear/{i}.png"]), (0, 0, 260, 120), False),
            "necklace": (place(out[f"necklace/{i}.png"]), (10, 4, 180, 86), False),
            "earings": (place(out[f"earings/{i}_1.png"]) + place(out[f"earings/{i}_2.png"], 64), (0, 0, 108, 80), False),
            "face_painting": (place(out[f"face_painting/{i}.png"]), (24, 10, 212, 156), True),
            "lip": (place(out[f"lip/{i}.png"]), (0, 0, 90, 44), True),
            "blush_brush": (place(out[f"blush_brush/{i}.png"]), (8, 6, 224, 48), True),
        }
        for cat, (drawing, box, skin) in icons.items():
            out[f"{cat}/icon/{i}.png"] = item_icon(i, drawing, box, skin)


def images():
    out = {"1.png": fringe(1), "brow_indicate.png": hint(220, 60), "eyelash_indicate.png": hint(220, 80),
           "lip/lip_b.png": remover_dish()}
    for i in range(1, 7):
        out[f"hair/{i}_1.png"] = fringe(i)
        out[f"hair/{i}_2.png"] = hair_back(i)
        out[f"eye/{i}_1.png"] = eye(i, False)
        out[f"eye/{i}_2.png"] = eye(i, True)
        # Both eyes in one picture, centres 116 apart as on the face: the dress-up model's eyes.
        out[f"eye/{i}.png"] = svg(192, 64, place(eye(i, False)) + place(eye(i, True), 116))
        out[f"headwear/{i}.png"] = headwear(i)
        out[f"necklace/{i}.png"] = necklace(i)
        out[f"earings/{i}_1.png"] = earring(i, False)
        out[f"earings/{i}_2.png"] = earring(i, True)
        out[f"face_painting/{i}.png"] = face_painting(i)
        out[f"lip/{i}.png"] = lip(LIPS[i - 1])
        out[f"blush_brush/{i}.png"] = blush(i)
        out[f"eye_shadow/{i}.png"] = lids(c(i), 0.55)
        out[f"blusher_{i}_d.png"] = tool("brush", ["#ff7a9a", "#ff5fa8", "#ff9a5f", "#d98cff", "#ff4f6a", "#ffb0c8"][i - 1], 110, 170, "d")
        out[f"blusher_brush{i}_s.png"] = tool("brush", ["#ff7a9a", "#ff5fa8", "#ff9a5f", "#d98cff", "#ff4f6a", "#ffb0c8"][i - 1], 110, 170, "u")
    for i in range(1, 4):
        out[f"brow/{i}.png"] = brows(i)
        out[f"eyeliner/{i}.png"] = liner(i)
        out[f"bling_eye_shadow/{i}.png"] = lids(["#ffd43b", "#7cf0ff", "#ff9ccf"][i - 1], 0.35, bling=True)
        out[f"bling_lip/{i}.png"] = lip(["#ff2e6e", "#c04dff", "#ffd43b"][i - 1], bling=True)
    for i in range(1, 3):
        out[f"bling_eyelash/{i}.png"] = lids(["#7cf0ff", "#ffd43b"][i - 1], 0.3, 220, 70, bling=True)
    for s in range(1, 6):
        out[f"eyelashes/{s}/1.png"] = lashes(s)
        for k in range(1, 9):
            out[f"eyelash/{s}/{k}.png"] = lashes(s, LASH_COLOURS[k - 1])
    sizes = {"brow": (220, 40), "eyeliner": (220, 60), "bling_eye_shadow": (220, 60),
             "bling_lip": (90, 44), "bling_eyelash": (220, 70), "eye_shadow": (220, 60)}
    for cat, (w, h) in sizes.items():
        n = 1
        while f"{cat}/{n}.png" in out:
            out[f"{cat}/icon/{n}.png"] = item_icon(n, place(out[f"{cat}/{n}.png"]), (0, 0, w, h), skin=True)
            n += 1
    item_icons(out)
    for tag, (kind, col, w, h) in TOOLS.items():
        for state in "dsu":
            out[f"tools/{tag}_{state}.png"] = tool(kind, col, w, h, state)
    return out


if __name__ == "__main__":
    write_all(sys.argv[1], images())
