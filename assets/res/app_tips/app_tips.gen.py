"""Pictures of the age tips popup (res/app_tips.csb): the panel with its title ribbon and the OK
button; the words are texts of the layout."""
import sys

from assets_svg import OUTLINE, svg, text, write_all


def panel():
    w, h = 480, 520
    return svg(w, h, f"""
  <rect x="8" y="40" width="{w - 16}" height="{h - 48}" rx="44" fill="#fff3fb" stroke="{OUTLINE}" stroke-width="7"/>
  <rect x="26" y="58" width="{w - 52}" height="{h - 84}" rx="32" fill="none" stroke="#ff8fc0" stroke-width="4"
        stroke-dasharray="14 10"/>
  <path d="M70 64 H410 L430 110 L410 156 H70 L50 110 Z" fill="#a66bff" stroke="{OUTLINE}" stroke-width="6"
        stroke-linejoin="round"/>""")


def ok():
    return svg(200, 84, f"""
  <rect x="6" y="12" width="188" height="66" rx="33" fill="#1e8f3f" stroke="{OUTLINE}" stroke-width="5"/>
  <rect x="6" y="4" width="188" height="64" rx="32" fill="#2fbf5b" stroke="{OUTLINE}" stroke-width="5"/>
  {text(100, 50, "OK", 36, fill="#ffffff", stroke=OUTLINE, stroke_width=6)}""")


if __name__ == "__main__":
    write_all(sys.argv[1], {"panel.png": panel(), "ok.png": ok()})
