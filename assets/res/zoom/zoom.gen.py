"""Pictures of the pinch hint (res/zoom.csb): the hand (the layout flips it for the second finger)
and the diagonal double arrow."""
import sys

import guitar_diy
from assets_svg import write_all

if __name__ == "__main__":
    write_all(sys.argv[1], {"hand.png": guitar_diy.hand(), "arrows.png": guitar_diy.arrows()})
