"""The tapping hand of res/click.csb: a white glove whose fingertip is the picture's top-left
quarter, so the layout puts that point on what is to be tapped."""
import sys

from assets_svg import OUTLINE, svg, write_all


def hand():
    body = f"""
  <g stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round" fill="#ffffff">
    <rect x="20" y="4" width="22" height="62" rx="11"/>
    <path d="M20 54 V84 L6 70 C-1 62 -8 74 0 84 L22 110 C28 118 36 122 48 122 H62
             C78 122 88 112 88 96 V74 C88 66 76 66 76 74 V70 C76 62 64 62 64 70 V66
             C64 58 52 58 48 66 V54 Z" transform="translate(8 0)"/>
  </g>
  <circle cx="31" cy="14" r="5" fill="#ff2e88"/>"""
    return svg(100, 126, body)


def ring():
    return svg(90, 90, '<circle cx="45" cy="45" r="38" fill="none" stroke="#ffffff" stroke-width="8" '
                       'stroke-opacity="0.9"/><circle cx="45" cy="45" r="38" fill="none" stroke="#ff2e88" '
                       'stroke-width="4"/>')


def main(out_dir):
    write_all(out_dir, {"hand.png": hand(), "ring.png": ring()})


if __name__ == "__main__":
    main(sys.argv[1])
