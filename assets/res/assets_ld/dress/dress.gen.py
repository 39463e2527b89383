"""The hair salon's option panel "drees_table_bg2.png" and the frame over its grid "drees_table_bg1.png"."""
import sys

import hair_salon
from assets_svg import write_all

if __name__ == "__main__":
    write_all(sys.argv[1], {"drees_table_bg2.png": hair_salon.panel(False), "drees_table_bg1.png": hair_salon.panel(True)})
