"""The eyelashes of the tools page's LASHES tool (ui/makeup/demo_lash/): "<style>/<colour>.png",
two styles (1: fluttery lashes, 2: bold winged liner) in the three colours of the swatches, each
the size of the bust's "lash" bone (160 x 36), the lashes on the lids of both eyes (their middles
at x 38 and 122, the lid's arc from y 23 at its ends to 13 at its top).
"""
import math
import sys

from assets_svg import OUTLINE, svg, write_all

COLOURS = ("#e8174a", "#a34dff", "#ff8a3d")  # cherry, violet, coral, as the swatches


def lid(cx):
    return f"M{cx - 24} 24 q24 -20 48 0"


def fluttery(colour):
    lashes = []
    for cx in (38, 122):
        for i in range(7):
            t = (i + 0.5) / 7
            x = cx - 24 + 48 * t
            y = 24 - 20 * 2 * t * (1 - t) * 2 * 0.5 * 2
            angle = math.radians(-150 + 120 * t)
            lx, ly = x + 12 * math.cos(angle), y + 12 * math.sin(angle)
            lashes.append(f'<path d="M{x:.1f} {y:.1f} Q{x:.1f} {ly:.1f} {lx:.1f} {ly:.1f}" fill="none" stroke="{colour}" '
                          f'stroke-width="3" stroke-linecap="round"/>')
    body = "".join(f'<path d="{lid(cx)}" fill="none" stroke="{colour}" stroke-width="5" stroke-linecap="round"/>'
                   for cx in (38, 122)) + "".join(lashes)
    return svg(160, 36, body)


def winged(colour):
    body = ""
    for cx, flip in ((38, -1), (122, 1)):
        # From the inner corner over the lid to the outer one, out to the wing's tip and back.
        body += (f'<path d="M{cx - flip * 24} 24 q{flip * 24} -20 {flip * 48} 0 L{cx + flip * 36} 8 L{cx + flip * 22} 28 z" '
                 f'fill="{colour}" stroke="{OUTLINE}" stroke-width="2" stroke-linejoin="round"/>')
        body += f'<path d="M{cx - 14} 16 q14 -8 28 0" fill="none" stroke="#ffffff" stroke-opacity="0.7" stroke-width="2"/>'
    return svg(160, 36, body)


def main(out_dir):
    images = {}
    for i, colour in enumerate(COLOURS, 1):
        images[f"1/{i}.png"] = fluttery(colour)
        images[f"2/{i}.png"] = winged(colour)
    write_all(out_dir, images)


if __name__ == "__main__":
    main(sys.argv[1])
