"""Pictures of the guitar workshop's layout (res/guitar.csb): the item panel and its frame, the six
category tabs "tab_<key>.png" and the chosen tab's ring "tab_on.png" (tools/guitar_diy.py)."""
import sys

import guitar_diy
from assets_svg import write_all

if __name__ == "__main__":
    write_all(sys.argv[1], guitar_diy.res_pictures())
