"""The share hint (res/share.csb): a bursting badge that promises the share's +1000 fans; the
amount is a text of the layout."""
import sys

from assets_svg import OUTLINE, star_points, svg, write_all


def badge():
    body = f"""
  <polygon points="{star_points(60, 60, 58, 46, tips=12)}" fill="#ff2e88" stroke="{OUTLINE}" stroke-width="4"
           stroke-linejoin="round"/>
  <circle cx="60" cy="60" r="38" fill="#ffd43b" stroke="{OUTLINE}" stroke-width="3"/>
  <circle cx="48" cy="46" r="9" fill="#ffffff" fill-opacity="0.7"/>"""
    return svg(120, 120, body)


def main(out_dir):
    write_all(out_dir, {"badge.png": badge()})


if __name__ == "__main__":
    main(sys.argv[1])
