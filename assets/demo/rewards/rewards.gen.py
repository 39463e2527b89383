"""The pictures of the desktop's rewards page (demo/rewards/): the band's rehearsal room, the singer,
the round room buttons with their words, the gift, the sticker and the hat on the merch table with
their price tags and the SOLD tag.

Sizes are points of the 640 x 960 design area the page lays out; the room is drawn from the
top-left, so its y runs down (frame pixels).
"""
import math
import sys

from assets_svg import OUTLINE, star, star_points, svg, text, write_all

PINK, HOT, LILAC, MINT, SUN, SKY, ORANGE = "#ff9ccf", "#ff2e88", "#b69cff", "#5fe0b7", "#ffd43b", "#7cc8ff", "#ff9b3d"
SKIN = "#ffd9bf"


def room():
    planks = "".join(
        f'<rect x="0" y="{y}" width="640" height="5" fill="#c9783a" fill-opacity="0.55"/>' for y in range(600, 960, 52))
    joints = "".join(
        f'<rect x="{(i * 173) % 600 + 20}" y="{600 + (i % 7) * 52}" width="5" height="52" fill="#c9783a" fill-opacity="0.45"/>'
        for i in range(14))
    stripes = "".join(f'<rect x="{x}" y="80" width="22" height="480" fill="#ffffff" fill-opacity="0.12"/>' for x in range(10, 640, 64))
    bulbs = "".join(
        f'<circle cx="{20 + i * 40}" cy="{98 + 10 * math.sin(i * 1.3):.1f}" r="8" fill="{[SUN, PINK, MINT, SKY][i % 4]}" '
        f'stroke="{OUTLINE}" stroke-width="2.5"/>' for i in range(16))
    notes = "".join(
        f'<text x="{x}" y="{y}" font-family="DejaVu Sans" font-size="34" font-weight="bold" fill="#ffffff" fill-opacity="0.55">'
        f'\u266a</text>' for x, y in ((40, 380), (180, 170), (470, 420), (600, 260)))
    body = f"""
  <defs>
    <linearGradient id="wall" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#a98bff"/><stop offset="1" stop-color="#ffb8de"/></linearGradient>
    <linearGradient id="floor" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#ffc77a"/><stop offset="1" stop-color="#f29a4a"/></linearGradient>
  </defs>
  <rect width="640" height="600" fill="url(#wall)"/>
  {stripes}
  <path d="M0 95 Q160 125 320 95 T640 95" fill="none" stroke="{OUTLINE}" stroke-width="3"/>
  {bulbs}{notes}
  <rect x="0" y="560" width="640" height="400" fill="url(#floor)"/>
  <rect x="0" y="560" width="640" height="16" fill="#b8632c"/>
  {planks}{joints}
  <!-- poster of the band over the singer -->
  <g transform="rotate(-4 330 175)">
    <rect x="218" y="118" width="224" height="112" rx="14" fill="{HOT}" stroke="{OUTLINE}" stroke-width="5"/>
    {star(258, 174, 30, fill=SUN, stroke=OUTLINE, stroke_width=3)}
    {text(352, 172, "ROCK", 40, fill=SUN)}
    {text(352, 212, "STARS", 28)}
  </g>
  <!-- a rug for the singer -->
  <ellipse cx="300" cy="560" rx="170" ry="38" fill="{MINT}" stroke="{OUTLINE}" stroke-width="5"/>
  <ellipse cx="300" cy="560" rx="120" ry="24" fill="#9ff0d4"/>
  <!-- the amplifier -->
  <rect x="30" y="436" width="160" height="166" rx="18" fill="#4a3260" stroke="{OUTLINE}" stroke-width="6"/>
  <rect x="44" y="450" width="132" height="26" rx="8" fill="#6e4d8f"/>
  <circle cx="62" cy="463" r="7" fill="{SUN}"/><circle cx="86" cy="463" r="7" fill="{SUN}"/><circle cx="110" cy="463" r="7" fill="{PINK}"/>
  <circle cx="110" cy="540" r="48" fill="#2e1f3d" stroke="#6e4d8f" stroke-width="8"/>
  <circle cx="110" cy="540" r="18" fill="#6e4d8f"/>
  <!-- the merch table -->
  <rect x="432" y="540" width="16" height="112" fill="#b8632c" stroke="{OUTLINE}" stroke-width="3"/>
  <rect x="376" y="498" width="128" height="44" rx="12" fill="#ffffff" stroke="{OUTLINE}" stroke-width="5"/>
  {text(440, 530, "MERCH", 24, fill=HOT, stroke=None)}
  <rect x="290" y="650" width="330" height="34" rx="12" fill="#ff6fb1" stroke="{OUTLINE}" stroke-width="6"/>
  <rect x="306" y="680" width="298" height="118" rx="10" fill="{LILAC}" stroke="{OUTLINE}" stroke-width="6"/>
  <path d="M306 712 h298" stroke="#ffffff" stroke-opacity="0.5" stroke-width="6"/>
  <ellipse cx="130" cy="784" rx="76" ry="18" fill="#b8632c" fill-opacity="0.5"/>
  <!-- the room's name -->
  <rect x="14" y="18" width="370" height="58" rx="29" fill="{HOT}" stroke="{OUTLINE}" stroke-width="5"/>
  {star(46, 47, 18, fill=SUN, stroke=OUTLINE, stroke_width=3)}
  {text(210, 60, "BAND ROOM", 34)}"""
    return svg(640, 960, body)


