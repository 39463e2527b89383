"""Pictures of the level-reached popup (res/achievement.csb): the sun rays behind the level's
medal (eight rays, so a turn of 45 degrees loops without a seam) and the "NEW LEVEL" banner. The
medal and title are the level's own pictures (ui/achievement/)."""
import math
import sys

from assets_svg import OUTLINE, star, svg, text, write_all


def rays():
    c, r = 300, 296
    wedges = []
    for i in range(8):
        a0, a1 = math.radians(i * 45 - 9), math.radians(i * 45 + 9)
        wedges.append(f'<polygon points="{c},{c} {c + r * math.cos(a0):.1f},{c + r * math.sin(a0):.1f} '
                      f'{c + r * math.cos(a1):.1f},{c + r * math.sin(a1):.1f}" fill="url(#ray)"/>')
    body = f"""
  <defs>
    <radialGradient id="ray" cx="{c}" cy="{c}" r="{r}" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="#fff3a0" stop-opacity="1"/>
      <stop offset="1" stop-color="#ffb648" stop-opacity="0"/>
    </radialGradient>
    <radialGradient id="glow" cx="{c}" cy="{c}" r="170" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="#ffffff" stop-opacity="0.9"/>
      <stop offset="1" stop-color="#ffe37a" stop-opacity="0"/>
    </radialGradient>
  </defs>
  {''.join(wedges)}
  <circle cx="{c}" cy="{c}" r="170" fill="url(#glow)"/>"""
    return svg(600, 600, body)


def banner():
    w, h = 460, 110
    body = f"""
  <path d="M10 30 H70 V96 H10 L30 63 Z" fill="#c2185b" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>
  <path d="M{w - 10} 30 H{w - 70} V96 H{w - 10} L{w - 30} 63 Z" fill="#c2185b" stroke="{OUTLINE}" stroke-width="5"
        stroke-linejoin="round"/>
  <rect x="50" y="10" width="{w - 100}" height="78" rx="22" fill="#ff2e88" stroke="{OUTLINE}" stroke-width="5"/>
  {star(80, 49, 16, fill="#ffd43b", stroke=OUTLINE, stroke_width=3)}
  {star(w - 80, 49, 16, fill="#ffd43b", stroke=OUTLINE, stroke_width=3)}
  {text(w / 2, 62, "NEW LEVEL!", 34)}"""
    return svg(w, h, body)


def main(out_dir):
    write_all(out_dir, {"rays.png": rays(), "banner.png": banner()})


if __name__ == "__main__":
    main(sys.argv[1])
