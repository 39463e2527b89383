"""The guitar's colour materials (ui/guitar/color_material/): "1.png" to "6.png", patterned bands
the guitar's colour tool paints with (the guitar module keeps them; the tools page's headband
paints them too, so they have its bone's size, 240 x 44): cherry stripes, violet dots, coral
stars, mint checks, sky zigzags and sunny flames, outlined with rounded ends.
"""
import sys

from assets_svg import OUTLINE, star_points, svg, write_all

W, H = 240, 44


def band(fill, pattern):
    body = f"""
  <defs><clipPath id="b"><rect x="3" y="3" width="{W - 6}" height="{H - 6}" rx="19"/></clipPath></defs>
  <rect x="3" y="3" width="{W - 6}" height="{H - 6}" rx="19" fill="{fill}"/>
  <g clip-path="url(#b)">{pattern}</g>
  <rect x="16" y="8" width="{W - 32}" height="7" rx="3.5" fill="#ffffff" fill-opacity="0.4"/>
  <rect x="3" y="3" width="{W - 6}" height="{H - 6}" rx="19" fill="none" stroke="{OUTLINE}" stroke-width="4"/>"""
    return svg(W, H, body)


def main(out_dir):
    stripes = "".join(f'<path d="M{x} 44 l24 -44 h10 l-24 44 z" fill="#ffffff" fill-opacity="0.55"/>' for x in range(-20, W, 28))
    dots = "".join(f'<circle cx="{x}" cy="{14 + (i % 2) * 16}" r="5" fill="#ffe3ff"/>' for i, x in enumerate(range(14, W, 18)))
    stars = "".join(f'<polygon points="{star_points(x, 24, 9, 4)}" fill="#fff3a0"/>' for x in range(20, W, 30))
    checks = "".join(f'<rect x="{x}" y="{(i % 2) * 22}" width="11" height="22" fill="#ffffff" fill-opacity="0.5"/>'
                     for i, x in enumerate(range(0, W, 11)) if i % 2 == 0 or True)
    zigzag = '<path d="M0 28 ' + " ".join(f"L{x} {16 if (x // 14) % 2 else 30}" for x in range(14, W + 14, 14)) + \
        '" fill="none" stroke="#ffffff" stroke-width="5" stroke-linejoin="round"/>'
    flames = "".join(f'<path d="M{x} 44 q-8 -18 4 -30 q0 12 8 14 q4 -10 0 -18 q14 10 8 34 z" fill="#ff5a2e" '
                     f'stroke="{OUTLINE}" stroke-width="1.5"/>' for x in range(6, W, 30))
    images = {
        "1.png": band("#e8174a", stripes), "2.png": band("#a34dff", dots), "3.png": band("#ff8a3d", stars),
        "4.png": band("#5fe0b7", checks), "5.png": band("#7cc8ff", zigzag), "6.png": band("#ffd43b", flames),
    }
    write_all(out_dir, images)


if __name__ == "__main__":
    main(sys.argv[1])
