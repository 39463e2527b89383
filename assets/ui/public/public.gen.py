"""The shared pictures under ui/public/: item badges, the selection marker, the guidance pointer,
the price digits, the HUD and photo buttons, the page dots and the make-up panels.

Sizes follow where the game puts them on the 640 x 960 design area: badges sit on a corner of a
grid cell (about 120 points), the HUD buttons are about 120 points, the save and share buttons of
the photo frame stand 160 points apart, and the digit map holds glyphs of exactly 14 x 18.
"""
import sys

from assets_svg import OUTLINE, star, svg, text, write_all

DIGIT_W, DIGIT_H = 14, 18  # the price label reads the map in cells of this size, from '0'


def lock():
    body = f"""
  <circle cx="28" cy="32" r="26" fill="#ffffff" fill-opacity="0.85"/>
  <path d="M17 29 V20 A11 11 0 0 1 39 20 V29" fill="none" stroke="{OUTLINE}" stroke-width="9" stroke-linecap="round"/>
  <path d="M17 29 V20 A11 11 0 0 1 39 20 V29" fill="none" stroke="#b0b7c3" stroke-width="5" stroke-linecap="round"/>
  <rect x="8" y="27" width="40" height="30" rx="6" fill="#8d96a8" stroke="{OUTLINE}" stroke-width="3"/>
  <circle cx="28" cy="39" r="5" fill="{OUTLINE}"/>
  <rect x="26" y="40" width="4" height="10" rx="2" fill="{OUTLINE}"/>"""
    return svg(56, 60, body)


def video_badge():
    body = f"""
  <rect x="3" y="3" width="66" height="54" rx="12" fill="#ff7a1a" stroke="{OUTLINE}" stroke-width="3"/>
  <circle cx="36" cy="22" r="13" fill="#ffffff"/>
  <polygon points="31,14 31,30 45,22" fill="#ff7a1a"/>
  {text(36, 51, "FREE", 14)}"""
    return svg(72, 60, body)


def price_badge(kind):
    """The fans badge: the price label (digits of the char map) is put on its centre."""
    if kind == "star":
        shape = star(34, 35, 32, fill="#ffd43b", stroke="#a86b00", stroke_width=3, inner_ratio=0.55)
    else:
        rays = "".join(
            f'<rect x="32" y="1" width="6" height="14" rx="3" fill="#ff9f1a" stroke="{OUTLINE}" '
            f'stroke-width="1.5" transform="rotate({a} 35 35)"/>' for a in range(0, 360, 45))
        shape = rays + f'<circle cx="35" cy="35" r="22" fill="#ffc21a" stroke="{OUTLINE}" stroke-width="3"/>'
    return svg(70, 70, shape)


def select_marker():
    body = f"""
  <rect x="6" y="6" width="120" height="120" rx="18" fill="#ff5fa2" fill-opacity="0.18"
        stroke="#ff2e88" stroke-width="7"/>
  <circle cx="108" cy="108" r="18" fill="#ff2e88" stroke="#ffffff" stroke-width="4"/>
  <polyline points="99,108 106,115 118,100" fill="none" stroke="#ffffff" stroke-width="5"
            stroke-linecap="round" stroke-linejoin="round"/>"""
    return svg(132, 132, body)


def guidance():
    """A pointing hand. It sits in the top-right corner of the node it marks, so its finger points
    down and left, towards the node."""
    hand = f"""
    <g stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round" fill="#ffffff">
      <rect x="44" y="6" width="22" height="66" rx="11"/>
      <path d="M44 60 V92 L28 76 C20 68 8 78 16 88 L40 116 C46 124 54 128 66 128 H80
               C96 128 106 118 106 102 V80 C106 72 94 72 94 80 V76 C94 68 82 68 82 76 V72
               C82 64 70 64 66 72 V60 Z"/>
      <path d="M66 72 V92 M82 76 V94 M94 80 V96" fill="none" stroke-width="3"/>
    </g>
    <circle cx="55" cy="16" r="5" fill="#ff2e88"/>"""
    return svg(136, 136, f'<g transform="rotate(-135 68 68)">{hand}</g>')


def digits():
    cells = []
    for i in range(10):
        cells.append(text(i * DIGIT_W + DIGIT_W / 2, DIGIT_H - 3, str(i), 16, fill="#ffffff",
                          stroke=OUTLINE, stroke_width=2.5))
    return svg(DIGIT_W * 10, DIGIT_H, "\n".join(cells))


