"""Pictures of the title layout (res/home.csb): the concert-stage backdrop, the band of three (a
guitarist, the singer and a drummer), the "BAND STYLE" logo, the big PLAY button and the
spotlight beams that sweep over the stage."""
import sys

from assets_svg import OUTLINE, star, star_points, svg, text, write_all

SKIN, SKIN_DARK = "#ffd9bf", "#eeb08c"


def backdrop():
    """640 x 960, opaque: a night-purple hall, red curtains, a lit stage floor with footlights
    and the crowd's raised hands along the foot. The last 70 are left clear: the health notice's red
    strip lies there under the layout."""
    stars = "".join(f'<polygon points="{star_points(20 + (i * 137) % 600, 20 + (i * 89) % 300, 7, 3)}" '
                    f'fill="#ffffff" fill-opacity="{0.4 + (i % 3) * 0.2:.1f}"/>' for i in range(22))
    lights = "".join(f'<circle cx="{40 + i * 80}" cy="598" r="9" fill="#fff6b0" stroke="#c98a00" stroke-width="3"/>'
                     for i in range(8))
    hands = ""
    for i in range(11):
        x = 10 + i * 62
        c = ["#ff8fc0", "#7cc8ff", "#ffd43b", "#a66bff", "#5fe0b7"][i % 5]
        hands += (f'<circle cx="{x}" cy="{880 - (i % 2) * 16}" r="36" fill="#3a2360" stroke="{OUTLINE}" stroke-width="4"/>'
                  f'<path d="M{x + 18} {860 - (i % 2) * 16} l10 -70" stroke="#3a2360" stroke-width="14" stroke-linecap="round"/>'
                  f'<circle cx="{x + 29} " cy="{784 - (i % 2) * 16}" r="10" fill="{c}" stroke="{OUTLINE}" stroke-width="3"/>')
    curtain_folds = "".join(f'<path d="M{x} 0 Q{x + 14} 300 {x - 4} 620" fill="none" stroke="#a3123a" stroke-width="6"/>'
                            for x in (20, 52, 84, 556, 588, 620))
    return svg(640, 960, f"""
  <defs>
    <linearGradient id="hall" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#2b1452"/>
      <stop offset="0.6" stop-color="#5a2b9e"/><stop offset="1" stop-color="#7a3cc4"/></linearGradient>
    <linearGradient id="floor" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ff9f43"/>
      <stop offset="1" stop-color="#d9731a"/></linearGradient>
    <radialGradient id="glow" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffe27a" stop-opacity="0.55"/>
      <stop offset="1" stop-color="#ffe27a" stop-opacity="0"/></radialGradient>
    <clipPath id="above_strip"><rect width="640" height="890"/></clipPath>
  </defs>
  <g clip-path="url(#above_strip)">
  <rect width="640" height="960" fill="url(#hall)"/>{stars}
  <ellipse cx="320" cy="470" rx="300" ry="230" fill="url(#glow)"/>
  <path d="M0 0 H150 Q120 200 150 420 Q90 560 0 620 Z" fill="#e8336b" stroke="{OUTLINE}" stroke-width="5"/>
  <path d="M640 0 H490 Q520 200 490 420 Q550 560 640 620 Z" fill="#e8336b" stroke="{OUTLINE}" stroke-width="5"/>
  {curtain_folds}
  <path d="M0 0 H640 V46 Q560 80 480 46 Q400 80 320 46 Q240 80 160 46 Q80 80 0 46 Z" fill="#ff4f7e" stroke="{OUTLINE}" stroke-width="5"/>
  <path d="M0 590 H640 V760 H0 Z" fill="url(#floor)" stroke="{OUTLINE}" stroke-width="5"/>
  <path d="M0 620 H640" stroke="#ffcf7a" stroke-width="6"/>
  {lights}
  <rect x="0" y="740" width="640" height="220" fill="#24123f"/>
  {hands}
  </g>""")


def arm(d):
    """An arm along the path d: skin inside a dark outline."""
    return (f'<path d="{d}" fill="none" stroke="{OUTLINE}" stroke-width="18" stroke-linecap="round"/>'
            f'<path d="{d}" fill="none" stroke="{SKIN}" stroke-width="10" stroke-linecap="round"/>')


