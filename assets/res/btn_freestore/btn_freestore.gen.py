"""The map's free-store button (res/btn_freestore.csb): a striped shop awning over a gift with a
video badge, and its word."""
import sys

from assets_svg import OUTLINE, svg, text, write_all


def button():
    stripes = "".join(
        f'<path d="M{10 + i * 20} 20 H{30 + i * 20} V40 Q{20 + i * 20} 50 {10 + i * 20} 40 Z" '
        f'fill="{"#ff5fa2" if i % 2 == 0 else "#ffffff"}" stroke="{OUTLINE}" stroke-width="3"/>' for i in range(5))
    body = f"""
  <rect x="14" y="36" width="92" height="64" rx="10" fill="#fff3f9" stroke="{OUTLINE}" stroke-width="4"/>
  {stripes}
  <rect x="40" y="56" width="40" height="34" rx="5" fill="#3ddc97" stroke="{OUTLINE}" stroke-width="3"/>
  <rect x="56" y="56" width="8" height="34" fill="#ffd43b" stroke="{OUTLINE}" stroke-width="2"/>
  <circle cx="98" cy="30" r="16" fill="#ff7a1a" stroke="{OUTLINE}" stroke-width="3"/>
  <polygon points="93,22 93,38 106,30" fill="#ffffff"/>
  <rect x="12" y="100" width="96" height="34" rx="17" fill="#2fbf5b" stroke="{OUTLINE}" stroke-width="4"/>
  {text(60, 124, "FREE", 20)}"""
    return svg(120, 138, body)


if __name__ == "__main__":
    write_all(sys.argv[1], {"btn_freestore.png": button()})