ICONS = {
    "back": '<polygon points="30,52 62,26 62,40 92,40 92,64 62,64 62,78" fill="#ffffff" stroke="{o}" stroke-width="4" stroke-linejoin="round"/>',
    "next": '<polygon points="98,52 66,26 66,40 36,40 36,64 66,64 66,78" fill="#ffffff" stroke="{o}" stroke-width="4" stroke-linejoin="round"/>',
    "done": '<polyline points="36,52 56,72 94,32" fill="none" stroke="{o}" stroke-width="16" stroke-linecap="round" stroke-linejoin="round"/>'
            '<polyline points="36,52 56,72 94,32" fill="none" stroke="#ffffff" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>',
    "map": '<polygon points="32,30 52,24 76,32 96,26 96,74 76,80 52,72 32,78" fill="#fff4c2" stroke="{o}" stroke-width="4" stroke-linejoin="round"/>'
           '<polyline points="52,24 52,72" stroke="{o}" stroke-width="3"/><polyline points="76,32 76,80" stroke="{o}" stroke-width="3"/>'
           '<circle cx="64" cy="50" r="6" fill="#ff2e88"/>',
    "camera": '<rect x="28" y="34" width="72" height="46" rx="8" fill="#ffffff" stroke="{o}" stroke-width="4"/>'
              '<rect x="50" y="26" width="28" height="12" rx="3" fill="#ffffff" stroke="{o}" stroke-width="4"/>'
              '<circle cx="64" cy="57" r="14" fill="#6ad1ff" stroke="{o}" stroke-width="4"/>',
}


def round_button(word, icon, color):
    body = f"""
  <circle cx="64" cy="64" r="60" fill="{color}" stroke="{OUTLINE}" stroke-width="5"/>
  <circle cx="64" cy="58" r="50" fill="#ffffff" fill-opacity="0.18"/>
  {ICONS[icon].format(o=OUTLINE)}
  {text(64, 110, word, 21)}"""
    return svg(128, 128, body)


def pill_button(word, color, glyph):
    body = f"""
  <rect x="4" y="4" width="132" height="62" rx="31" fill="{color}" stroke="{OUTLINE}" stroke-width="4"/>
  <circle cx="34" cy="35" r="19" fill="#ffffff" stroke="{OUTLINE}" stroke-width="3"/>
  {glyph}
  {text(88, 44, word, 22)}"""
    return svg(140, 70, body)


SAVE_GLYPH = (f'<polyline points="34,24 34,44" stroke="{OUTLINE}" stroke-width="5" stroke-linecap="round"/>'
              f'<polyline points="26,37 34,45 42,37" fill="none" stroke="{OUTLINE}" stroke-width="5" '
              f'stroke-linecap="round" stroke-linejoin="round"/>')
SHARE_GLYPH = (f'<circle cx="27" cy="35" r="4" fill="{OUTLINE}"/><circle cx="41" cy="27" r="4" fill="{OUTLINE}"/>'
               f'<circle cx="41" cy="43" r="4" fill="{OUTLINE}"/>'
               f'<polyline points="41,27 27,35 41,43" fill="none" stroke="{OUTLINE}" stroke-width="3"/>')


def photo_frame():
    """The photo frame: the mount sits 50 above its centre, the buttons on a band at y 85."""
    w, h = 560, 820
    body = f"""
  <rect x="6" y="6" width="{w - 12}" height="{h - 12}" rx="36" fill="#ffe3f0" stroke="{OUTLINE}" stroke-width="6"/>
  <rect x="50" y="60" width="460" height="600" rx="12" fill="#ffffff" stroke="#ff8fc0" stroke-width="4"
        stroke-dasharray="14 10"/>
  {star(44, 44, 26)} {star(w - 44, 44, 26)}
  {text(w / 2, 694, "MY PHOTO", 30, fill="#ff2e88", stroke="#ffffff", stroke_width=5)}"""
    return svg(w, h, body)


def photo_mount():
    body = f"""
  <rect x="0" y="0" width="440" height="580" fill="#ffffff"/>
  <rect x="10" y="10" width="420" height="560" fill="#dfe7f2"/>
  {text(220, 300, "PHOTO", 48, fill="#9aa7bb", stroke=None)}"""
    return svg(440, 580, body)


def photo_logo():
    body = f"""
  <rect x="2" y="2" width="176" height="52" rx="14" fill="#ffffff" fill-opacity="0.75"/>
  {star(30, 28, 20)}
  {text(112, 36, "BAND STYLE", 19, fill="#e8336b", stroke=None)}"""
    return svg(180, 56, body)


def tip_click():
    body = f"""
  <path d="M14 8 H206 A10 10 0 0 1 216 18 V62 A10 10 0 0 1 206 72 H124 L110 90 L96 72 H14
           A10 10 0 0 1 4 62 V18 A10 10 0 0 1 14 8 Z" fill="#ffffff" stroke="{OUTLINE}" stroke-width="4"/>
  {text(110, 50, "TAP AGAIN!", 26, fill="#ff2e88", stroke=None)}"""
    return svg(220, 94, body)


def affirm():
    body = f"""
  <circle cx="36" cy="36" r="32" fill="#2fbf5b" stroke="{OUTLINE}" stroke-width="4"/>
  <polyline points="20,37 31,48 53,24" fill="none" stroke="#ffffff" stroke-width="9" stroke-linecap="round"
            stroke-linejoin="round"/>"""
    return svg(72, 72, body)


