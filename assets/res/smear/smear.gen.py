"""Pictures of the painting hint (res/smear.csb): the hand and the zigzag trail it rubs."""
import sys

import guitar_diy
from assets_svg import write_all

if __name__ == "__main__":
    write_all(sys.argv[1], {"hand.png": guitar_diy.hand(), "trail.png": guitar_diy.trail()})
