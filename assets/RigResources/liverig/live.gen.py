"""The concert stage's export (armature "live") and the frame's pictures, written from the bone
table of tools/stage_art.py; the item bones start with an empty picture."""
import json
import os
import sys

from assets_svg import write_all
import stage_art

if __name__ == "__main__":
    write_all(sys.argv[1], stage_art.rig_pictures())
    with open(os.path.join(sys.argv[1], "live.ExportJson"), "w", encoding="utf-8") as f:
        json.dump(stage_art.export(), f, indent=1)
    print("live.ExportJson")
