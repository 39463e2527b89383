"""The hair salon's tools, hands, shampoo indicator, brush stamps, scissors frames and the brushes'
option pictures ("ui/hair/", drawn in tools/hair_salon.py)."""
import sys

import hair_salon
from assets_svg import write_all

if __name__ == "__main__":
    write_all(sys.argv[1], hair_salon.ui_pictures())
