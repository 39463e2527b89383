"""The stage studio's pictures, drawn by tools/stage_art.py: the items "<category>/<n>.png" (the one
picture of the stage armature's bone "<category>_1"), their grid icons "<category>/icon/<n>.png"
(n = 1..6, the catalogue's items) and the panel's category pictures "stage_btn/<category>.png"."""
import sys

from assets_svg import write_all
from stage_art import ui_pictures

if __name__ == "__main__":
    write_all(sys.argv[1], ui_pictures())
