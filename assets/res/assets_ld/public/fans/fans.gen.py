"""The star that flies to the fans counter when fans are earned."""
import sys

from assets_svg import OUTLINE, star, svg, write_all


def main(out_dir):
    body = (star(28, 30, 25, fill="#ffd43b", stroke=OUTLINE, stroke_width=3, inner_ratio=0.5)
            + '<circle cx="21" cy="23" r="4" fill="#ffffff" fill-opacity="0.8"/>')
    write_all(out_dir, {"fans.png": svg(56, 56, body)})


if __name__ == "__main__":
    main(sys.argv[1])
