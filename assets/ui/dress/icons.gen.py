"""Item icons of the dress module's categories ("<sort>/icon/1..6.png"), the catalogue's pictures:
an item's picture number is its id's last two digits. The drawings live in tools/item_icons.py."""
import sys

from assets_svg import write_all
from item_icons import icons

SORTS = ["top", "coat", "bottoms", "dress", "socks", "handbag", "shoes", "bracelet", "guitar"]

if __name__ == "__main__":
    write_all(sys.argv[1], icons(SORTS))
