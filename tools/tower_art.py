"""The achievement tower's art, shared by its generators: the sunny hill town the tower scrolls
across, one building per level of Configs/LVConfig.csv (the band's rise from the garage to the
legends' guitar tower), in colour once reached and grey and padlocked before, the headline under
each, the board hung from the headline, the halo and the scene's stage lights.

Places are the scene's: points in the town picture's own space, y up from its lower-left corner.
A building picture is centred on its place and its foot (the picture's lower edge) lies on its
headline's centre, so the headline covers the foot; the ground of the town picture runs there
too. STOREYS holds the places, so the pictures and the ground cannot drift apart.
"""
import csv
import os

from assets_svg import OUTLINE, star, star_points, svg, text

TOWN_W, TOWN_H = 1440, 1140

# storey: building place, headline place, picture width, drawn height (from the foot up; the
# picture above it stays clear, where a neighbour's board may hang)
STOREYS = {
    1: ((366.5, 635.5), (366.5, 536), 200, 196),
    2: ((583, 376), (596.5, 267), 210, 200),
    3: ((1241, 632), (1234.5, 536), 220, 186),
    4: ((983, 438), (978.5, 267), 200, 280),
    5: ((607.5, 730), (619.5, 576), 210, 226),
    6: ((965.5, 837.5), (911.5, 654), 230, 300),
}
# Per level: main colour, its dark shade, the accent (ribbon) colour.
PALETTE = {
    1: ("#7ed957", "#3f9d2a", "#2f80ed"),
    2: ("#4fc3f7", "#1e88c7", "#ff8a1a"),
    3: ("#ff8ad8", "#d94fae", "#7c5cff"),
    4: ("#ffb648", "#e07b00", "#ff2e88"),
    5: ("#b18cff", "#7a4fe0", "#2fbf5b"),
    6: ("#ffd43b", "#d49a00", "#e53935"),
}
HEADLINE = (224, 56)
BOARD = (180, 96)  # the board's panel; its plate fills the lower 66 points
HALO = 340

LEVEL_TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Configs", "LVConfig.csv")


def level_names(path=LEVEL_TABLE):
    """{level: achievement name} of the level table."""
    with open(path, newline="", encoding="utf-8") as f:
        return {int(r["level"]): r["achievementName"] for r in csv.DictReader(f)}


def picture_size(storey):
    (_, by), (_, hy), w, _ = STOREYS[storey]
    return w, int(round(2 * (by - hy)))


def S(w=4):
    return f'stroke="{OUTLINE}" stroke-width="{w}" stroke-linejoin="round" stroke-linecap="round"'


# --- buildings: drawn in a box w x h, SVG y down, the foot on y = h ---------------------------

def garage(w, h, c):
    main, dark, acc = c
    top = h - 196
    return f"""
  <rect x="14" y="{top + 70}" width="{w - 28}" height="{126}" rx="10" fill="{main}" {S(5)}/>
  <path d="M6 {top + 80} L{w / 2} {top + 12} L{w - 6} {top + 80} Z" fill="#ff6b6b" {S(5)}/>
  <circle cx="{w / 2}" cy="{top + 56}" r="14" fill="#fff3a0" {S(4)}/>
  <rect x="34" y="{top + 96}" width="{w - 68}" height="{96}" rx="6" fill="#5b3a6b" {S(4)}/>
  <rect x="34" y="{top + 96}" width="{w - 68}" height="44" rx="6" fill="#e8e4f5" {S(4)}/>
  <path d="M36 {top + 110} H{w - 36} M36 {top + 124} H{w - 36}" stroke="#b8b0d8" stroke-width="3"/>
  <rect x="52" y="{top + 150}" width="40" height="42" rx="6" fill="#3b3b4f" {S(3)}/>
  <circle cx="72" cy="{top + 170}" r="12" fill="#8c8fb8" {S(3)}/>
  <ellipse cx="{w - 70}" cy="{top + 176}" rx="26" ry="16" fill="{acc}" {S(3)}/>
  <rect x="{w - 96}" y="{top + 160}" width="52" height="16" rx="4" fill="#ffffff" {S(3)}/>
  <path d="M{w - 92} {top + 150} L{w - 104} {top + 130}" {S(4)}/>"""


