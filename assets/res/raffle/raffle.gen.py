"""Pictures of the prize wheel (res/raffle.csb): the wheel of six candy sectors, its rim, the
pointer, the SPIN button, the video and star faces, the countdown plate and the close button.

Sector i is drawn i x 60 degrees counter-clockwise of the pointer (straight up) and shows its prize
by i mod 3: 2000 fans (a big star), a gift, 500 fans (a small star). The colours are the ones the
headless runs look for under the pointer."""
import math
import sys

from assets_svg import OUTLINE, star, svg, text, write_all

SECTORS = ["#ff5fa2", "#ffd43b", "#3ddc97", "#4aa3ff", "#ff9f1a", "#b57bff"]
R = 220  # the wheel's radius


def gift(cx, cy):
    return f"""
  <g transform="translate({cx} {cy})">
    <rect x="-24" y="-14" width="48" height="38" rx="6" fill="#ff2e88" stroke="{OUTLINE}" stroke-width="4"/>
    <rect x="-28" y="-24" width="56" height="14" rx="5" fill="#ff7ab8" stroke="{OUTLINE}" stroke-width="4"/>
    <rect x="-5" y="-24" width="10" height="48" fill="#ffd43b" stroke="{OUTLINE}" stroke-width="3"/>
    <path d="M0 -24 Q-22 -44 -20 -26 M0 -24 Q22 -44 20 -26" fill="none" stroke="{OUTLINE}" stroke-width="4"
          stroke-linecap="round"/>
  </g>"""


def wheel():
    c = R + 10
    parts = []
    for i, colour in enumerate(SECTORS):
        # Visually counter-clockwise of straight up by i x 60 degrees, on a y-down canvas.
        a0, a1 = math.radians(i * 60 - 30), math.radians(i * 60 + 30)
        p0 = (c - R * math.sin(a0), c - R * math.cos(a0))
        p1 = (c - R * math.sin(a1), c - R * math.cos(a1))
        parts.append(f'<path d="M{c} {c} L{p0[0]:.2f} {p0[1]:.2f} A{R} {R} 0 0 0 {p1[0]:.2f} {p1[1]:.2f} Z" '
                     f'fill="{colour}" stroke="#ffffff" stroke-width="5"/>')
    for i in range(6):
        a = math.radians(i * 60)
        x, y = c - 140 * math.sin(a), c - 140 * math.cos(a)
        kind = i % 3
        if kind == 1:
            label = gift(0, 0)
            word = "GIFT"
        else:
            big = kind == 0
            label = star(0, -4, 30 if big else 22, fill="#fff3a0", stroke=OUTLINE, stroke_width=3)
            word = "2000" if big else "500"
        parts.append(f'<g transform="translate({x:.2f} {y:.2f}) rotate({-i * 60})">{label}'
                     f'{text(0, 50, word, 26, fill="#ffffff", stroke=OUTLINE, stroke_width=4)}</g>')
    rim = f"""
  <circle cx="{c}" cy="{c}" r="{R + 4}" fill="none" stroke="{OUTLINE}" stroke-width="8"/>"""
    return svg(2 * c, 2 * c, "".join(parts) + rim)


def ring():
    c = R + 34
    bulbs = "".join(
        f'<circle cx="{c + (R + 16) * math.sin(math.radians(a)):.2f}" cy="{c - (R + 16) * math.cos(math.radians(a)):.2f}" '
        f'r="7" fill="{"#fff6b0" if a % 30 == 0 else "#ffffff"}" stroke="{OUTLINE}" stroke-width="2"/>'
        for a in range(0, 360, 15))
    body = f"""
  <circle cx="{c}" cy="{c}" r="{R + 28}" fill="#ff7ab8" stroke="{OUTLINE}" stroke-width="6"/>
  <circle cx="{c}" cy="{c}" r="{R + 6}" fill="#3b1d2e"/>{bulbs}"""
    return svg(2 * c, 2 * c, body)


def pointer():
    body = f"""
  <path d="M30 70 L6 20 Q4 6 18 4 H42 Q56 6 54 20 Z" fill="#ffd43b" stroke="{OUTLINE}" stroke-width="5"
        stroke-linejoin="round"/>
  <circle cx="30" cy="20" r="8" fill="#ffffff" stroke="{OUTLINE}" stroke-width="3"/>"""
    return svg(60, 76, body)


def start_button():
    body = f"""
  <circle cx="70" cy="70" r="64" fill="#ff2e88" stroke="{OUTLINE}" stroke-width="6"/>
  <circle cx="70" cy="70" r="52" fill="#ff5fa2"/>
  <ellipse cx="70" cy="42" rx="36" ry="14" fill="#ffffff" fill-opacity="0.35"/>
  {text(70, 66, "SPIN", 32)}"""
    return svg(140, 140, body)


def video_face():
    body = f"""
  <rect x="2" y="2" width="76" height="36" rx="18" fill="#2fbf5b" stroke="{OUTLINE}" stroke-width="3"/>
  <polygon points="16,10 16,30 32,20" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2"/>
  {text(54, 28, "FREE", 17)}"""
    return svg(80, 40, body)


def fans_face():
    return svg(36, 36, star(18, 19, 16, fill="#ffd43b", stroke=OUTLINE, stroke_width=3))


def hint_plate():
    body = f"""
  <rect x="4" y="4" width="352" height="92" rx="30" fill="#ffffff" stroke="{OUTLINE}" stroke-width="5"/>
  <rect x="14" y="12" width="332" height="22" rx="11" fill="#ffe3f1"/>"""
    return svg(360, 100, body)


def close_button():
    body = f"""
  <circle cx="36" cy="36" r="31" fill="#ff4d6d" stroke="{OUTLINE}" stroke-width="5"/>
  <path d="M24 24 L48 48 M48 24 L24 48" stroke="#ffffff" stroke-width="8" stroke-linecap="round"/>"""
    return svg(72, 72, body)


def title_plate():
    body = f"""
  <path d="M30 8 H370 Q392 8 392 30 V62 Q392 84 370 84 H30 Q8 84 8 62 V30 Q8 8 30 8 Z" fill="#ffd43b"
        stroke="{OUTLINE}" stroke-width="6"/>
  {star(36, 46, 18, stroke=OUTLINE, stroke_width=3, fill="#ffffff")}
  {star(364, 46, 18, stroke=OUTLINE, stroke_width=3, fill="#ffffff")}
  {text(200, 60, "LUCKY WHEEL", 38)}"""
    return svg(400, 92, body)


if __name__ == "__main__":
    write_all(sys.argv[1], {
        "wheel.png": wheel(), "ring.png": ring(), "pointer.png": pointer(), "btn_start.png": start_button(),
        "video_face.png": video_face(), "fans_face.png": fans_face(), "hint_plate.png": hint_plate(),
        "btn_close.png": close_button(), "title.png": title_plate(),
    })
