"""The hair salon model's pictures ("HairDesign/"): the hair states, body, face, eyes, water frames,
the foam bubble and the colour, colour-state and highlight options (drawn in tools/hair_salon.py)."""
import sys

import hair_salon
from assets_svg import write_all

if __name__ == "__main__":
    write_all(sys.argv[1], hair_salon.hair_pictures())
