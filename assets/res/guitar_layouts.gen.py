"""The guitar workshop's layouts, written from tools/guitar_diy.py so their places follow the
pictures': "guitar.csb" (the item panel "dress_table_bg2", the six category tabs and the panel's
timelines), "smear.csb" (the painting hint, "smear") and "zoom.csb" (the pinch hint, "zoom")."""
import json
import os
import sys

import guitar_diy

if __name__ == "__main__":
    for name, layout in (("guitar.csb", guitar_diy.guitar_layout()), ("smear.csb", guitar_diy.smear_layout()),
                         ("zoom.csb", guitar_diy.zoom_layout())):
        with open(os.path.join(sys.argv[1], name), "w", encoding="utf-8") as f:
            json.dump(layout, f, indent=1)
            f.write("\n")
        print(name)
