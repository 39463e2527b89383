"""The guitar workshop's backdrop "guitar_bg.jpg" (640 x 960), the band's music room
(tools/guitar_diy.py)."""
import sys

import guitar_diy
from assets_svg import write_all

if __name__ == "__main__":
    write_all(sys.argv[1], {"guitar_bg.jpg": guitar_diy.backdrop()})
