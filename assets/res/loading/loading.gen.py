"""Pictures of the loading page (res/loading.csb): a stage backdrop filling the 640 x 960 design
area, a guitar that rocks while the page waits, and music notes that bob above it."""
import sys

from assets_svg import OUTLINE, star, svg, text, write_all


def backdrop():
    w, h = 640, 960
    folds = "".join(
        f'<path d="M{x} 0 C{x + 14} 240 {x - 10} 600 {x + 6} {h - 150}" stroke="#8a1538" stroke-width="6" fill="none"/>'
        for x in (24, 60, 96, w - 96, w - 60, w - 24))
    body = f"""
  <defs>
    <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#ffd0ea"/><stop offset="1" stop-color="#ff8fc0"/>
    </linearGradient>
    <radialGradient id="spot" cx="0.5" cy="0.55" r="0.5">
      <stop offset="0" stop-color="#fffbe0" stop-opacity="0.9"/><stop offset="1" stop-color="#fffbe0" stop-opacity="0"/>
    </radialGradient>
  </defs>
  <rect width="{w}" height="{h}" fill="url(#sky)"/>
  <ellipse cx="320" cy="560" rx="260" ry="330" fill="url(#spot)"/>
  <rect x="0" y="{h - 150}" width="{w}" height="150" fill="#7a3e1d"/>
  <rect x="0" y="{h - 150}" width="{w}" height="14" fill="#b8692f"/>
  <path d="M0 0 H130 C110 300 140 700 120 {h - 150} H0 Z" fill="#c2185b"/>
  <path d="M{w} 0 H{w - 130} C{w - 110} 300 {w - 140} 700 {w - 120} {h - 150} H{w} Z" fill="#c2185b"/>
  {folds}
  <rect x="0" y="0" width="{w}" height="60" fill="#8a1538"/>
  {star(200, 150, 16, stroke_width=2)} {star(450, 120, 12, stroke_width=2)} {star(520, 230, 10, stroke_width=2)}"""
    return svg(w, h, body)


def guitar():
    """An electric guitar, head up: a readable silhouette at 220 x 440."""
    body = f"""
  <g stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round">
    <path d="M92 30 L128 30 L134 10 L86 10 Z" fill="#222"/>
    <rect x="98" y="30" width="24" height="220" fill="#c98a55"/>
    <path d="M110 232 C60 226 30 250 44 292 C54 320 20 330 22 370 C26 420 80 436 110 430
             C140 436 194 420 198 370 C200 330 166 320 176 292 C190 250 160 226 110 232 Z" fill="#e8336b"/>
    <path d="M80 300 C80 286 140 286 140 300 L140 360 C140 380 80 380 80 360 Z" fill="#fff4f8"/>
    <rect x="84" y="306" width="52" height="10" rx="3" fill="#555"/>
    <rect x="84" y="336" width="52" height="10" rx="3" fill="#555"/>
    <rect x="90" y="386" width="40" height="12" rx="3" fill="#333"/>
  </g>
  <g stroke="#eeeeee" stroke-width="1.5">
    <line x1="104" y1="14" x2="104" y2="392"/><line x1="110" y1="14" x2="110" y2="392"/>
    <line x1="116" y1="14" x2="116" y2="392"/>
  </g>
  <g fill="#ffd43b" stroke="{OUTLINE}" stroke-width="2">
    <circle cx="80" cy="18" r="6"/><circle cx="140" cy="18" r="6"/><circle cx="160" cy="396" r="9"/>
  </g>"""
    return svg(220, 440, body)


def note(color):
    body = f"""
  <g stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round">
    <path d="M30 14 L58 6 L58 22 L30 30 Z" fill="{color}"/>
    <rect x="26" y="14" width="6" height="52" fill="{color}"/>
    <ellipse cx="20" cy="66" rx="16" ry="12" fill="{color}" transform="rotate(-20 20 66)"/>
  </g>"""
    return svg(64, 84, body)


def title():
    return svg(360, 90, text(180, 66, "LOADING", 60, fill="#ffffff", stroke="#c2185b", stroke_width=8))


def main(out_dir):
    write_all(out_dir, {
        "loading_bg.png": backdrop(),
        "guitar.png": guitar(),
        "note_1.png": note("#6ad1ff"),
        "note_2.png": note("#ffd43b"),
        "note_3.png": note("#a66bff"),
        "loading_title.png": title(),
    })


if __name__ == "__main__":
    main(sys.argv[1])
