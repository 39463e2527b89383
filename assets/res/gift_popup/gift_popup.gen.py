"""Pictures of the share reward popup (res/gift_popup.csb): the panel, the present and the
collect button. The words are texts of the layout."""
import sys

from assets_svg import OUTLINE, star, svg, write_all


def panel():
    w, h = 500, 560
    body = f"""
  <rect x="6" y="40" width="{w - 12}" height="{h - 46}" rx="48" fill="#7fd3ff" stroke="{OUTLINE}" stroke-width="6"/>
  <rect x="24" y="58" width="{w - 48}" height="{h - 82}" rx="36" fill="#f2fbff" stroke="#4aa3ff" stroke-width="4"/>
  <path d="M70 12 H430 L410 44 L430 76 H70 L90 44 Z" fill="#2fbf5b" stroke="{OUTLINE}" stroke-width="5"
        stroke-linejoin="round"/>
  {star(50, 100, 22)} {star(w - 50, 100, 22)} {star(60, h - 60, 16)} {star(w - 60, h - 60, 16)}"""
    return svg(w, h, body)


def present():
    body = f"""
  <rect x="22" y="78" width="156" height="104" rx="12" fill="#ff2e88" stroke="{OUTLINE}" stroke-width="6"/>
  <rect x="12" y="52" width="176" height="36" rx="10" fill="#ff5fa8" stroke="{OUTLINE}" stroke-width="6"/>
  <rect x="86" y="52" width="28" height="130" fill="#ffd43b" stroke="{OUTLINE}" stroke-width="5"/>
  <path d="M100 52 C60 0 30 40 80 52 Z M100 52 C140 0 170 40 120 52 Z" fill="#ffd43b" stroke="{OUTLINE}"
        stroke-width="5" stroke-linejoin="round"/>
  <circle cx="48" cy="110" r="10" fill="#ffffff" fill-opacity="0.5"/>"""
    return svg(200, 190, body)


def collect():
    body = f"""
  <rect x="4" y="4" width="212" height="76" rx="38" fill="#2fbf5b" stroke="{OUTLINE}" stroke-width="5"/>
  <rect x="20" y="12" width="180" height="20" rx="10" fill="#ffffff" fill-opacity="0.3"/>"""
    return svg(220, 84, body)


def main(out_dir):
    write_all(out_dir, {"gift_panel.png": panel(), "present.png": present(), "btn_collect.png": collect()})


if __name__ == "__main__":
    main(sys.argv[1])