def kid(cx, hair, shirt, style, prop):
    """One band member, about 200 x 330, feet at y 330 of its own box, centred on cx."""
    hx, hy = cx, 100
    if style == "long":
        back = (f'<path d="M{hx - 70} {hy + 90} Q{hx - 86} {hy - 70} {hx} {hy - 74} Q{hx + 86} {hy - 70} {hx + 70} {hy + 90} Z" '
                f'fill="{hair}" stroke="{OUTLINE}" stroke-width="5"/>')
        front = (f'<path d="M{hx - 62} {hy - 4} Q{hx - 50} {hy - 70} {hx} {hy - 66} Q{hx + 54} {hy - 66} {hx + 62} {hy - 2} '
                 f'Q{hx + 20} {hy - 40} {hx - 10} {hy - 30} Q{hx - 30} {hy - 16} {hx - 62} {hy - 4} Z" fill="{hair}" '
                 f'stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>')
    elif style == "spiky":
        back = ""
        front = (f'<path d="M{hx - 64} {hy - 6} L{hx - 70} {hy - 50} L{hx - 40} {hy - 46} L{hx - 34} {hy - 86} L{hx - 6} {hy - 60} '
                 f'L{hx + 14} {hy - 96} L{hx + 30} {hy - 58} L{hx + 64} {hy - 74} L{hx + 56} {hy - 36} L{hx + 66} {hy - 4} '
                 f'Q{hx} {hy - 34} {hx - 64} {hy - 6} Z" fill="{hair}" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>')
    else:  # a cap over short hair
        back = ""
        front = (f'<path d="M{hx - 62} {hy - 10} Q{hx - 60} {hy - 72} {hx} {hy - 72} Q{hx + 60} {hy - 72} {hx + 62} {hy - 10} Z" '
                 f'fill="{hair}" stroke="{OUTLINE}" stroke-width="5"/>'
                 f'<path d="M{hx + 30} {hy - 22} Q{hx + 80} {hy - 28} {hx + 96} {hy - 12} Q{hx + 70} {hy} {hx + 40} {hy - 8} Z" '
                 f'fill="{hair}" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>'
                 f'{star(hx, hy - 46, 12, fill="#ffffff", stroke=OUTLINE, stroke_width=3)}')
    head = (f'<circle cx="{hx}" cy="{hy}" r="60" fill="{SKIN}" stroke="{OUTLINE}" stroke-width="5"/>'
            f'<ellipse cx="{hx - 22}" cy="{hy + 8}" rx="9" ry="12" fill="{OUTLINE}"/>'
            f'<ellipse cx="{hx + 22}" cy="{hy + 8}" rx="9" ry="12" fill="{OUTLINE}"/>'
            f'<circle cx="{hx - 19}" cy="{hy + 3}" r="3.5" fill="#ffffff"/><circle cx="{hx + 25}" cy="{hy + 3}" r="3.5" fill="#ffffff"/>'
            f'<ellipse cx="{hx - 38}" cy="{hy + 26}" rx="11" ry="6" fill="#ff8fa8" fill-opacity="0.7"/>'
            f'<ellipse cx="{hx + 38}" cy="{hy + 26}" rx="11" ry="6" fill="#ff8fa8" fill-opacity="0.7"/>'
            f'<path d="M{hx - 14} {hy + 30} Q{hx} {hy + 46} {hx + 14} {hy + 30} Z" fill="#ff5a7a" stroke="{OUTLINE}" '
            f'stroke-width="3" stroke-linejoin="round"/>')
    body = (f'<rect x="{cx - 16}" y="{hy + 56}" width="32" height="20" fill="{SKIN_DARK}" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<path d="M{cx - 52} {hy + 160} Q{cx - 56} {hy + 78} {cx} {hy + 72} Q{cx + 56} {hy + 78} {cx + 52} {hy + 160} Z" '
            f'fill="{shirt}" stroke="{OUTLINE}" stroke-width="5"/>'
            f'{star(cx, hy + 112, 16, fill="#ffffff", stroke=OUTLINE, stroke_width=3)}'
            f'<rect x="{cx - 44}" y="{hy + 156}" width="36" height="70" rx="14" fill="#3b4a7a" stroke="{OUTLINE}" stroke-width="5"/>'
            f'<rect x="{cx + 8}" y="{hy + 156}" width="36" height="70" rx="14" fill="#3b4a7a" stroke="{OUTLINE}" stroke-width="5"/>'
            f'<ellipse cx="{cx - 28}" cy="{hy + 226}" rx="26" ry="12" fill="#ffffff" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<ellipse cx="{cx + 28}" cy="{hy + 226}" rx="26" ry="12" fill="#ffffff" stroke="{OUTLINE}" stroke-width="4"/>')
    if prop == "guitar":
        arms = arm(f"M{cx - 46} {hy + 92} Q{cx - 70} {hy + 130} {cx - 30} {hy + 140}")
        thing = (f'<g transform="translate({cx + 6} {hy + 128}) rotate(-35)">'
                 f'<rect x="-8" y="-120" width="16" height="100" rx="4" fill="#b5651d" stroke="{OUTLINE}" stroke-width="4"/>'
                 f'<rect x="-12" y="-138" width="24" height="22" rx="5" fill="{OUTLINE}"/>'
                 f'<path d="M0 -26 C34 -26 40 4 24 18 C44 34 36 70 0 70 C-36 70 -44 34 -24 18 C-40 4 -34 -26 0 -26 Z" '
                 f'fill="#ff3b3b" stroke="{OUTLINE}" stroke-width="5"/>'
                 f'<circle cx="0" cy="20" r="10" fill="{OUTLINE}"/><rect x="-18" y="40" width="36" height="8" rx="3" fill="#ffd43b" '
                 f'stroke="{OUTLINE}" stroke-width="2"/></g>' +
                 arm(f"M{cx + 46} {hy + 92} Q{cx + 70} {hy + 120} {cx + 24} {hy + 140}"))
    elif prop == "mic":
        arms = arm(f"M{cx - 46} {hy + 92} Q{cx - 84} {hy + 60} {cx - 90} {hy + 20}")
        thing = (arm(f"M{cx + 46} {hy + 92} Q{cx + 66} {hy + 70} {cx + 40} {hy + 52}") +
                 f'<rect x="{cx + 28}" y="{hy + 40}" width="12" height="34" rx="5" fill="#6c7a96" stroke="{OUTLINE}" stroke-width="3" '
                 f'transform="rotate(-30 {cx + 34} {hy + 56})"/>'
                 f'<circle cx="{cx + 26}" cy="{hy + 36}" r="13" fill="#c0c8d8" stroke="{OUTLINE}" stroke-width="4"/>'
                 f'<circle cx="{cx - 92}" cy="{hy + 14}" r="12" fill="{SKIN}" stroke="{OUTLINE}" stroke-width="4"/>')
    else:  # drumsticks up, a drum in front
        arms = "".join(arm(f"M{cx + s * 46} {hy + 92} Q{cx + s * 80} {hy + 80} {cx + s * 76} {hy + 40}") +
                       f'<path d="M{cx + s * 76} {hy + 40} L{cx + s * 96} {hy - 20}" stroke="#ffcf8a" stroke-width="8" '
                       f'stroke-linecap="round"/>' for s in (-1, 1))
        thing = (f'<ellipse cx="{cx}" cy="{hy + 190}" rx="84" ry="56" fill="#4aa3ff" stroke="{OUTLINE}" stroke-width="6"/>'
                 f'<ellipse cx="{cx}" cy="{hy + 190}" rx="62" ry="40" fill="#ffffff" stroke="{OUTLINE}" stroke-width="4"/>'
                 f'{star(cx, hy + 190, 24, fill="#ffd43b", stroke=OUTLINE, stroke_width=4)}')
    return back + body + arms + head + front + thing


