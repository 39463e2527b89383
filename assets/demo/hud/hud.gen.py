"""Pictures of the desktop's HUD pages (--demo hud, --demo hud-twin): the school stage the
drummer plays on and the guitar the drummer holds."""
import sys

from assets_svg import OUTLINE, star, svg, text, write_all

HOT, SUN, MINT, SKY, LILAC = "#ff2e88", "#ffd43b", "#3fcf8e", "#4aa3ff", "#a66bff"


def stage():
    boards = "".join(f'<rect x="0" y="{y}" width="640" height="4" fill="#a8582a" fill-opacity="0.6"/>'
                     for y in range(700, 960, 40))
    beams = "".join(
        f'<polygon points="{x - 26},150 {x + 26},150 {x + 150},760 {x - 150},760" fill="{c}" fill-opacity="0.22"/>'
        for x, c in ((150, SUN), (320, "#ffffff"), (490, SKY)))
    lamps = "".join(
        f'<rect x="{x - 26}" y="120" width="52" height="40" rx="10" fill="#3b2a4a" stroke="{OUTLINE}" stroke-width="4"/>'
        f'<circle cx="{x}" cy="156" r="14" fill="{c}" stroke="{OUTLINE}" stroke-width="3"/>'
        for x, c in ((150, SUN), (320, "#ffffff"), (490, SKY)))
    folds = "".join(f'<path d="M{x} 0 Q{x + 14} 360 {x} 720" stroke="#8f0f3d" stroke-width="6" fill="none"/>'
                    for x in (24, 60, 96, 544, 580, 616))
    confetti = "".join(
        f'<rect x="{x}" y="{y}" width="12" height="7" rx="2" fill="{c}" transform="rotate({r} {x} {y})"/>'
        for x, y, c, r in ((210, 260, HOT, 20), (420, 230, SUN, -30), (260, 420, MINT, 45), (380, 380, SKY, 10),
                           (300, 300, LILAC, -15), (450, 470, HOT, 60), (190, 500, SUN, -50)))
    body = f"""
  <defs>
    <linearGradient id="wall" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#3a2a7a"/><stop offset="1" stop-color="#8a4fd8"/></linearGradient>
    <linearGradient id="floor" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#ffb45a"/><stop offset="1" stop-color="#e07a34"/></linearGradient>
  </defs>
  <rect width="640" height="720" fill="url(#wall)"/>
  {star(80, 300, 16, fill="#ffffff", stroke="none")} {star(560, 360, 12, fill="#ffffff", stroke="none")}
  {star(260, 200, 10, fill="#ffffff", stroke="none")} {star(470, 180, 14, fill="#ffffff", stroke="none")}
  {beams}
  {confetti}
  <!-- the show's banner under the lamps -->
  <rect x="150" y="196" width="340" height="62" rx="31" fill="{HOT}" stroke="{OUTLINE}" stroke-width="5"/>
  {text(320, 240, "SCHOOL ROCK SHOW", 30, fill=SUN)}
  <rect x="0" y="104" width="640" height="20" fill="#5a4470" stroke="{OUTLINE}" stroke-width="3"/>
  {lamps}
  <!-- the stage floor and its front edge -->
  <rect x="0" y="680" width="640" height="280" fill="url(#floor)"/>
  {boards}
  <rect x="0" y="672" width="640" height="18" fill="#c0632a" stroke="{OUTLINE}" stroke-width="3"/>
  <!-- an amplifier on each side -->
  <rect x="36" y="540" width="120" height="150" rx="14" fill="#40305a" stroke="{OUTLINE}" stroke-width="5"/>
  <circle cx="96" cy="625" r="40" fill="#241a34" stroke="#6e4d8f" stroke-width="7"/>
  <circle cx="60" cy="562" r="6" fill="{SUN}"/><circle cx="80" cy="562" r="6" fill="{HOT}"/>
  <rect x="484" y="540" width="120" height="150" rx="14" fill="#40305a" stroke="{OUTLINE}" stroke-width="5"/>
  <circle cx="544" cy="625" r="40" fill="#241a34" stroke="#6e4d8f" stroke-width="7"/>
  <circle cx="508" cy="562" r="6" fill="{MINT}"/><circle cx="528" cy="562" r="6" fill="{SKY}"/>
  <!-- the curtains -->
  <path d="M0 0 H130 Q110 300 150 720 H0 Z" fill="#d61f5c" stroke="{OUTLINE}" stroke-width="5"/>
  <path d="M640 0 H510 Q530 300 490 720 H640 Z" fill="#d61f5c" stroke="{OUTLINE}" stroke-width="5"/>
  {folds}
  <path d="M0 0 H640 V60 Q560 96 480 60 Q400 96 320 60 Q240 96 160 60 Q80 96 0 60 Z" fill="#ff4f86"
        stroke="{OUTLINE}" stroke-width="5"/>
  <!-- a spotlight pool where the drummer stands -->
  <ellipse cx="320" cy="760" rx="170" ry="36" fill="#fff3b0" fill-opacity="0.6"/>"""
    return svg(640, 960, body)


def guitar():
    body = f"""
  <rect x="48" y="6" width="24" height="46" rx="8" fill="#ffd43b" stroke="{OUTLINE}" stroke-width="4"/>
  <circle cx="46" cy="18" r="5" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2"/>
  <circle cx="74" cy="18" r="5" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2"/>
  <circle cx="46" cy="36" r="5" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2"/>
  <circle cx="74" cy="36" r="5" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2"/>
  <rect x="52" y="48" width="16" height="112" fill="#c98a4a" stroke="{OUTLINE}" stroke-width="4"/>
  <path d="M52 150 C10 140 4 190 26 210 C6 240 24 290 60 290 C96 290 114 240 94 210 C116 190 110 140 68 150 Z"
        fill="{HOT}" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>
  <circle cx="60" cy="222" r="16" fill="#3b1d2e"/>
  <rect x="40" y="252" width="40" height="10" rx="4" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2"/>
  {star(34, 182, 10, fill=SUN, stroke=OUTLINE, stroke_width=2)}
  <path d="M56 56 V250 M64 56 V250" stroke="#ffffff" stroke-width="1.5"/>"""
    return svg(120, 296, body)


def main(out_dir):
    write_all(out_dir, {"stage.png": stage(), "guitar.png": guitar()})


if __name__ == "__main__":
    main(sys.argv[1])