def school(w, h, c):
    main, dark, acc = c
    top = h - 200
    return f"""
  <rect x="{w / 2 - 26}" y="{top + 4}" width="52" height="70" rx="8" fill="#fff6e0" {S(5)}/>
  <path d="M{w / 2 - 34} {top + 10} L{w / 2} {top - 0} L{w / 2 + 34} {top + 10} Z" fill="#ff6b6b" {S(4)}/>
  <circle cx="{w / 2}" cy="{top + 38}" r="17" fill="#ffffff" {S(4)}/>
  <path d="M{w / 2} {top + 38} V{top + 27} M{w / 2} {top + 38} H{w / 2 + 9}" {S(3)}/>
  <rect x="8" y="{top + 66}" width="{w - 16}" height="{134}" rx="10" fill="{main}" {S(5)}/>
  <rect x="4" y="{top + 60}" width="{w - 8}" height="16" rx="8" fill="{dark}" {S(4)}/>
  <rect x="22" y="{top + 88}" width="34" height="30" rx="6" fill="#fff3a0" {S(3)}/>
  <rect x="{w - 56}" y="{top + 88}" width="34" height="30" rx="6" fill="#fff3a0" {S(3)}/>
  <rect x="40" y="{top + 128}" width="{w - 80}" height="72" rx="8" fill="#5b3a6b" {S(4)}/>
  <path d="M40 {top + 134} Q{w / 2 - 40} {top + 150} 60 {top + 200} H40 Z" fill="#e53935" {S(3)}/>
  <path d="M{w - 40} {top + 134} Q{w / 2 + 40} {top + 150} {w - 60} {top + 200} H{w - 40} Z" fill="#e53935" {S(3)}/>
  <rect x="36" y="{top + 124}" width="{w - 72}" height="14" rx="7" fill="{acc}" {S(3)}/>
  <path d="M{w / 2 - 8} {top + 196} V{top + 160} M{w / 2 - 18} {top + 196} H{w / 2 + 2}" {S(4)}/>
  <rect x="{w / 2 - 16}" y="{top + 150}" width="16" height="14" rx="7" fill="#c9ced8" {S(3)}/>"""


def club(w, h, c):
    main, dark, acc = c
    top = h - 186
    return f"""
  <rect x="12" y="{top + 30}" width="{w - 24}" height="{156}" rx="12" fill="{main}" {S(5)}/>
  <rect x="36" y="{top + 4}" width="{w - 72}" height="46" rx="16" fill="#3b1d52" {S(5)}/>
  {text(w / 2, top + 39, "LIVE", 30, fill="#fff06a", stroke="#ff2e88", stroke_width=3)}
  <path d="M8 {top + 96} H{w - 8} L{w - 20} {top + 122} H20 Z" fill="#ffffff" {S(4)}/>
  <path d="M44 {top + 96} L40 {top + 122} M84 {top + 96} L82 {top + 122} M{w - 84} {top + 96} L{w - 82} {top + 122}
           M{w - 44} {top + 96} L{w - 40} {top + 122}" stroke="{acc}" stroke-width="14"/>
  <path d="M8 {top + 96} H{w - 8} L{w - 20} {top + 122} H20 Z" fill="none" {S(4)}/>
  <rect x="{w / 2 - 26}" y="{top + 128}" width="52" height="58" rx="8" fill="#5b3a6b" {S(4)}/>
  <circle cx="{w / 2 + 14}" cy="{top + 160}" r="4" fill="#ffd43b"/>
  <rect x="26" y="{top + 132}" width="50" height="40" rx="6" fill="#fff3a0" {S(3)}/>
  {star(51, top + 152, 13, fill="#ff2e88", stroke=OUTLINE, stroke_width=2)}
  <rect x="{w - 76}" y="{top + 132}" width="50" height="40" rx="6" fill="#fff3a0" {S(3)}/>
  <path d="M{w - 60} {top + 162} a6 5 0 1 0 0.1 0 M{w - 54} {top + 162} V{top + 140} L{w - 42} {top + 144}" fill="{OUTLINE}" {S(3)}/>
  <rect x="30" y="{top + 60}" width="24" height="24" rx="5" fill="#fff3a0" {S(3)}/>
  <rect x="{w - 54}" y="{top + 60}" width="24" height="24" rx="5" fill="#fff3a0" {S(3)}/>
  <rect x="{w / 2 - 12}" y="{top + 60}" width="24" height="24" rx="5" fill="#fff3a0" {S(3)}/>"""


