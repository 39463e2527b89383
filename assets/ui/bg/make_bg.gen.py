"""The make-up scene's backdrop "make_bg.png" (640 x 960 design points): a band's dressing room,
pink striped wall with stars, the lit mirror frame the girl sits in, a shelf of bottles and a
poster with a guitar; the lower part stays quiet because the tool table covers it."""
import sys

from assets_svg import OUTLINE, star_points, svg, write_all


def backdrop():
    stripes = "".join(f'<rect x="{x}" y="0" width="40" height="960" fill="#ffc4e3"/>' for x in range(0, 640, 80))
    stars = "".join(f'<polygon points="{star_points(30 + (i * 131) % 590, 30 + (i * 83) % 260, 10, 4)}" '
                    f'fill="#ffffff" fill-opacity="0.75"/>' for i in range(12))
    bulbs = []
    for i in range(8):
        x = 70 + i * 500 / 7
        bulbs.append((x, 150))
    for i in range(1, 7):
        y = 150 + i * 90
        bulbs += [(70, y), (570, y)]
    lamps = "".join(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="22" fill="url(#halo)"/>'
                    f'<circle cx="{x:.1f}" cy="{y:.1f}" r="11" fill="#fff6b0" stroke="#c98a00" stroke-width="3"/>'
                    for x, y in bulbs)
    bottles = "".join(
        f'<rect x="{x}" y="{640 - h}" width="30" height="{h}" rx="8" fill="{c}" stroke="{OUTLINE}" stroke-width="4"/>'
        f'<rect x="{x + 8}" y="{628 - h}" width="14" height="14" rx="3" fill="#ffd43b" stroke="{OUTLINE}" stroke-width="3"/>'
        for x, h, c in [(10, 60, "#7cc8ff"), (596, 70, "#5fe0b7")])
    return svg(640, 960, f"""
  <defs>
    <radialGradient id="halo"><stop offset="0" stop-color="#fff7a8" stop-opacity="0.95"/>
      <stop offset="1" stop-color="#fff7a8" stop-opacity="0"/></radialGradient>
    <linearGradient id="glass" x1="0" y1="0" x2="1" y2="1">
      <stop offset="0" stop-color="#e9f7ff"/><stop offset="1" stop-color="#b3dcf7"/></linearGradient>
    <linearGradient id="gold" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#ffe27a"/><stop offset="1" stop-color="#f5a623"/></linearGradient>
  </defs>
  <rect width="640" height="960" fill="#ffdcef"/>{stripes}{stars}
  <rect x="50" y="130" width="540" height="600" rx="50" fill="url(#gold)" stroke="{OUTLINE}" stroke-width="6"/>
  <rect x="90" y="170" width="460" height="530" rx="30" fill="url(#glass)" stroke="{OUTLINE}" stroke-width="5"/>
  <path d="M110 330 L270 190 L320 190 L110 380 Z" fill="#ffffff" fill-opacity="0.5"/>
  {lamps}
  <rect x="0" y="640" width="640" height="16" fill="#ff7ab8" stroke="{OUTLINE}" stroke-width="3"/>
  {bottles}
  <rect x="0" y="656" width="640" height="304" fill="#c98bff"/>""")


if __name__ == "__main__":
    write_all(sys.argv[1], {"make_bg.png": backdrop()})
