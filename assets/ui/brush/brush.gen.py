"""Brushes of the make-up tools: white discs whose alpha is the stamp ("solid_brush_<d>.png" hard
edged, "soft_brush_<d>.png" fading out), d the diameter in points."""
import sys

from assets_svg import svg, write_all


def solid(d):
    return svg(d, d, f'<circle cx="{d / 2}" cy="{d / 2}" r="{d / 2 - 1}" fill="#ffffff"/>')


def soft(d):
    return svg(d, d, f'<defs><radialGradient id="s"><stop offset="0.35" stop-color="#ffffff"/>'
                     f'<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient></defs>'
                     f'<circle cx="{d / 2}" cy="{d / 2}" r="{d / 2}" fill="url(#s)"/>')


if __name__ == "__main__":
    write_all(sys.argv[1], {"solid_brush_24.png": solid(24), "solid_brush_48.png": solid(48),
                            "soft_brush_40.png": soft(40)})