def page_dot(color):
    # Small enough that eleven fit between the HUD's map and next buttons.
    return svg(14, 14, f'<circle cx="7" cy="7" r="5.5" fill="{color}" stroke="{OUTLINE}" stroke-width="1.5"/>')


def table():
    """The make-up desk across the bottom of the screen; the tool bar stands on it."""
    body = f"""
  <rect x="0" y="24" width="640" height="196" fill="#c98a55"/>
  <rect x="0" y="0" width="640" height="30" rx="6" fill="#e0a872" stroke="#7a4a22" stroke-width="4"/>
  <rect x="0" y="30" width="640" height="8" fill="#7a4a22" fill-opacity="0.45"/>
  <g stroke="#a8703f" stroke-width="3" fill="none">
    <path d="M0 90 C160 80 320 100 640 88"/><path d="M0 150 C200 140 420 160 640 146"/>
  </g>"""
    return svg(640, 220, body)


def table_sub():
    body = f"""
  <rect x="6" y="40" width="148" height="20" rx="6" fill="#e0a872" stroke="#7a4a22" stroke-width="4"/>
  <rect x="20" y="60" width="16" height="140" fill="#b87a48" stroke="#7a4a22" stroke-width="3"/>
  <rect x="124" y="60" width="16" height="140" fill="#b87a48" stroke="#7a4a22" stroke-width="3"/>"""
    return svg(160, 200, body)


def grid_panel(frame_only):
    """The make-up item panel at the right edge; the item grid lies inside its border, and the
    overlay (bg1) adds only the border and the title above the grid."""
    w, h = 180, 700
    if frame_only:
        body = f"""
  <rect x="6" y="10" width="{w - 12}" height="{h - 20}" rx="26" fill="none" stroke="#ff2e88" stroke-width="8"/>
  <rect x="40" y="0" width="100" height="30" rx="15" fill="#ff2e88" stroke="{OUTLINE}" stroke-width="3"/>
  {text(90, 22, "ITEMS", 16)}"""
    else:
        body = f'<rect x="6" y="10" width="{w - 12}" height="{h - 20}" rx="26" fill="#fff0f7" fill-opacity="0.92"/>'
    return svg(w, h, body)


def sponge(in_use):
    foam = ""
    if in_use:
        foam = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" stroke="#9fd8ff" stroke-width="2"/>'
                       for x, y, r in ((24, 66, 10), (44, 72, 12), (70, 70, 11), (92, 66, 9), (58, 62, 8)))
    body = f"""
  <rect x="8" y="10" width="100" height="56" rx="20" fill="#ffd24d" stroke="{OUTLINE}" stroke-width="4"/>
  <g fill="#e0a800"><circle cx="30" cy="28" r="4"/><circle cx="52" cy="40" r="5"/><circle cx="80" cy="26" r="4"/>
  <circle cx="90" cy="48" r="3"/><circle cx="38" cy="50" r="3"/></g>
  {foam}"""
    return svg(116, 84, body)


def main(out_dir):
    write_all(out_dir, {
        "lock.png": lock(),
        "lock_getfree.png": video_badge(),
        "lock_star.png": price_badge("star"),
        "lock_sun.png": price_badge("sun"),
        "lock_star_digit.png": digits(),
        "icon_select.png": select_marker(),
        "guidance.png": guidance(),
        "button/btn_back.png": round_button("BACK", "back", "#4aa3ff"),
        "button/btn_next.png": round_button("NEXT", "next", "#2fbf5b"),
        "button/btn_done.png": round_button("DONE", "done", "#ff8a1a"),
        "button/btn_map.png": round_button("MAP", "map", "#a66bff"),
        "photos/btn_photos.png": round_button("PHOTO", "camera", "#ff2e88"),
        "photos/btn_save.png": pill_button("SAVE", "#2fbf5b", SAVE_GLYPH),
        "photos/btn_share.png": pill_button("SHARE", "#4aa3ff", SHARE_GLYPH),
        "photos/photos_bg.png": photo_frame(),
        "photos/photos.png": photo_mount(),
        "photos/photos_logo.png": photo_logo(),
        "tipClick.png": tip_click(),
        "affirm.png": affirm(),
        "pages_d.png": page_dot("#c9cdd6"),
        "pages_s.png": page_dot("#ff2e88"),
        "table.png": table(),
        "table_sub.png": table_sub(),
        "make_nail_popup_bg2.png": grid_panel(frame_only=False),
        "make_nail_popup_bg1.png": grid_panel(frame_only=True),
        "facial_cleanser_sponge_d.png": sponge(in_use=False),
        "facial_cleanser_sponge_s.png": sponge(in_use=True),
    })


if __name__ == "__main__":
    main(sys.argv[1])
