"""The blushes of the tools page's ROUGE and GLOW tools (ui/makeup/demo_blush/): "1.png" to
"3.png", two round cheeks in the swatches' colours at the cheek bones' places (x 36 and 164), the
size of the bust's "blush" bone (200 x 50).
"""
import sys

from assets_svg import svg, write_all

COLOURS = ("#e8174a", "#a34dff", "#ff8a3d")  # cherry, violet, coral, as the swatches


def blush(colour):
    cheeks = "".join(f'<ellipse cx="{x}" cy="25" rx="32" ry="20" fill="url(#c)"/>'
                     f'<circle cx="{x - 10}" cy="19" r="3" fill="#ffffff" fill-opacity="0.9"/>'
                     f'<circle cx="{x + 8}" cy="30" r="2" fill="#ffffff" fill-opacity="0.9"/>' for x in (36, 164))
    body = f"""
  <defs><radialGradient id="c"><stop offset="0" stop-color="{colour}" stop-opacity="0.95"/>
    <stop offset="0.7" stop-color="{colour}" stop-opacity="0.75"/><stop offset="1" stop-color="{colour}" stop-opacity="0"/></radialGradient></defs>
  {cheeks}"""
    return svg(200, 50, body)


def main(out_dir):
    write_all(out_dir, {f"{i}.png": blush(c) for i, c in enumerate(COLOURS, 1)})


if __name__ == "__main__":
    main(sys.argv[1])
