"""The guitar workshop's pictures ("ui/guitar/", drawn in tools/guitar_diy.py): per shape n the
layers guitar_shape/<n>_1..3.png, the belts guitar_belt/<n>_1..2.png, the materials
color_material/<n>.png, the patterns out_pattern/<n>.png, the stickers sticker/<n>.png, the grid
icons <key>/icon/<n>.png of the six categories, the painting tools and their stamp, and the light
pool "ld.png"."""
import sys

import guitar_diy
from assets_svg import write_all

if __name__ == "__main__":
    write_all(sys.argv[1], guitar_diy.ui_pictures())
