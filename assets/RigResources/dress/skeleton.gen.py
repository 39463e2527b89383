"""The dress-up band member (skeleton.json, skeleton.atlas, skeleton.png) from the slot table of
tools/dress_art.py: every slot's setup picture is packed into one page at its box's size, so the
attachment's width and height are the size an item picture must have.

Skins: "default" holds every attachment, "model1" the skin-coloured pieces of model 1 again.
Animations move bones only (no colour or attachment keys), so the scene's hiding of slots by
alpha holds through every animation: "dress1" the idle loop, "dress2" a happy hop, "dress3" a
twirl of joy, "live1" and "live2" the concert loops (rocking the beat, arms up).
"""
import json
import os
import sys

import dress_art as A
from assets_svg import svg, write_all

BODY = {"body", "arm_l", "arm_r", "legs", "head"}
CLEAR = "clear"


def setup_pictures():
    items = A.dress_items()
    pics = {"body": A.body(), "arm_l": A.arm("l"), "arm_r": A.arm("r"), "legs": A.legs(),
            "head": A.makeup_model.face(), "model_f_eye": A.eye_pair(1),
            "brow": A.makeup_items.brows(2), "guitardiy": A.default_guitar_render(),
            "microphone_1": A.microphone()}
    for slot, _, _, _ in A.SLOTS:
        if slot in pics or slot == "w":
            continue
        cat, k = slot.rsplit("_", 1)
        pic = A.picture_of(cat, 1, int(k), items)
        if pic is not None:
            pics[slot] = pic
    pics[CLEAR] = A.clear(4, 4)
    return pics


def size_of(svg_text):
    import re
    m = re.search(r'width="([\d.]+)" height="([\d.]+)"', svg_text)
    return int(float(m.group(1))), int(float(m.group(2)))


def pack(pics, page_w=2048):
    """Shelves, tallest first; 2 points between pictures."""
    order = sorted(pics, key=lambda n: -size_of(pics[n])[1])
    x = y = shelf = 0
    where = {}
    for name in order:
        w, h = size_of(pics[name])
        if x + w + 2 > page_w:
            x, y, shelf = 0, y + shelf + 2, 0
        where[name] = (x + 2, y + 2, w, h)
        x += w + 2
        shelf = max(shelf, h)
    return where, page_w, y + shelf + 4


def page(pics, where, pw, ph):
    body = ""
    for name, (x, y, w, h) in where.items():
        body += pics[name].replace("<svg ", f'<svg x="{x}" y="{y}" ', 1)
    return svg(pw, ph, body)


def atlas(where, pw, ph):
    lines = ["", "skeleton.png", f"size: {pw},{ph}", "format: RGBA8888", "filter: Linear,Linear", "repeat: none"]
    for name, (x, y, w, h) in sorted(where.items()):
        lines += [name, "  rotate: false", f"  xy: {x}, {y}", f"  size: {w}, {h}", f"  orig: {w}, {h}",
                  "  offset: 0, 0", "  index: -1"]
    return "\n".join(lines[1:]) + "\n"


def key(t, **v):
    return dict(time=round(t, 3), **v)


