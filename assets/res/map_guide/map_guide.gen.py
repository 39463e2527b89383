"""Pictures of the guide's tip panel (res/map_guide.csb): the speech bubble the tips are written
in, the band's guitar-pick mascot who says them, and the SKIP button."""
import sys

from assets_svg import OUTLINE, svg, text, write_all


def bubble():
    w, h = 460, 220
    body = f"""
  <path d="M40 6 H420 A34 34 0 0 1 454 40 V150 A34 34 0 0 1 420 184 H120 L70 214 L84 184 H40
           A34 34 0 0 1 6 150 V40 A34 34 0 0 1 40 6 Z" fill="#ffffff" stroke="{OUTLINE}" stroke-width="6"
        stroke-linejoin="round"/>
  <rect x="26" y="20" width="408" height="18" rx="9" fill="#ffe3f1"/>"""
    return svg(w, h, body)


def mascot():
    body = f"""
  <path d="M80 8 C130 8 152 40 146 76 C140 112 108 146 80 170 C52 146 20 112 14 76 C8 40 30 8 80 8 Z"
        fill="#ff2e88" stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round"/>
  <path d="M40 34 C60 22 100 22 120 34" fill="none" stroke="#ffffff" stroke-opacity="0.5" stroke-width="8"
        stroke-linecap="round"/>
  <circle cx="58" cy="74" r="14" fill="#ffffff" stroke="{OUTLINE}" stroke-width="4"/>
  <circle cx="102" cy="74" r="14" fill="#ffffff" stroke="{OUTLINE}" stroke-width="4"/>
  <circle cx="61" cy="77" r="6" fill="{OUTLINE}"/><circle cx="105" cy="77" r="6" fill="{OUTLINE}"/>
  <path d="M56 106 Q80 128 104 106" fill="#ffffff" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>
  <circle cx="40" cy="100" r="8" fill="#ffb3d6"/><circle cx="120" cy="100" r="8" fill="#ffb3d6"/>"""
    return svg(160, 180, body)


def skip_button():
    body = f"""
  <rect x="4" y="4" width="152" height="64" rx="32" fill="#ffd43b" stroke="{OUTLINE}" stroke-width="5"/>
  {text(70, 48, "SKIP", 28, fill="#3b1d2e", stroke=None)}
  <polygon points="116,22 136,36 116,50" fill="#3b1d2e"/>"""
    return svg(160, 72, body)


def main(out_dir):
    write_all(out_dir, {"bubble.png": bubble(), "mascot.png": mascot(), "btn_skip.png": skip_button()})


if __name__ == "__main__":
    main(sys.argv[1])
