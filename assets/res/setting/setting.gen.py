"""Pictures of the settings popup (res/setting.csb): the panel, the music and sound switches (the
box shows the sound on; the cross laid over it when selected says it is off), the volume slider,
the user-centre and close buttons. Words are texts of the layout."""
import sys

from assets_svg import OUTLINE, svg, write_all

NOTE = ('<path d="M30 18 L50 13 V42" fill="none" stroke="{o}" stroke-width="5" stroke-linejoin="round"/>'
        '<line x1="30" y1="18" x2="30" y2="48" stroke="{o}" stroke-width="5"/>'
        '<ellipse cx="24" cy="49" rx="8" ry="6" fill="{o}"/><ellipse cx="44" cy="43" rx="8" ry="6" fill="{o}"/>')
SPEAKER = ('<polygon points="14,26 24,26 36,16 36,48 24,38 14,38" fill="{o}" stroke="{o}" stroke-width="2" '
           'stroke-linejoin="round"/><path d="M42 22 Q50 32 42 42 M47 16 Q60 32 47 48" fill="none" '
           'stroke="{o}" stroke-width="4" stroke-linecap="round"/>')


def panel():
    w, h = 520, 640
    body = f"""
  <rect x="6" y="46" width="{w - 12}" height="{h - 52}" rx="44" fill="#5cc8ff" stroke="{OUTLINE}" stroke-width="6"/>
  <rect x="24" y="64" width="{w - 48}" height="{h - 88}" rx="32" fill="#eef9ff" stroke="#2e8bff" stroke-width="4"/>
  <path d="M140 8 H380 Q400 8 406 28 L416 70 H104 L114 28 Q120 8 140 8 Z" fill="#ffd43b" stroke="{OUTLINE}"
        stroke-width="5" stroke-linejoin="round"/>"""
    return svg(w, h, body)


def switch(icon, color):
    body = f"""
  <circle cx="32" cy="32" r="28" fill="{color}" stroke="{OUTLINE}" stroke-width="4"/>
  {icon.format(o='#ffffff')}"""
    return svg(64, 64, body)


def cross():
    body = f"""
  <circle cx="32" cy="32" r="28" fill="#9aa3b5" fill-opacity="0.7"/>
  <line x1="12" y1="52" x2="52" y2="12" stroke="{OUTLINE}" stroke-width="10" stroke-linecap="round"/>
  <line x1="12" y1="52" x2="52" y2="12" stroke="#ff4d5e" stroke-width="6" stroke-linecap="round"/>"""
    return svg(64, 64, body)


def bar(fill):
    return svg(320, 28, f'<rect x="2" y="2" width="316" height="24" rx="12" fill="{fill}" stroke="{OUTLINE}" '
                        f'stroke-width="3"/>')


def ball():
    return svg(48, 48, f'<circle cx="24" cy="24" r="20" fill="#ff2e88" stroke="{OUTLINE}" stroke-width="4"/>'
                       '<circle cx="18" cy="18" r="6" fill="#ffffff" fill-opacity="0.6"/>')


def pill(color):
    return svg(240, 76, f'<rect x="4" y="4" width="232" height="68" rx="34" fill="{color}" stroke="{OUTLINE}" '
                        f'stroke-width="5"/><rect x="20" y="11" width="200" height="18" rx="9" fill="#ffffff" '
                        f'fill-opacity="0.3"/>')


def close_button():
    body = f"""
  <circle cx="36" cy="36" r="31" fill="#ff4d5e" stroke="{OUTLINE}" stroke-width="5"/>
  <path d="M24 24 L48 48 M48 24 L24 48" stroke="#ffffff" stroke-width="9" stroke-linecap="round"/>"""
    return svg(72, 72, body)


def main(out_dir):
    write_all(out_dir, {
        "setting_panel.png": panel(),
        "music_on.png": switch(NOTE, "#a66bff"),
        "effect_on.png": switch(SPEAKER, "#ff8a1a"),
        "switch_off.png": cross(),
        "volume_bar.png": bar("#c9d3e0"),
        "volume_fill.png": bar("#2fbf5b"),
        "volume_ball.png": ball(),
        "btn_pill.png": pill("#4aa3ff"),
        "btn_close.png": close_button(),
    })


if __name__ == "__main__":
    main(sys.argv[1])
