"""The hair salon's backdrop "hair_bg.png" (drawn in tools/hair_salon.py)."""
import sys

import hair_salon
from assets_svg import write_all

if __name__ == "__main__":
    write_all(sys.argv[1], {"hair_bg.png": hair_salon.backdrop()})