def city_tower(w, h, c):
    main, dark, acc = c
    top = h - 280
    rows = "".join(f'<rect x="{x}" y="{top + y}" width="22" height="22" rx="4" fill="#bfe9ff" {S(3)}/>'
                   for y in range(100, 200, 34) for x in (48, 89, 130))
    return f"""
  <rect x="30" y="{top + 60}" width="{w - 60}" height="{220}" rx="12" fill="{main}" {S(5)}/>
  <rect x="{w / 2 - 4}" y="{top + 0}" width="8" height="34" fill="#c9ced8" {S(3)}/>
  <circle cx="{w / 2}" cy="{top + 2}" r="7" fill="#ff2e88" {S(3)}/>
  <rect x="18" y="{top + 22}" width="{w - 36}" height="62" rx="12" fill="{acc}" {S(5)}/>
  {text(w / 2, top + 64, "TOUR", 30, fill="#ffffff")}
  {rows}
  <rect x="10" y="{top + 206}" width="{w - 20}" height="62" rx="18" fill="#ffd43b" {S(5)}/>
  <rect x="24" y="{top + 216}" width="{w - 48}" height="24" rx="6" fill="#bfe9ff" {S(3)}/>
  <path d="M{w / 2 - 30} {top + 216} V{top + 240} M{w / 2 + 30} {top + 216} V{top + 240}" {S(3)}/>
  <rect x="18" y="{top + 246}" width="{w - 36}" height="8" rx="4" fill="{acc}"/>
  <circle cx="52" cy="{top + 268}" r="13" fill="#3b3b4f" {S(4)}/>
  <circle cx="{w - 52}" cy="{top + 268}" r="13" fill="#3b3b4f" {S(4)}/>
  <circle cx="52" cy="{top + 268}" r="5" fill="#c9ced8"/>
  <circle cx="{w - 52}" cy="{top + 268}" r="5" fill="#c9ced8"/>"""


def concert_hall(w, h, c):
    main, dark, acc = c
    top = h - 226
    bulbs = "".join(f'<circle cx="{x}" cy="{top + 118}" r="5" fill="#fff06a" {S(2)}/>' for x in range(34, w - 30, 20))
    return f"""
  <path d="M30 {top + 110} Q30 {top + 40} {w / 2} {top + 40} Q{w - 30} {top + 40} {w - 30} {top + 110} Z" fill="{dark}" {S(5)}/>
  <polygon points="{star_points(w / 2, top + 30, 30, 13)}" fill="#ffd43b" {S(4)}/>
  <rect x="14" y="{top + 104}" width="{w - 28}" height="{122}" rx="10" fill="{main}" {S(5)}/>
  <rect x="22" y="{top + 108}" width="{w - 44}" height="22" rx="8" fill="{OUTLINE}"/>
  {bulbs}
  <rect x="30" y="{top + 140}" width="16" height="86" fill="#ffffff" {S(3)}/>
  <rect x="{w - 46}" y="{top + 140}" width="16" height="86" fill="#ffffff" {S(3)}/>
  <rect x="62" y="{top + 150}" width="{w - 124}" height="76" rx="10" fill="#5b3a6b" {S(4)}/>
  <path d="M{w / 2} {top + 150} V{top + 226}" {S(3)}/>
  {star(86, top + 182, 12, fill="#ffd43b", stroke=OUTLINE, stroke_width=2)}
  {star(w - 86, top + 182, 12, fill="#ffd43b", stroke=OUTLINE, stroke_width=2)}
  <rect x="{w / 2 - 40}" y="{top + 66}" width="80" height="30" rx="12" fill="{acc}" {S(3)}/>
  {text(w / 2, top + 88, "STARS", 18)}"""


