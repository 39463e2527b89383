"""The guitar export (armature "guitar"), written from the bone table of tools/guitar_diy.py; its
displays name the "ui/guitar/" pictures by their resource paths."""
import json
import os
import sys

import guitar_diy

if __name__ == "__main__":
    with open(os.path.join(sys.argv[1], "guitar.ExportJson"), "w", encoding="utf-8") as f:
        json.dump(guitar_diy.export(), f, indent=1)
    print("guitar.ExportJson")
