"""Pictures of the free store (res/freestore.csb): the panel and its title plate, a card of the
list, the progress bar and its track, the WATCH video button (and its grey disabled look), the
CLAIM button, the fans prize picture, the countdown plate (the close button is the wheel's)."""
import sys

from assets_svg import OUTLINE, star, svg, text, write_all


def panel():
    w, h = 580, 780
    body = f"""
  <rect x="6" y="40" width="{w - 12}" height="{h - 46}" rx="44" fill="#4aa3ff" stroke="{OUTLINE}" stroke-width="6"/>
  <rect x="24" y="60" width="{w - 48}" height="{h - 84}" rx="32" fill="#eef7ff" stroke="#1f6fd1" stroke-width="4"/>"""
    return svg(w, h, body)


def title():
    body = f"""
  <path d="M30 8 H330 Q352 8 352 30 V60 Q352 82 330 82 H30 Q8 82 8 60 V30 Q8 8 30 8 Z" fill="#ffd43b"
        stroke="{OUTLINE}" stroke-width="6"/>
  {star(36, 45, 16, stroke=OUTLINE, stroke_width=3, fill="#ffffff")}
  {star(324, 45, 16, stroke=OUTLINE, stroke_width=3, fill="#ffffff")}
  {text(180, 58, "FREE STORE", 34)}"""
    return svg(360, 90, body)


def card(fill):
    w, h = 500, 150
    body = f"""
  <rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="26" fill="{fill}" stroke="{OUTLINE}" stroke-width="4"/>
  <rect x="16" y="12" width="{w - 32}" height="20" rx="10" fill="#ffffff" fill-opacity="0.4"/>
  <circle cx="76" cy="75" r="54" fill="#ffffff" fill-opacity="0.75" stroke="{OUTLINE}" stroke-width="3"/>"""
    return svg(w, h, body)


def bar_track():
    return svg(220, 30, f'<rect x="2" y="2" width="216" height="26" rx="13" fill="#ffffff" stroke="{OUTLINE}" stroke-width="3"/>')


def bar_fill():
    return svg(210, 20, '<rect x="0" y="0" width="210" height="20" rx="10" fill="#ff5fa2"/>'
                        '<rect x="8" y="3" width="194" height="6" rx="3" fill="#ffffff" fill-opacity="0.45"/>')


def button(fill, word, play):
    icon = (f'<circle cx="34" cy="36" r="18" fill="#ffffff" stroke="{OUTLINE}" stroke-width="3"/>'
            f'<polygon points="28,26 28,46 45,36" fill="{fill}"/>') if play else ""
    x = 88 if play else 70
    size = 18 if play else 26
    body = f"""
  <rect x="4" y="4" width="132" height="64" rx="32" fill="{fill}" stroke="{OUTLINE}" stroke-width="4"/>
  <rect x="18" y="10" width="104" height="16" rx="8" fill="#ffffff" fill-opacity="0.3"/>
  {icon}{text(x, 46, word, size)}"""
    return svg(140, 72, body)


def fans_prize():
    return svg(96, 96, star(48, 50, 44, fill="#ffd43b", stroke=OUTLINE, stroke_width=4, inner_ratio=0.5)
               + '<circle cx="38" cy="38" r="7" fill="#ffffff" fill-opacity="0.8"/>')


def timer_plate():
    return svg(440, 56, f'<rect x="3" y="3" width="434" height="50" rx="25" fill="#ffffff" stroke="{OUTLINE}" stroke-width="4"/>')



if __name__ == "__main__":
    write_all(sys.argv[1], {
        "panel.png": panel(), "title.png": title(), "card_pink.png": card("#ffc2dd"), "card_mint.png": card("#b9f3d8"),
        "card_sun.png": card("#ffe58f"), "card_grey.png": card("#d9dde6"), "bar_track.png": bar_track(),
        "bar_fill.png": bar_fill(), "btn_watch.png": button("#2fbf5b", "WATCH", True),
        "btn_watch_off.png": button("#b9bfcc", "WATCH", True), "btn_get.png": button("#ff7a1a", "CLAIM", False),
        "fans_prize.png": fans_prize(), "timer_plate.png": timer_plate(),
    })
