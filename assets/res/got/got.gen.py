"""Pictures of the reward popup (res/got.csb): the panel with its ribbon, the gift star and the
three buttons (collect, double by video, free by video). The words are texts of the layout."""
import sys

from assets_svg import OUTLINE, star, svg, text, write_all


def panel():
    w, h = 480, 520
    body = f"""
  <rect x="6" y="50" width="{w - 12}" height="{h - 56}" rx="44" fill="#ffb648" stroke="{OUTLINE}" stroke-width="6"/>
  <rect x="24" y="68" width="{w - 48}" height="{h - 92}" rx="32" fill="#fff6e0" stroke="#ff8a1a" stroke-width="4"/>
  <path d="M60 20 H420 L400 52 L420 84 H60 L80 52 Z" fill="#ff2e88" stroke="{OUTLINE}" stroke-width="5"
        stroke-linejoin="round"/>"""
    return svg(w, h, body)


def gift_star():
    sparkles = "".join(
        f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" stroke="#ffd43b" stroke-width="2"/>'
        for x, y, r in ((18, 30, 6), (126, 22, 5), (132, 110, 7), (14, 118, 5)))
    body = (star(72, 74, 62, fill="#ffd43b", stroke=OUTLINE, stroke_width=5, inner_ratio=0.5)
            + '<circle cx="56" cy="58" r="9" fill="#ffffff" fill-opacity="0.75"/>' + sparkles)
    return svg(144, 144, body)


def button(color, icon=""):
    body = f"""
  <rect x="4" y="4" width="152" height="72" rx="36" fill="{color}" stroke="{OUTLINE}" stroke-width="5"/>
  <rect x="18" y="11" width="124" height="18" rx="9" fill="#ffffff" fill-opacity="0.3"/>
  {icon}"""
    return svg(160, 80, body)


VIDEO = (f'<circle cx="30" cy="40" r="15" fill="#ffffff" stroke="{OUTLINE}" stroke-width="3"/>'
         '<polygon points="25,32 25,48 38,40" fill="#ff8a1a"/>')


def main(out_dir):
    write_all(out_dir, {
        "got_panel.png": panel(),
        "gift_star.png": gift_star(),
        "btn_collect.png": button("#2fbf5b"),
        "btn_double.png": button("#ff8a1a", VIDEO),
        "btn_free.png": button("#a66bff", VIDEO.replace("#ff8a1a", "#a66bff")),
    })


if __name__ == "__main__":
    main(sys.argv[1])