def guitar_tower(w, h, c):
    main, dark, acc = c
    top = h - 300
    return f"""
  <rect x="{w / 2 - 14}" y="{top + 30}" width="28" height="130" rx="6" fill="#b5773b" {S(5)}/>
  <path d="M{w / 2 - 14} {top + 60} H{w / 2 + 14} M{w / 2 - 14} {top + 90} H{w / 2 + 14} M{w / 2 - 14} {top + 120} H{w / 2 + 14}"
        stroke="#ffe0a8" stroke-width="3"/>
  <rect x="{w / 2 - 24}" y="{top + 6}" width="48" height="34" rx="10" fill="{acc}" {S(5)}/>
  <circle cx="{w / 2 - 30}" cy="{top + 16}" r="6" fill="#c9ced8" {S(3)}/>
  <circle cx="{w / 2 + 30}" cy="{top + 16}" r="6" fill="#c9ced8" {S(3)}/>
  <path d="M{w / 2} {top + 150} C{w / 2 - 60} {top + 130} {w / 2 - 100} {top + 160} {w / 2 - 92} {top + 200}
           C{w / 2 - 86} {top + 226} {w / 2 - 108} {top + 240} {w / 2 - 100} {top + 268}
           C{w / 2 - 90} {top + 300} {w / 2 + 90} {top + 300} {w / 2 + 100} {top + 268}
           C{w / 2 + 108} {top + 240} {w / 2 + 86} {top + 226} {w / 2 + 92} {top + 200}
           C{w / 2 + 100} {top + 160} {w / 2 + 60} {top + 130} {w / 2} {top + 150} Z" fill="{main}" {S(6)}/>
  <path d="M{w / 2 - 70} {top + 190} Q{w / 2 - 80} {top + 176} {w / 2 - 50} {top + 168}" fill="none" stroke="#ffffff"
        stroke-width="6" stroke-linecap="round" opacity="0.7"/>
  <rect x="{w / 2 - 30}" y="{top + 236}" width="60" height="64" rx="26" fill="#5b3a6b" {S(4)}/>
  <circle cx="{w / 2 - 52}" cy="{top + 210}" r="15" fill="#bfe9ff" {S(4)}/>
  <circle cx="{w / 2 + 52}" cy="{top + 210}" r="15" fill="#bfe9ff" {S(4)}/>
  <circle cx="{w / 2}" cy="{top + 196}" r="22" fill="{OUTLINE}"/>
  <polygon points="{star_points(w / 2, top + 196, 16, 7)}" fill="#ffffff"/>
  <rect x="{w / 2 - 40}" y="{top + 222}" width="80" height="10" rx="5" fill="{dark}" {S(3)}/>"""


DRAWINGS = {1: garage, 2: school, 3: club, 4: city_tower, 5: concert_hall, 6: guitar_tower}


def padlock(cx, cy):
    return f"""
  <circle cx="{cx}" cy="{cy}" r="30" fill="#ffffff" {S(5)}/>
  <path d="M{cx - 10} {cy - 4} V{cy - 12} A10 10 0 0 1 {cx + 10} {cy - 12} V{cy - 4}" fill="none" {S(5)}/>
  <rect x="{cx - 16}" y="{cy - 5}" width="32" height="24" rx="6" fill="#ffb648" {S(4)}/>
  <circle cx="{cx}" cy="{cy + 6}" r="4" fill="{OUTLINE}"/>"""


def building(storey, reached):
    """The building of a storey: in colour when reached ("3.png"), else grey under a padlock
    ("1.png")."""
    w, h = picture_size(storey)
    drawn = STOREYS[storey][3]
    art = DRAWINGS[storey](w, h, PALETTE[storey])
    if reached:
        return svg(w, h, art)
    body = f"""
  <defs><filter id="grey"><feColorMatrix type="saturate" values="0"/>
    <feComponentTransfer><feFuncR type="linear" slope="0.8" intercept="0.1"/><feFuncG type="linear" slope="0.8" intercept="0.1"/>
    <feFuncB type="linear" slope="0.8" intercept="0.12"/></feComponentTransfer></filter></defs>
  <g filter="url(#grey)">{art}</g>
  {padlock(w / 2, h - drawn / 2)}"""
    return svg(w, h, body)


def headline(storey, reached, name):
    """The storey's name plate: its level's colour with the level number when reached ("_s"),
    grey with a padlock before ("_d")."""
    w, h = HEADLINE
    main, dark, acc = PALETTE[storey] if reached else ("#c9ced8", "#8d93a5", "#a7adbd")
    badge = (f'<circle cx="30" cy="{h / 2}" r="19" fill="#ffd43b" {S(4)}/>' + text(30, h / 2 + 8, str(storey), 22)
             if reached else
             f'<circle cx="30" cy="{h / 2}" r="19" fill="#ffffff" {S(4)}/>'
             f'<path d="M24 {h / 2 - 2} V{h / 2 - 7} A6 6 0 0 1 36 {h / 2 - 7} V{h / 2 - 2}" fill="none" {S(3)}/>'
             f'<rect x="21" y="{h / 2 - 3}" width="18" height="14" rx="3" fill="#8d93a5" {S(3)}/>')
    body = f"""
  <rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="{(h - 8) / 2}" fill="{acc}" {S(4)}/>
  <rect x="18" y="9" width="{w - 36}" height="10" rx="5" fill="#ffffff" fill-opacity="0.35"/>
  {badge}
  {text(w / 2 + 20, h / 2 + 7, name.upper(), 17 if len(name) <= 12 else 14)}"""
    return svg(w, h, body)


