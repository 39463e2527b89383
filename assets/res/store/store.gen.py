"""Pictures of the store popup (res/store.csb): the panel with its title plate, the cards of the
list (the free-fans card and the cards of offers still to come), the FREE video button and the
close button. Words the player reads on the cards are texts of the layout."""
import sys

from assets_svg import OUTLINE, star, svg, text, write_all


def panel():
    w, h = 560, 700
    body = f"""
  <rect x="6" y="46" width="{w - 12}" height="{h - 52}" rx="44" fill="#ff7ab8" stroke="{OUTLINE}" stroke-width="6"/>
  <rect x="24" y="64" width="{w - 48}" height="{h - 88}" rx="32" fill="#fff3f9" stroke="#ff2e88" stroke-width="4"/>
  <path d="M150 8 H410 Q430 8 436 28 L446 70 H114 L124 28 Q130 8 150 8 Z" fill="#ffd43b" stroke="{OUTLINE}"
        stroke-width="5" stroke-linejoin="round"/>
  {star(96, 40, 26, stroke=OUTLINE, stroke_width=3)}
  {star(464, 40, 26, stroke=OUTLINE, stroke_width=3)}"""
    return svg(w, h, body)


def card(fill, rim):
    w, h = 460, 200
    body = f"""
  <rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="28" fill="{fill}" stroke="{OUTLINE}" stroke-width="4"/>
  <rect x="16" y="14" width="{w - 32}" height="26" rx="13" fill="#ffffff" fill-opacity="0.35"/>
  <circle cx="92" cy="100" r="66" fill="#ffffff" fill-opacity="0.6" stroke="{rim}" stroke-width="4"/>"""
    return svg(w, h, body)


def big_star():
    body = (star(60, 62, 54, fill="#ffd43b", stroke=OUTLINE, stroke_width=4, inner_ratio=0.5)
            + '<circle cx="46" cy="48" r="8" fill="#ffffff" fill-opacity="0.75"/>')
    return svg(120, 120, body)


def note():
    body = f"""
  <path d="M44 16 L92 6 V78" fill="none" stroke="{OUTLINE}" stroke-width="9" stroke-linejoin="round"/>
  <path d="M44 16 L92 6 V78" fill="none" stroke="#4aa3ff" stroke-width="4" stroke-linejoin="round"/>
  <line x1="44" y1="16" x2="44" y2="88" stroke="{OUTLINE}" stroke-width="9"/>
  <line x1="44" y1="16" x2="44" y2="88" stroke="#4aa3ff" stroke-width="4"/>
  <ellipse cx="32" cy="90" rx="18" ry="13" fill="#4aa3ff" stroke="{OUTLINE}" stroke-width="4"/>
  <ellipse cx="80" cy="80" rx="18" ry="13" fill="#4aa3ff" stroke="{OUTLINE}" stroke-width="4"/>"""
    return svg(112, 112, body)


def free_button():
    body = f"""
  <rect x="4" y="4" width="192" height="76" rx="38" fill="#2fbf5b" stroke="{OUTLINE}" stroke-width="5"/>
  <rect x="20" y="12" width="160" height="20" rx="10" fill="#ffffff" fill-opacity="0.3"/>
  <circle cx="44" cy="42" r="22" fill="#ffffff" stroke="{OUTLINE}" stroke-width="3"/>
  <polygon points="37,30 37,54 57,42" fill="#2fbf5b"/>
  {text(122, 55, "FREE", 34)}"""
    return svg(200, 84, body)


def soon_button():
    body = f"""
  <rect x="4" y="4" width="192" height="76" rx="38" fill="#b9bfcc" stroke="{OUTLINE}" stroke-width="5"/>
  {text(100, 54, "SOON", 32)}"""
    return svg(200, 84, body)


def close_button():
    body = f"""
  <circle cx="36" cy="36" r="31" fill="#ff4d5e" stroke="{OUTLINE}" stroke-width="5"/>
  <path d="M24 24 L48 48 M48 24 L24 48" stroke="#ffffff" stroke-width="9" stroke-linecap="round"/>"""
    return svg(72, 72, body)


def main(out_dir):
    write_all(out_dir, {
        "store_panel.png": panel(),
        "card_free.png": card("#ffe37a", "#ff9f1a"),
        "card_soon.png": card("#c9e6ff", "#4aa3ff"),
        "big_star.png": big_star(),
        "note.png": note(),
        "btn_free.png": free_button(),
        "btn_soon.png": soon_button(),
        "btn_close.png": close_button(),
    })


if __name__ == "__main__":
    main(sys.argv[1])
