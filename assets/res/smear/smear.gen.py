"""Pictures of the painting hint (res/smear.csb): the zigzag trail the hand rubs (the hand is the
tapping hand of res/click/)."""
import sys

import guitar_diy
from assets_svg import write_all

if __name__ == "__main__":
    write_all(sys.argv[1], {"trail.png": guitar_diy.trail()})
