"""Pictures of the pinch hint (res/zoom.csb): the diagonal double arrow under the two hands (the
tapping hand of res/click/, flipped for the second finger)."""
import sys

import guitar_diy
from assets_svg import write_all

if __name__ == "__main__":
    write_all(sys.argv[1], {"arrows.png": guitar_diy.arrows()})