def animations():
    def loop(bone_keys):
        return {"bones": bone_keys}
    idle = loop({
        "hip": {"translate": [key(0, x=0, y=0), key(1, x=0, y=-4), key(2, x=0, y=0)]},
        "head": {"rotate": [key(0, angle=0), key(0.5, angle=3), key(1.5, angle=-3), key(2, angle=0)]},
        "arm_l": {"rotate": [key(0, angle=0), key(1, angle=-3), key(2, angle=0)]},
        "arm_r": {"rotate": [key(0, angle=0), key(1, angle=3), key(2, angle=0)]},
    })
    hop = loop({
        "hip": {"translate": [key(0, x=0, y=0), key(0.15, x=0, y=-10), key(0.4, x=0, y=34), key(0.65, x=0, y=-6), key(0.8, x=0, y=0)]},
        "arm_l": {"rotate": [key(0, angle=0), key(0.4, angle=-35), key(0.8, angle=0)]},
        "arm_r": {"rotate": [key(0, angle=0), key(0.4, angle=35), key(0.8, angle=0)]},
        "head": {"rotate": [key(0, angle=0), key(0.4, angle=6), key(0.8, angle=0)]},
    })
    twirl = loop({
        "torso": {"rotate": [key(0, angle=0), key(0.25, angle=6), key(0.5, angle=-6), key(0.75, angle=4), key(1, angle=0)]},
        "head": {"rotate": [key(0, angle=0), key(0.25, angle=-8), key(0.5, angle=8), key(1, angle=0)]},
        "root": {"scale": [key(0, x=1, y=1), key(0.3, x=1.04, y=0.97), key(0.6, x=0.98, y=1.03), key(1, x=1, y=1)]},
    })
    rock = loop({
        "hip": {"translate": [key(0, x=0, y=0), key(0.2, x=0, y=-6), key(0.4, x=0, y=0), key(0.6, x=0, y=-6), key(0.8, x=0, y=0)]},
        "head": {"rotate": [key(0, angle=0), key(0.2, angle=-10), key(0.4, angle=0), key(0.6, angle=-10), key(0.8, angle=0)]},
        "guitar": {"rotate": [key(0, angle=0), key(0.4, angle=3), key(0.8, angle=0)]},
    })
    wave = loop({
        "arm_l": {"rotate": [key(0, angle=-20), key(0.5, angle=-50), key(1, angle=-20)]},
        "arm_r": {"rotate": [key(0, angle=20), key(0.5, angle=50), key(1, angle=20)]},
        "torso": {"rotate": [key(0, angle=-3), key(0.5, angle=3), key(1, angle=-3)]},
        "hip": {"translate": [key(0, x=0, y=0), key(0.25, x=0, y=8), key(0.5, x=0, y=0), key(0.75, x=0, y=8), key(1, x=0, y=0)]},
    })
    return {"dress1": idle, "dress2": hop, "dress3": twirl, "live1": rock, "live2": wave}


def bone_list(table):
    """The skeleton's bones from a table of (name, parent, x, y) in model coordinates, each placed
    relative to its parent; and the model coordinates by name."""
    world = {b[0]: (b[2], b[3]) for b in table}
    bones = []
    for name, parent, x, y in table:
        b = {"name": name}
        if parent:
            b["parent"] = parent
            px, py = world[parent]
            if x - px:
                b["x"] = x - px
            if y - py:
                b["y"] = y - py
        bones.append(b)
    return bones, world


def skeleton(pics):
    bones, world = bone_list(A.BONES)
    slots, default, model = [], {}, {}
    for slot, bone, geo, shown in A.SLOTS:
        cx, cy, w, h, s = geo[:5]
        bx, by = world[bone]
        att = {"x": round(cx - bx, 2), "y": round(cy - by, 2), "width": w, "height": h}
        if s != 1:
            att["scaleX"] = att["scaleY"] = s
        if len(geo) > 5:
            att["rotation"] = geo[5]
        if slot not in pics:
            att["path"] = CLEAR
        entry = {"name": slot, "bone": bone, "attachment": slot}
        if not shown:
            entry["color"] = "ffffff00"
        slots.append(entry)
        default[slot] = {slot: att}
        if slot in BODY:
            model[slot] = {slot: dict(att)}
    return {"skeleton": {"width": 420, "height": 780, "images": ""},
            "bones": bones, "slots": slots, "skins": {"default": default, "model1": model},
            "animations": animations()}


if __name__ == "__main__":
    out = sys.argv[1]
    pics = setup_pictures()
    where, pw, ph = pack(pics)
    write_all(out, {"skeleton.png": page(pics, where, pw, ph)})
    with open(os.path.join(out, "skeleton.atlas"), "w") as f:
        f.write(atlas(where, pw, ph))
    with open(os.path.join(out, "skeleton.json"), "w") as f:
        json.dump(skeleton(pics), f, indent=1)
    print("skeleton.atlas")
    print("skeleton.json")
