"""The concert band (skeleton.json, skeleton.atlas, skeleton.png) from the slot table of
tools/live_art.py: the bassist, the drummer and the keyboard player with their instruments, every
slot's setup picture packed into one page at its box's size (an instrument picture swapped onto a
slot fills its box). Skin "default" only. Animations move bones only, so a picture the scene puts
on a slot stays through every animation: "0" the band playing (looped by the scene), "1" the
bassist's solo (left), "2" the keyboard player's (right), "3" the drummer's (behind).
"""
import importlib.util
import json
import os
import sys

import live_art as A
from assets_svg import write_all

# The packing and the atlas are the dress model's own.
_spec = importlib.util.spec_from_file_location(
    "dress_skeleton", os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "dress", "skeleton.gen.py"))
packing = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(packing)


def skeleton():
    world = {b[0]: (b[2], b[3]) for b in A.BONES}
    bones = []
    for name, parent, x, y in A.BONES:
        b = {"name": name}
        if parent:
            b["parent"] = parent
            px, py = world[parent]
            if x - px:
                b["x"] = x - px
            if y - py:
                b["y"] = y - py
        bones.append(b)
    slots, default = [], {}
    for slot, bone, geo in A.SLOTS:
        cx, cy, w, h = geo[:4]
        bx, by = world[bone]
        att = {"x": round(cx - bx, 2), "y": round(cy - by, 2), "width": w, "height": h}
        if len(geo) > 4:
            att["rotation"] = geo[4]
        slots.append({"name": slot, "bone": bone, "attachment": slot})
        default[slot] = {slot: att}
    return {"skeleton": {"width": 640, "height": 420, "images": ""},
            "bones": bones, "slots": slots, "skins": {"default": default},
            "animations": A.band_animations()}


if __name__ == "__main__":
    out = sys.argv[1]
    pics = A.setup_pictures()
    where, pw, ph = packing.pack(pics, page_w=1024)
    write_all(out, {"skeleton.png": packing.page(pics, where, pw, ph)})
    with open(os.path.join(out, "skeleton.atlas"), "w") as f:
        f.write(packing.atlas(where, pw, ph))
    with open(os.path.join(out, "skeleton.json"), "w") as f:
        json.dump(skeleton(), f, indent=1)
    print("skeleton.atlas")
    print("skeleton.json")
