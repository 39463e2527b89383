"""Pictures of the rate-us dialogs (res/rateus.csb for the module scenes, res/rateus_c.csb for the
hair salon and the achievement tower): a panel with five stars, a RATE and a LATER button and a
close button. The panel's words are texts of the layout, not of the picture."""
import sys

from assets_svg import OUTLINE, star, svg, text, write_all


def panel(fill, rim):
    w, h = 520, 560
    stars = " ".join(star(100 + i * 80, 250, 32, stroke_width=3) for i in range(5))
    body = f"""
  <rect x="8" y="40" width="{w - 16}" height="{h - 48}" rx="40" fill="{fill}" stroke="{OUTLINE}" stroke-width="6"/>
  <rect x="28" y="60" width="{w - 56}" height="{h - 88}" rx="28" fill="#ffffff" fill-opacity="0.55"
        stroke="{rim}" stroke-width="4"/>
  <path d="M180 8 H340 L360 64 H160 Z" fill="{rim}" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>
  {stars}"""
    return svg(w, h, body)


def button(word, color):
    body = f"""
  <rect x="4" y="4" width="212" height="76" rx="38" fill="{color}" stroke="{OUTLINE}" stroke-width="5"/>
  <rect x="20" y="12" width="180" height="22" rx="11" fill="#ffffff" fill-opacity="0.3"/>
  {text(110, 56, word, 32)}"""
    return svg(220, 84, body)


def close_button():
    body = f"""
  <circle cx="32" cy="32" r="28" fill="#ff4d5e" stroke="{OUTLINE}" stroke-width="4"/>
  <path d="M21 21 L43 43 M43 21 L21 43" stroke="#ffffff" stroke-width="8" stroke-linecap="round"/>"""
    return svg(64, 64, body)


def main(out_dir):
    write_all(out_dir, {
        "rate_panel.png": panel("#ffb3d6", "#ff2e88"),
        "rate_panel_c.png": panel("#b3dcff", "#2e8bff"),
        "btn_rate.png": button("RATE", "#2fbf5b"),
        "btn_later.png": button("LATER", "#9aa3b5"),
        "btn_close.png": close_button(),
    })


if __name__ == "__main__":
    main(sys.argv[1])
