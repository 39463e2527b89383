"""The dress-up scene's backdrop "dress_bg.jpg" (640 x 960 design points, opaque): a boutique
with a lilac diamond wallpaper, party bulbs along the top, clothes racks on both sides, a mirror on
the left wall and the round pink podium the band member stands on (her feet at the foot of the
screen, 250 points from the left); the right-hand third stays calm under the item panels."""
import sys

from assets_svg import OUTLINE, star_points, svg, write_all

CLOTHES = ["#ff5fa8", "#3aa0ff", "#ffd43b", "#8a4dff", "#35d6a0", "#ff7a3d"]
LINE = f'stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"'


def rack(x0, y0, n, shift):
    """A rail with n hangers of little clothes, x0..x0 + 46 n wide, the rail at y0."""
    out = f'<path d="M{x0 - 10} {y0} H{x0 + 46 * n + 10}" stroke="{OUTLINE}" stroke-width="10" stroke-linecap="round"/>'
    out += f'<path d="M{x0 - 10} {y0} H{x0 + 46 * n + 10}" stroke="#c0c8d8" stroke-width="5" stroke-linecap="round"/>'
    for i in range(n):
        x, c = x0 + 23 + 46 * i, CLOTHES[(i + shift) % 6]
        out += f'<path d="M{x} {y0} l-16 14 h32 Z" fill="none" stroke="{OUTLINE}" stroke-width="3"/>'
        if (i + shift) % 2:
            out += f'<path d="M{x - 12} {y0 + 14} h24 l14 70 h-52 Z" fill="{c}" {LINE}/>'
        else:
            out += f'<path d="M{x - 18} {y0 + 14} h36 l6 16 -6 4 v44 h-36 v-44 l-6 -4 Z" fill="{c}" {LINE}/>'
    return out


def bulbs():
    """A string of party bulbs along the top of the wall."""
    out = ""
    for i in range(12):
        t = (i + 0.5) / 12
        x = -10 + 660 * t
        u = (t * 2) % 1
        y = 40 + 70 * 4 * u * (1 - u) * 0.75 + (10 if t < 0.5 else 10)
        out += f'<rect x="{x - 5:.1f}" y="{y - 6:.1f}" width="10" height="10" rx="2" fill="#7a849a"/>'
        out += f'<ellipse cx="{x:.1f}" cy="{y + 14:.1f}" rx="10" ry="14" fill="{CLOTHES[i % 6]}" {LINE}/>'
    return out


def backdrop():
    diamonds = "".join(f'<path d="M{x} {y - 30} l30 30 -30 30 -30 -30 Z" fill="#e4d4ff"/>'
                       for y in range(0, 780, 60) for x in range(30 * ((y // 60) % 2), 680, 60))
    sparkles = "".join(f'<polygon points="{star_points(20 + (i * 151) % 600, 40 + (i * 97) % 600, 9, 4)}" fill="#ffffff" fill-opacity="0.8"/>'
                       for i in range(14))
    tiles = "".join(f'<rect x="{x}" y="{y}" width="80" height="50" fill="{"#ffd0e6" if (x // 80 + (y - 780) // 50) % 2 else "#ffe8f3"}"/>'
                    for y in range(780, 960, 50) for x in range(0, 640, 80))
    return svg(640, 960, f"""
  <rect width="640" height="960" fill="#f1e8ff"/>{diamonds}{sparkles}
  <rect x="0" y="760" width="640" height="24" fill="#ff9ccf" stroke="{OUTLINE}" stroke-width="4"/>{tiles}
  <path d="M-10 40 Q160 110 320 50 Q480 110 650 40" fill="none" stroke="{OUTLINE}" stroke-width="4"/>
  {bulbs()}
  <rect x="16" y="300" width="120" height="300" rx="60" fill="#ffe27a" stroke="{OUTLINE}" stroke-width="6"/>
  <rect x="30" y="314" width="92" height="272" rx="46" fill="#d6f0ff" stroke="{OUTLINE}" stroke-width="4"/>
  <path d="M50 380 L100 330 M50 420 L110 360" stroke="#ffffff" stroke-width="10" stroke-linecap="round" stroke-opacity="0.7"/>
  {rack(150, 250, 4, 0)}
  {rack(410, 250, 4, 3)}
  {rack(420, 470, 4, 1)}
  <rect x="400" y="620" width="230" height="140" rx="20" fill="#ffb3d6" stroke="{OUTLINE}" stroke-width="5"/>
  <rect x="420" y="590" width="60" height="40" rx="10" fill="#8a4dff" stroke="{OUTLINE}" stroke-width="4"/>
  <rect x="500" y="570" width="70" height="60" rx="14" fill="#35d6a0" stroke="{OUTLINE}" stroke-width="4"/>
  <ellipse cx="250" cy="930" rx="210" ry="50" fill="#c2267a" stroke="{OUTLINE}" stroke-width="6"/>
  <ellipse cx="250" cy="916" rx="200" ry="44" fill="#ff5fa8" stroke="{OUTLINE}" stroke-width="5"/>
  <ellipse cx="250" cy="910" rx="150" ry="26" fill="#ff9ccf"/>""")


if __name__ == "__main__":
    write_all(sys.argv[1], {"dress_bg.jpg": backdrop()})