def singer():
    body = f"""
  <path d="M70 228 l-8 64 h30 l6 -64 z M112 228 l6 64 h30 l-8 -64 z" fill="#3d5ccf" stroke="{OUTLINE}" stroke-width="5"/>
  <ellipse cx="76" cy="292" rx="22" ry="9" fill="{HOT}" stroke="{OUTLINE}" stroke-width="4"/>
  <ellipse cx="134" cy="292" rx="22" ry="9" fill="{HOT}" stroke="{OUTLINE}" stroke-width="4"/>
  <rect x="54" y="124" width="102" height="112" rx="30" fill="{PINK}" stroke="{OUTLINE}" stroke-width="5"/>
  {star(105, 160, 20, fill=SUN, stroke=OUTLINE, stroke_width=3)}
  <path d="M58 138 q-30 40 0 78" fill="none" stroke="{OUTLINE}" stroke-width="24" stroke-linecap="round"/>
  <path d="M58 138 q-30 40 0 78" fill="none" stroke="{SKIN}" stroke-width="15" stroke-linecap="round"/>
  <!-- the guitar across the body -->
  <g transform="rotate(-28 100 200)">
    <rect x="100" y="190" width="92" height="14" rx="4" fill="#8a5a2b" stroke="{OUTLINE}" stroke-width="4"/>
    <rect x="186" y="184" width="20" height="26" rx="5" fill="#5c3a1a" stroke="{OUTLINE}" stroke-width="4"/>
    <path d="M30 197 q0 -34 34 -30 q20 -16 40 4 q14 26 0 52 q-20 20 -40 4 q-34 4 -34 -30 z" fill="{ORANGE}" stroke="{OUTLINE}" stroke-width="5"/>
    <circle cx="74" cy="197" r="10" fill="{OUTLINE}"/>
  </g>
  <path d="M152 138 q30 34 4 70" fill="none" stroke="{OUTLINE}" stroke-width="24" stroke-linecap="round"/>
  <path d="M152 138 q30 34 4 70" fill="none" stroke="{SKIN}" stroke-width="15" stroke-linecap="round"/>
  <path d="M28 70 q0 -62 76 -62 q76 0 76 62 l-6 62 h-140 z" fill="#8a4dff" stroke="{OUTLINE}" stroke-width="5"/>
  <ellipse cx="104" cy="78" rx="54" ry="58" fill="{SKIN}" stroke="{OUTLINE}" stroke-width="5"/>
  <path d="M50 62 q50 -66 108 -6 q-40 -10 -62 -36 q-14 30 -46 42 z" fill="#a66bff" stroke="{OUTLINE}" stroke-width="4"/>
  <circle cx="84" cy="84" r="8" fill="{OUTLINE}"/><circle cx="124" cy="84" r="8" fill="{OUTLINE}"/>
  <circle cx="82" cy="81" r="3" fill="#ffffff"/><circle cx="122" cy="81" r="3" fill="#ffffff"/>
  <path d="M84 106 q20 18 40 0" fill="#ff4f7e" stroke="{OUTLINE}" stroke-width="4" stroke-linecap="round"/>
  <ellipse cx="66" cy="102" rx="10" ry="6" fill="#ff7ab8" fill-opacity="0.7"/><ellipse cx="142" cy="102" rx="10" ry="6" fill="#ff7ab8" fill-opacity="0.7"/>"""
    return svg(210, 304, body)


