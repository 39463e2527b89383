"""The hair salon's model export (armature "hairdesign"), written from the bone table of
tools/hair_salon.py; its displays name the "HairDesign/" pictures by their resource paths."""
import json
import os
import sys

import hair_salon

if __name__ == "__main__":
    with open(os.path.join(sys.argv[1], "hairdesign.ExportJson"), "w", encoding="utf-8") as f:
        json.dump(hair_salon.export(), f, indent=1)
    print("hairdesign.ExportJson")
