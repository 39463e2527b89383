"""The stage studio's layout "stage.csb", written from tools/stage_art.py so its places follow the
pictures' (the pictures are drawn by res/stage/stage.gen.py)."""
import json
import os
import sys

import stage_art

if __name__ == "__main__":
    with open(os.path.join(sys.argv[1], "stage.csb"), "w", encoding="utf-8") as f:
        json.dump(stage_art.layout(), f, indent=1)
        f.write("\n")
    print("stage.csb")