def gear(cx, cy, r, fill):
    teeth = "".join(
        f'<rect x="{cx - 7}" y="{cy - r - 9}" width="14" height="18" rx="3" fill="{fill}" stroke="{OUTLINE}" stroke-width="3" '
        f'transform="rotate({a} {cx} {cy})"/>' for a in range(0, 360, 45))
    return (teeth + f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" stroke="{OUTLINE}" stroke-width="4"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r * 0.4:.1f}" fill="#ffffff" stroke="{OUTLINE}" stroke-width="3"/>')


def round_button(word, colour, icon, size=18):
    body = f"""
  <circle cx="60" cy="62" r="55" fill="{OUTLINE}" fill-opacity="0.35"/>
  <circle cx="60" cy="58" r="54" fill="{colour}" stroke="{OUTLINE}" stroke-width="5"/>
  <circle cx="60" cy="58" r="45" fill="none" stroke="#ffffff" stroke-opacity="0.6" stroke-width="4"/>
  <path d="M24 40 q14 -22 38 -24" fill="none" stroke="#ffffff" stroke-opacity="0.8" stroke-width="6" stroke-linecap="round"/>
  {icon}
  {text(60, 95, word, size)}"""
    return svg(120, 120, body)


def store_icon():
    return f"""
  <path d="M36 40 h48 l-5 34 h-38 z" fill="#ffffff" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>
  <path d="M46 40 q0 -18 14 -18 q14 0 14 18" fill="none" stroke="{OUTLINE}" stroke-width="4"/>
  {star(60, 57, 11, fill=SUN, stroke=OUTLINE, stroke_width=2.5)}"""


def rate_icon():
    return f"""
  <path d="M60 74 C24 52 36 22 60 38 C84 22 96 52 60 74 z" fill="#ff4f7e" stroke="{OUTLINE}" stroke-width="4"/>
  {star(78, 32, 10, fill=SUN, stroke=OUTLINE, stroke_width=2.5)}"""


def gift():
    body = f"""
  <ellipse cx="64" cy="122" rx="50" ry="8" fill="{OUTLINE}" fill-opacity="0.3"/>
  <rect x="14" y="54" width="100" height="66" rx="10" fill="#ff4f7e" stroke="{OUTLINE}" stroke-width="5"/>
  <rect x="8" y="38" width="112" height="26" rx="8" fill="#ff6f94" stroke="{OUTLINE}" stroke-width="5"/>
  <rect x="54" y="38" width="20" height="82" fill="{SUN}" stroke="{OUTLINE}" stroke-width="4"/>
  <path d="M64 38 C40 6 22 22 40 36 z M64 38 C88 6 106 22 88 36 z" fill="{SUN}" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>
  {text(64, 104, "+20", 24, fill="#ffffff")}"""
    return svg(128, 132, body)


def sticker():
    body = f"""
  <circle cx="40" cy="40" r="36" fill="#ffffff" stroke="{OUTLINE}" stroke-width="4"/>
  <polygon points="{star_points(40, 42, 30, 14)}" fill="{SKY}" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>
  {text(40, 50, "ROCK", 14, fill="#ffffff")}"""
    return svg(80, 80, body)


def hat():
    body = f"""
  <path d="M18 64 q0 -58 52 -58 q52 0 52 58 z" fill="#8a4dff" stroke="{OUTLINE}" stroke-width="5"/>
  <path d="M30 30 q40 -14 80 0" fill="none" stroke="#ffffff" stroke-opacity="0.5" stroke-width="6" stroke-linecap="round"/>
  <rect x="6" y="58" width="128" height="18" rx="9" fill="{HOT}" stroke="{OUTLINE}" stroke-width="5"/>
  {star(70, 38, 14, fill=SUN, stroke=OUTLINE, stroke_width=3)}"""
    return svg(140, 82, body)


def tag(word, colour, with_star):
    mark = star(20, 20, 13, fill=SUN, stroke=OUTLINE, stroke_width=2.5) if with_star else ""
    x = 52 if with_star else 44
    body = f"""
  <rect x="3" y="3" width="82" height="34" rx="17" fill="{colour}" stroke="{OUTLINE}" stroke-width="4"/>
  {mark}{text(x, 29, word, 20)}"""
    return svg(88, 40, body)


def main(out_dir):
    images = {
        "room.png": room(),
        "singer.png": singer(),
        "btn_store.png": round_button("STORE", "#ff9b3d", store_icon()),
        "btn_settings.png": round_button("SETTINGS", "#4fb3ff", gear(60, 50, 16, "#ffffff"), size=15),
        "btn_rate.png": round_button("RATE", "#3fcf8e", rate_icon()),
        "gift.png": gift(),
        "sticker.png": sticker(),
        "hat.png": hat(),
        "tag_30.png": tag("30", "#ff2e88", True),
        "tag_60.png": tag("60", "#ff2e88", True),
        "tag_sold.png": tag("SOLD", "#3fcf8e", False),
    }
    write_all(out_dir, images)


if __name__ == "__main__":
    main(sys.argv[1])