# --- the board, the halo and the lights ---------------------------------------------------------

def board_plate():
    w, h = BOARD[0] - 4, 64
    return svg(w, h, f"""
  <rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="16" fill="#fff6e0" {S(4)}/>
  <rect x="12" y="8" width="{w - 24}" height="8" rx="4" fill="#ffffff"/>""")


def bar_back():
    return svg(154, 22, f'<rect x="2" y="2" width="150" height="18" rx="9" fill="#e8d9c0" {S(3)}/>')


def bar_fill():
    return svg(146, 14, """
  <defs><linearGradient id="g" x1="0" x2="1"><stop offset="0" stop-color="#ff4fa0"/><stop offset="0.5" stop-color="#ffb648"/>
    <stop offset="1" stop-color="#ffd43b"/></linearGradient></defs>
  <rect width="146" height="14" rx="7" fill="url(#g)"/>
  <rect x="6" y="2" width="134" height="4" rx="2" fill="#ffffff" fill-opacity="0.6"/>""")


def fans_star():
    return svg(30, 30, star(15, 16, 14, fill="#ffd43b", stroke=OUTLINE, stroke_width=3))


def slash():
    return svg(16, 26, f'<path d="M12 3 L4 23" {S(4)}/>')


def halo():
    """Twelve rays, gold and orange by turns, over a soft glow; all fading outwards."""
    import math
    r = HALO / 2
    rays = {0: [], 1: []}
    for i in range(12):
        a0, a1 = math.radians(i * 30 - 8), math.radians(i * 30 + 8)
        rays[i % 2].append(f"M{r} {r} L{r + r * math.cos(a0):.1f} {r + r * math.sin(a0):.1f} "
                           f"L{r + r * math.cos(a1):.1f} {r + r * math.sin(a1):.1f} Z")
    return svg(HALO, HALO, f"""
  <defs>
    <radialGradient id="a"><stop offset="0.2" stop-color="#ffe14d"/><stop offset="0.75" stop-color="#ffd43b" stop-opacity="0.8"/>
      <stop offset="1" stop-color="#ffd43b" stop-opacity="0"/></radialGradient>
    <radialGradient id="b"><stop offset="0.2" stop-color="#ffb648"/><stop offset="0.75" stop-color="#ff9a2e" stop-opacity="0.75"/>
      <stop offset="1" stop-color="#ff9a2e" stop-opacity="0"/></radialGradient>
    <radialGradient id="g"><stop offset="0" stop-color="#fffbe0"/><stop offset="1" stop-color="#fff3a0" stop-opacity="0"/></radialGradient>
  </defs>
  <path d="{' '.join(rays[0])}" fill="url(#a)"/>
  <path d="{' '.join(rays[1])}" fill="url(#b)"/>
  <circle cx="{r}" cy="{r}" r="{r * 0.6}" fill="url(#g)"/>""")


def beam():
    return svg(200, 900, """
  <defs><linearGradient id="b" x1="0" y1="1" x2="0" y2="0"><stop offset="0" stop-color="#fffbe0" stop-opacity="0.35"/>
    <stop offset="1" stop-color="#fffbe0" stop-opacity="0"/></linearGradient></defs>
  <path d="M90 900 L30 0 H170 L110 900 Z" fill="url(#b)"/>""")


def sparkle():
    return svg(40, 40, '<path d="M20 2 Q23 17 38 20 Q23 23 20 38 Q17 23 2 20 Q17 17 20 2 Z" fill="#ffffff" '
                       'stroke="#ffd43b" stroke-width="2" stroke-linejoin="round"/>')


# --- the town -------------------------------------------------------------------------------

def _y(y):
    """A town point's SVG y (the town's y runs up)."""
    return TOWN_H - y


