"""Pictures of the to-do panel (res/backlog.csb): the notepad with its spiral, a row card and its
finished (green) face, the done stamp, the GO and CONTEST buttons and the close button. The
words are texts of the layout."""
import sys

from assets_svg import OUTLINE, star, svg, write_all


def notepad():
    w, h = 580, 820
    rings = "".join(
        f'<rect x="{x}" y="6" width="22" height="56" rx="11" fill="#d9d9ea" stroke="{OUTLINE}" stroke-width="4"/>'
        for x in range(70, 520, 70))
    lines = "".join(f'<path d="M52 {y} H528" stroke="#bfe3ff" stroke-width="3"/>' for y in range(170, 790, 46))
    body = f"""
  <rect x="6" y="30" width="{w - 12}" height="{h - 36}" rx="46" fill="#7c5cff" stroke="{OUTLINE}" stroke-width="6"/>
  <rect x="26" y="52" width="{w - 52}" height="{h - 78}" rx="30" fill="#fffaf0" stroke="#ffb648" stroke-width="4"/>
  {lines}
  <path d="M96 48 H484 L462 88 L484 128 H96 L118 88 Z" fill="#ff2e88" stroke="{OUTLINE}" stroke-width="5"
        stroke-linejoin="round"/>
  {rings}"""
    return svg(w, h, body)


def row(fill, rim):
    body = f"""
  <rect x="4" y="4" width="472" height="96" rx="30" fill="{fill}" stroke="{OUTLINE}" stroke-width="4"/>
  <rect x="16" y="12" width="448" height="20" rx="10" fill="#ffffff" fill-opacity="0.45"/>
  <circle cx="44" cy="52" r="26" fill="{rim}" stroke="{OUTLINE}" stroke-width="4"/>"""
    return svg(480, 104, body)


def achieve():
    tick = "M26 47 L40 61 L67 31"
    body = (f'<circle cx="46" cy="46" r="40" fill="#2fbf5b" stroke="{OUTLINE}" stroke-width="5"/>'
            + star(46, 46, 34, fill="#ffe14d", stroke="#1f8f40", stroke_width=2, inner_ratio=0.62)
            + f'<path d="{tick}" fill="none" stroke="{OUTLINE}" stroke-width="15" stroke-linecap="round" '
              'stroke-linejoin="round"/>'
            + f'<path d="{tick}" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round" '
              'stroke-linejoin="round"/>')
    return svg(92, 92, body)


def button(w, h, fill, shine="#ffffff"):
    body = f"""
  <rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="{(h - 8) // 2}" fill="{fill}" stroke="{OUTLINE}" stroke-width="5"/>
  <rect x="{h // 3}" y="11" width="{w - 2 * (h // 3)}" height="{h // 5}" rx="{h // 10}" fill="{shine}" fill-opacity="0.35"/>"""
    return svg(w, h, body)


def contest():
    base = button(320, 100, "#ff8a1a")
    stars = star(40, 50, 22, fill="#ffd43b", stroke=OUTLINE, stroke_width=3) + \
        star(280, 50, 22, fill="#ffd43b", stroke=OUTLINE, stroke_width=3)
    return base.replace("</svg>", stars + "</svg>")


def main(out_dir):
    write_all(out_dir, {
        "notepad.png": notepad(),
        "row.png": row("#fff0b3", "#ffb648"),
        "row_done.png": row("#c8f7c5", "#2fbf5b"),
        "achieve.png": achieve(),
        "btn_go.png": button(124, 68, "#ff4fa0"),
        "btn_contest.png": contest(),
        "btn_close.png": button(76, 76, "#ff4d5e").replace(
            "</svg>", '<path d="M26 26 L50 50 M50 26 L26 50" stroke="#ffffff" stroke-width="9" '
                      'stroke-linecap="round"/></svg>'),
    })


if __name__ == "__main__":
    main(sys.argv[1])
