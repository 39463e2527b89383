"""The option grid's icons "ui/hair_icon/<category>/<n>.png": only the numbered icons lie in a
category folder, as the grid counts its files."""
import sys

import hair_salon
from assets_svg import write_all

if __name__ == "__main__":
    write_all(sys.argv[1], hair_salon.icons())
