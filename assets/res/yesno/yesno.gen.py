"""Pictures of the yes/no dialog (res/yesno.csb) the router asks with before a scene change or
quitting: a sunny panel with a purple rim, a music-note badge at its top and stars in its
corners, a green and a pink button and a close button. The buttons carry no words: their words
are titles in the layout, so a translated copy of the layout words the whole dialog."""
import sys

from assets_svg import OUTLINE, star, svg, write_all


def panel():
    w, h = 480, 400
    body = f"""
  <defs>
    <linearGradient id="sun" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#fff3a8"/><stop offset="1" stop-color="#ffc24d"/>
    </linearGradient>
  </defs>
  <rect x="8" y="44" width="{w - 16}" height="{h - 52}" rx="44" fill="#8e44c9" stroke="{OUTLINE}" stroke-width="6"/>
  <rect x="24" y="60" width="{w - 48}" height="{h - 84}" rx="32" fill="url(#sun)" stroke="#ffffff" stroke-width="4"/>
  {star(58, 92, 16, stroke_width=2)} {star(w - 58, 92, 16, stroke_width=2)}
  {star(52, h - 44, 12, fill="#ff7eb6", stroke="#c2185b", stroke_width=2)}
  {star(w - 52, h - 44, 12, fill="#7ee0ff", stroke="#1f7fb8", stroke_width=2)}
  <circle cx="{w // 2}" cy="44" r="40" fill="#ff4fa3" stroke="{OUTLINE}" stroke-width="5"/>
  <g fill="#ffffff" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round">
    <path d="M228 20 L262 12 L262 56 A10 8 0 1 1 254 48 L254 26 L236 30 L236 62 A10 8 0 1 1 228 54 Z"/>
  </g>"""
    return svg(w, h, body)


def button(fill, shade):
    body = f"""
  <rect x="4" y="8" width="172" height="72" rx="36" fill="{shade}" stroke="{OUTLINE}" stroke-width="5"/>
  <rect x="4" y="4" width="172" height="68" rx="34" fill="{fill}" stroke="{OUTLINE}" stroke-width="5"/>
  <rect x="24" y="12" width="132" height="18" rx="9" fill="#ffffff" fill-opacity="0.35"/>"""
    return svg(180, 84, body)


def close_button():
    body = f"""
  <circle cx="32" cy="32" r="28" fill="#ff4d5e" stroke="{OUTLINE}" stroke-width="4"/>
  <path d="M21 21 L43 43 M43 21 L21 43" stroke="#ffffff" stroke-width="8" stroke-linecap="round"/>"""
    return svg(64, 64, body)


def main(out_dir):
    write_all(out_dir, {
        "yesno_panel.png": panel(),
        "btn_yes.png": button("#34c759", "#1f8f3e"),
        "btn_no.png": button("#ff6fa8", "#c23b75"),
        "btn_close.png": close_button(),
    })


if __name__ == "__main__":
    main(sys.argv[1])