def hill(points, fill, rim):
    """A rounded hill through town points (x, y), closed along the street."""
    (x0, y0), rest = points[0], points[1:]
    d = f"M{x0} {_y(y0)} "
    for i in range(0, len(rest) - 1, 2):
        (cx, cy), (x, y) = rest[i], rest[i + 1]
        d += f"Q{cx} {_y(cy)} {x} {_y(y)} "
    return f'<path d="{d}Z" fill="{fill}" stroke="{rim}" stroke-width="6" stroke-linejoin="round"/>'


def cloud(x, y, s):
    y = _y(y)
    return (f'<g fill="#ffffff" stroke="#b8dcf5" stroke-width="4">'
            f'<ellipse cx="{x}" cy="{y}" rx="{60 * s}" ry="{26 * s}"/>'
            f'<circle cx="{x - 22 * s}" cy="{y - 16 * s}" r="{26 * s}"/><circle cx="{x + 18 * s}" cy="{y - 22 * s}" r="{32 * s}"/>'
            f'</g><ellipse cx="{x}" cy="{y + 4 * s}" rx="{56 * s}" ry="{20 * s}" fill="#ffffff"/>')


def tree(x, y, s=1.0, fill="#4fc36b"):
    y = _y(y)
    return (f'<rect x="{x - 5 * s}" y="{y - 26 * s}" width="{10 * s}" height="{26 * s}" rx="3" fill="#b5773b" {S(3)}/>'
            f'<circle cx="{x}" cy="{y - 44 * s}" r="{24 * s}" fill="{fill}" {S(4)}/>'
            f'<circle cx="{x - 8 * s}" cy="{y - 52 * s}" r="{7 * s}" fill="#ffffff" fill-opacity="0.35"/>')


def flower(x, y, colour):
    y = _y(y)
    petals = "".join(f'<circle cx="{x + dx}" cy="{y + dy}" r="5" fill="{colour}"/>'
                     for dx, dy in ((0, -6), (6, 0), (0, 6), (-6, 0)))
    return petals + f'<circle cx="{x}" cy="{y}" r="4" fill="#fff06a"/>'


def note(x, y, colour):
    y = _y(y)
    return (f'<ellipse cx="{x}" cy="{y}" rx="11" ry="8" fill="{colour}" {S(3)}/>'
            f'<path d="M{x + 9} {y - 2} V{y - 38} L{x + 26} {y - 30}" fill="none" {S(4)}/>')


def skyline():
    """Pale far-off towers along the horizon, behind the hills."""
    blocks = [(0, 120, 430), (110, 90, 500), (190, 140, 460), (320, 80, 540), (390, 120, 480), (500, 90, 610),
              (580, 130, 520), (700, 100, 580), (790, 120, 700), (900, 90, 620), (980, 130, 560), (1100, 100, 650),
              (1190, 120, 590), (1300, 80, 640), (1370, 70, 520)]
    out = []
    for i, (x, w, top) in enumerate(blocks):
        fill = ("#b9c8ff", "#c9b8ff", "#a9d4ff")[i % 3]
        out.append(f'<rect x="{x}" y="{_y(top)}" width="{w}" height="{top}" rx="10" fill="{fill}"/>')
        for wy in range(top - 40, 300, -46):
            for wx in range(x + 18, x + w - 20, 30):
                out.append(f'<rect x="{wx}" y="{_y(wy)}" width="12" height="16" rx="3" fill="#ffffff" fill-opacity="0.6"/>')
    return "".join(out)