def band():
    """600 x 340: the guitarist (left), the singer (centre, a step forward) and the drummer."""
    return svg(600, 340, f"""
  <ellipse cx="300" cy="330" rx="280" ry="10" fill="#000000" fill-opacity="0.25"/>
  <g transform="translate(0 10)">{kid(110, "#3aa0ff", "#2fbf5b", "spiky", "guitar")}</g>
  <g transform="translate(0 10)">{kid(490, "#ff8a1a", "#ffd43b", "cap", "drums")}</g>
  <g transform="translate(0 0)">{kid(300, "#a66bff", "#ff4f9a", "long", "mic")}</g>""")


def logo():
    """520 x 250: the game's name on a pink guitar-pick badge with stars."""
    return svg(520, 250, f"""
  <path d="M40 60 Q40 20 90 20 H430 Q480 20 480 60 V170 Q480 210 430 210 H90 Q40 210 40 170 Z"
        fill="#ff2e88" stroke="{OUTLINE}" stroke-width="8" stroke-linejoin="round"/>
  <path d="M60 64 Q60 40 94 40 H426 Q460 40 460 64 V92 Q260 120 60 92 Z" fill="#ffffff" fill-opacity="0.25"/>
  {text(260, 112, "BAND", 84, fill="#ffd43b", stroke=OUTLINE, stroke_width=10)}
  {text(260, 192, "STYLE", 84, fill="#ffffff", stroke=OUTLINE, stroke_width=10)}
  {star(36, 40, 30, fill="#ffd43b", stroke=OUTLINE, stroke_width=5)}
  {star(486, 200, 26, fill="#7cc8ff", stroke=OUTLINE, stroke_width=5)}
  {star(470, 28, 16, fill="#ffffff", stroke=OUTLINE, stroke_width=4)}""")


def play_button():
    """300 x 130: the big PLAY, its node's box (the hit box is the picture)."""
    return svg(300, 130, f"""
  <rect x="8" y="16" width="284" height="106" rx="53" fill="#1e8f3f" stroke="{OUTLINE}" stroke-width="6"/>
  <rect x="8" y="6" width="284" height="104" rx="52" fill="#2fbf5b" stroke="{OUTLINE}" stroke-width="6"/>
  <path d="M40 40 Q60 20 120 20 H200" fill="none" stroke="#ffffff" stroke-opacity="0.5" stroke-width="10" stroke-linecap="round"/>
  <polygon points="54,34 54,82 94,58" fill="#ffd43b" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>
  {text(182, 80, "PLAY", 54, fill="#ffffff", stroke=OUTLINE, stroke_width=8)}""")


def beam():
    """140 x 520: a spotlight's soft beam, its lamp at the top centre (the layout turns it there)."""
    return svg(140, 520, """
  <defs><linearGradient id="b" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff6b0" stop-opacity="0.8"/>
    <stop offset="1" stop-color="#fff6b0" stop-opacity="0"/></linearGradient></defs>
  <path d="M60 0 H80 L140 520 H0 Z" fill="url(#b)"/>""")


def main(out_dir):
    write_all(out_dir, {"home_bg.png": backdrop(), "band.png": band(), "logo.png": logo(),
                        "play.png": play_button(), "beam.png": beam()})


if __name__ == "__main__":
    main(sys.argv[1])
