"""The hair salon's hint hand "hand.png" (the neckerchief step)."""
import sys

import hair_salon
from assets_svg import write_all

if __name__ == "__main__":
    write_all(sys.argv[1], {"hand.png": hair_salon.hint_hand()})