def town():
    """The sunny hill town, 1,440 x 1,140: the far skyline, three hills under the raised storeys,
    the street under the others, the road along the bottom."""
    (_, f1), (_, f2), (_, f3), (_, f4), (_, f5), (_, f6) = (STOREYS[n][1] for n in range(1, 7))
    street = f2  # storeys 2 and 4 stand on the street
    sun_x, sun_y = 1365, 800
    import math
    rays = "".join(
        f'<path d="M{sun_x + 64 * math.cos(math.radians(a)):.1f} {_y(sun_y) + 64 * math.sin(math.radians(a)):.1f} '
        f'L{sun_x + 94 * math.cos(math.radians(a)):.1f} {_y(sun_y) + 94 * math.sin(math.radians(a)):.1f}" '
        f'stroke="#ffd43b" stroke-width="14" stroke-linecap="round"/>' for a in range(0, 360, 30))
    body = f"""
  <defs>
    <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#4fb3ff"/>
      <stop offset="0.6" stop-color="#9fdcff"/><stop offset="1" stop-color="#d8f3ff"/></linearGradient>
  </defs>
  <rect width="{TOWN_W}" height="{TOWN_H}" fill="url(#sky)"/>
  {rays}
  <circle cx="{sun_x}" cy="{_y(sun_y)}" r="52" fill="#ffe14d" stroke="#ffb648" stroke-width="8"/>
  <circle cx="{sun_x - 20}" cy="{_y(sun_y) - 6}" r="6" fill="{OUTLINE}"/><circle cx="{sun_x + 20}" cy="{_y(sun_y) - 6}" r="6" fill="{OUTLINE}"/>
  <path d="M{sun_x - 22} {_y(sun_y) + 16} Q{sun_x} {_y(sun_y) + 36} {sun_x + 22} {_y(sun_y) + 16}" fill="none" {S(5)}/>
  {cloud(250, 850, 1.1)}{cloud(790, 930, 0.9)}{cloud(20, 740, 0.8)}{cloud(1000, 1040, 1.0)}
  {skyline()}
  {hill([(760, street), (790, f6 - 20), (850, f6 - 2), (965, f6 + 6), (1090, f6 - 2), (1140, f6 - 20), (1180, street)], "#7fd46b", "#3f9d45")}
  {hill([(140, street), (170, f1 - 10), (240, f1), (350, f1 + 6), (470, f1), (500, f5 - 2), (560, f5 + 2), (660, f5 + 6),
         (760, f5 - 2), (800, f5 - 30), (850, street)], "#95e07a", "#4fae43")}
  {hill([(1060, street), (1090, f3 - 10), (1150, f3), (1260, f3 + 6), (1370, f3), (1440, f3 - 30), (1440, street)],
        "#95e07a", "#4fae43")}
  {tree(200, f1 - 4, 0.9)}{tree(740, f5 - 10, 0.8, "#6fd35a")}{tree(870, f6 - 6, 0.8)}{tree(1110, f3 - 6, 0.9, "#6fd35a")}
  {tree(1390, f3 - 8, 0.9)}
  {flower(300, f1 - 16, "#ff6bb5")}{flower(440, f1 - 18, "#ff9a2e")}{flower(1180, f3 - 18, "#ff6bb5")}
  {flower(1320, f3 - 16, "#7c5cff")}{flower(1050, f6 - 12, "#ff6bb5")}
  <rect x="0" y="{_y(street + 16)}" width="{TOWN_W}" height="{street + 16}" fill="#8ee06f"/>
  <rect x="0" y="{_y(street + 16)}" width="{TOWN_W}" height="30" fill="#ffe0a8" stroke="#e0a96a" stroke-width="4"/>
  <rect x="0" y="{_y(150)}" width="{TOWN_W}" height="110" fill="#8c8fb8" stroke="#5b5f8a" stroke-width="5"/>
  {''.join(f'<rect x="{x}" y="{_y(100)}" width="60" height="10" rx="5" fill="#ffffff"/>' for x in range(20, TOWN_W, 110))}
  {''.join(tree(x, street - 24, 0.7, "#4fc36b") for x in (60, 420, 790, 1160, 1380))}
  {''.join(flower(x, street - 40, c) for x, c in ((130, "#ff6bb5"), (260, "#ff9a2e"), (700, "#7c5cff"), (1090, "#ff6bb5"),
                                                   (1250, "#ff9a2e")))}
  {note(60, 620, "#ff6bb5")}{note(820, 900, "#7c5cff")}{note(1330, 700, "#ff9a2e")}{note(470, 860, "#2fbf5b")}"""
    return svg(TOWN_W, TOWN_H, body)


def town_pictures():
    """The Achievement/ folder: the town and both pictures of every storey."""
    images = {"achievement_bg.jpg": town()}
    for n in STOREYS:
        images[f"level{n}/1.png"] = building(n, False)
        images[f"level{n}/3.png"] = building(n, True)
    return images


def headlines():
    names = level_names()
    images = {}
    for n in STOREYS:
        images[f"headline_{n}_d.png"] = headline(n, False, names.get(n, f"LEVEL {n}"))
        images[f"headline_{n}_s.png"] = headline(n, True, names.get(n, f"LEVEL {n}"))
    return images
