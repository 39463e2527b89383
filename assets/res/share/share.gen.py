"""The share hint (res/share.csb): a bursting badge that promises the share's +1000 fans; the
amount is a text of the layout."""
import sys

from assets_svg import OUTLINE, star_points, svg, write_all


def badge():
    body = f"""
  <polygon points="{star_points(40, 40, 38, 31, tips=12)}" fill="#ff2e88" stroke="{OUTLINE}" stroke-width="3"
           stroke-linejoin="round"/>
  <circle cx="40" cy="40" r="26" fill="#ffd43b" stroke="{OUTLINE}" stroke-width="2.5"/>
  <circle cx="31" cy="30" r="6" fill="#ffffff" fill-opacity="0.7"/>"""
    return svg(80, 80, body)


def main(out_dir):
    write_all(out_dir, {"badge.png": badge()})


if __name__ == "__main__":
    main(sys.argv[1])
