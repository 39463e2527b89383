"""Pictures of the band ranking (res/ranking.csb): the panel with its ribbon and trophy, the row
backgrounds (a plain row and the player's gold one), the places-gained badge (an up arrow with
room on its right for the number) and the close button. The words are texts of the layout."""
import sys

from assets_svg import OUTLINE, star, svg, write_all


def panel():
    w, h = 600, 900
    notes = "".join(
        f'<g transform="translate({x},{y}) scale({s})"><ellipse cx="0" cy="0" rx="9" ry="7" fill="{c}"/>'
        f'<rect x="6" y="-30" width="4" height="30" fill="{c}"/></g>'
        for x, y, s, c in ((44, 860, 1.0, "#ffd43b"), (556, 868, 1.2, "#7ee0ff"), (548, 128, 0.9, "#ff8ad8")))
    body = f"""
  <rect x="6" y="56" width="{w - 12}" height="{h - 62}" rx="48" fill="#5a3fd6" stroke="{OUTLINE}" stroke-width="6"/>
  <rect x="24" y="150" width="{w - 48}" height="{h - 250}" rx="30" fill="#efe9ff" stroke="#3b2a9a" stroke-width="4"/>
  <rect x="24" y="{h - 92}" width="{w - 48}" height="66" rx="26" fill="#ffe37a" stroke="{OUTLINE}" stroke-width="4"/>
  <path d="M90 36 H510 L488 78 L510 120 H90 L112 78 Z" fill="#ff2e88" stroke="{OUTLINE}" stroke-width="5"
        stroke-linejoin="round"/>
  {notes}"""
    return svg(w, h, body)


def trophy():
    body = f"""
  <path d="M22 20 C4 20 4 52 30 56 M74 20 C92 20 92 52 66 56" fill="none" stroke="{OUTLINE}" stroke-width="7"/>
  <path d="M22 20 C4 20 4 52 30 56 M74 20 C92 20 92 52 66 56" fill="none" stroke="#ffc21a" stroke-width="3"/>
  <path d="M20 10 H76 V34 C76 56 62 66 48 66 C34 66 20 56 20 34 Z" fill="#ffd43b" stroke="{OUTLINE}" stroke-width="5"/>
  <rect x="42" y="64" width="12" height="14" fill="#ffb000" stroke="{OUTLINE}" stroke-width="4"/>
  <rect x="26" y="78" width="44" height="12" rx="5" fill="#ff8a1a" stroke="{OUTLINE}" stroke-width="4"/>
  {star(48, 34, 13, fill="#ffffff", stroke="#ffb000", stroke_width=2)}"""
    return svg(96, 96, body)


def option(fill, rim):
    body = f"""
  <rect x="3" y="3" width="514" height="50" rx="24" fill="{fill}" stroke="{rim}" stroke-width="4"/>
  <rect x="14" y="8" width="492" height="12" rx="6" fill="#ffffff" fill-opacity="0.5"/>
  <circle cx="30" cy="28" r="19" fill="#ffffff" fill-opacity="0.85" stroke="{rim}" stroke-width="3"/>"""
    return svg(520, 56, body)


def up_badge():
    # The places-gained number is drawn by the game at the bottom right corner (anchored there,
    # hanging 3 points below): a dark tab keeps its light digits readable on any row.
    w, h = 84, 46
    body = f"""
  <rect x="2" y="2" width="62" height="30" rx="15" fill="#5b2a86" stroke="{OUTLINE}" stroke-width="3"/>
  <path d="M22 27 V15 H14 L26 5 L38 15 H30 V27 Z" fill="#63ffd5" stroke="{OUTLINE}" stroke-width="2"
        stroke-linejoin="round"/>
  <text x="50" y="23" font-family="DejaVu Sans" font-weight="bold" font-size="15" fill="#63ffd5"
        text-anchor="middle">UP</text>
  <rect x="{w - 30}" y="{h - 24}" width="29" height="23" rx="9" fill="#3b1d2e" stroke="#63ffd5" stroke-width="2"/>"""
    return svg(w, h, body)


def close_button():
    body = f"""
  <circle cx="38" cy="38" r="33" fill="#ff4d5e" stroke="{OUTLINE}" stroke-width="5"/>
  <circle cx="30" cy="24" r="9" fill="#ffffff" fill-opacity="0.35"/>
  <path d="M26 26 L50 50 M50 26 L26 50" stroke="#ffffff" stroke-width="9" stroke-linecap="round"/>"""
    return svg(76, 76, body)


def main(out_dir):
    write_all(out_dir, {
        "ranking_panel.png": panel(),
        "trophy.png": trophy(),
        "option_d.png": option("#ffffff", "#9b8cff"),
        "option_s.png": option("#ffd43b", "#ff8a1a"),
        "up_bg.png": up_badge(),
        "btn_close.png": close_button(),
    })


if __name__ == "__main__":
    main(sys.argv[1])
