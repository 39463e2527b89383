"""The stage studio layout's pictures: the item panel "table_bg.png" and the title tab "label_bg.png"."""
import sys

from assets_svg import write_all
from stage_art import res_pictures

if __name__ == "__main__":
    write_all(sys.argv[1], res_pictures())
