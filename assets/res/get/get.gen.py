"""Pictures of the free store's prize flash (res/get.csb): a sunburst glow, the fans star and the
frame that an item's picture replaces."""
import math
import sys

from assets_svg import OUTLINE, star, svg, write_all


def glow():
    rays = "".join(
        f'<path d="M130 130 L{130 + 128 * math.cos(math.radians(a - 7)):.1f} {130 + 128 * math.sin(math.radians(a - 7)):.1f} '
        f'L{130 + 128 * math.cos(math.radians(a + 7)):.1f} {130 + 128 * math.sin(math.radians(a + 7)):.1f} Z" '
        f'fill="#fff3a0" fill-opacity="0.7"/>' for a in range(0, 360, 30))
    return svg(260, 260, rays + '<circle cx="130" cy="130" r="70" fill="#ffffff" fill-opacity="0.5"/>')


def fans():
    return svg(140, 140, star(70, 74, 64, fill="#ffd43b", stroke=OUTLINE, stroke_width=5, inner_ratio=0.5)
               + '<circle cx="56" cy="56" r="10" fill="#ffffff" fill-opacity="0.8"/>')


def dress_frame():
    return svg(120, 120, f'<rect x="4" y="4" width="112" height="112" rx="26" fill="#ffffff" stroke="{OUTLINE}" stroke-width="5"/>')


if __name__ == "__main__":
    write_all(sys.argv[1], {"glow.png": glow(), "fans.png": fans(), "dress_frame.png": dress_frame()})
