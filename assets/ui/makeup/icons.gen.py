"""Item icons of the makeup module's categories ("<sort>/icon/1..6.png"), the catalogue's pictures:
an item's picture number is its id's last two digits. The drawings live in tools/item_icons.py."""
import sys

from assets_svg import write_all
from item_icons import icons

SORTS = ["eye", "hair", "headwear", "necklace", "earings", "face_painting", "lip", "blush_brush"]

if __name__ == "__main__":
    write_all(sys.argv[1], icons(SORTS))
