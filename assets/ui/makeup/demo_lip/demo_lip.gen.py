"""The lip colours of the tools page's LIPS tool (ui/makeup/demo_lip/): "1.png" to "3.png", the
bust's lips (demo/tools/lips.png, 80 x 44) in each colour, which the lipstick paints along its
strokes, and the swatch of each colour ("swatch_N.png", lit "swatch_N_on.png") that picks it.
"""
import sys

from assets_svg import OUTLINE, svg, write_all

SUN = "#ffd43b"
COLOURS = ("#e8174a", "#a34dff", "#ff8a3d")  # cherry, violet, coral


def lips(colour):
    body = f"""
  <path d="M6 14 q34 10 68 0 q-8 26 -34 26 q-26 0 -34 -26 z" fill="{colour}" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>
  <path d="M10 15 q30 8 60 0" fill="#ffffff" stroke="{OUTLINE}" stroke-width="2"/>
  <path d="M26 28 q8 4 16 2" fill="none" stroke="#ffffff" stroke-opacity="0.8" stroke-width="4" stroke-linecap="round"/>"""
    return svg(80, 44, body)


def swatch(colour, lit):
    ring = f'<circle cx="26" cy="26" r="25" fill="{SUN}" stroke="{OUTLINE}" stroke-width="2"/>' if lit else ""
    body = f"""{ring}
  <circle cx="26" cy="26" r="18" fill="{colour}" stroke="{OUTLINE}" stroke-width="4"/>
  <path d="M17 20 q5 -7 12 -6" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>"""
    return svg(52, 52, body)


def main(out_dir):
    images = {}
    for i, colour in enumerate(COLOURS, 1):
        images[f"{i}.png"] = lips(colour)
        images[f"swatch_{i}.png"] = swatch(colour, False)
        images[f"swatch_{i}_on.png"] = swatch(colour, True)
    write_all(out_dir, images)


if __name__ == "__main__":
    main(sys.argv[1])
