"""Pictures of the rate-us prompt of the map (res/reputation.csb): a panel with five stars and a
big star badge, the RATE button and the close button. The words are texts of the layout."""
import sys

from assets_svg import OUTLINE, star, svg, text, write_all


def panel():
    w, h = 500, 560
    stars = " ".join(star(110 + i * 70, 360, 28, stroke=OUTLINE, stroke_width=3) for i in range(5))
    body = f"""
  <rect x="6" y="40" width="{w - 12}" height="{h - 46}" rx="44" fill="#a66bff" stroke="{OUTLINE}" stroke-width="6"/>
  <rect x="24" y="58" width="{w - 48}" height="{h - 82}" rx="32" fill="#f6f0ff" stroke="#7b3fe4" stroke-width="4"/>
  <circle cx="250" cy="40" r="38" fill="#ffd43b" stroke="{OUTLINE}" stroke-width="5"/>
  {star(250, 42, 24, fill="#ff2e88", stroke=OUTLINE, stroke_width=3)}
  {stars}"""
    return svg(w, h, body)


def rate_button():
    body = f"""
  <rect x="4" y="4" width="252" height="80" rx="40" fill="#2fbf5b" stroke="{OUTLINE}" stroke-width="5"/>
  <rect x="20" y="12" width="220" height="20" rx="10" fill="#ffffff" fill-opacity="0.3"/>
  {text(130, 58, "RATE", 36)}"""
    return svg(260, 88, body)


def close_button():
    body = f"""
  <circle cx="36" cy="36" r="31" fill="#ff4d5e" stroke="{OUTLINE}" stroke-width="5"/>
  <path d="M24 24 L48 48 M48 24 L24 48" stroke="#ffffff" stroke-width="9" stroke-linecap="round"/>"""
    return svg(72, 72, body)


def main(out_dir):
    write_all(out_dir, {"reputation_panel.png": panel(), "btn_rate.png": rate_button(),
                        "btn_close.png": close_button()})


if __name__ == "__main__":
    main(sys.argv[1])
