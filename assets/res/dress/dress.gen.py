"""Pictures of res/dress.csb: the category boxes of the right-hand column ("box_<cat>.png": the
category's first item on a cream card; "box_on.png", the glowing ring and tick of the picked
box), the column's panel "panel_bg.png" and the item grid's frame "table_bg.png" (its left 25
points are the rail: the grid sits 25 points right of the frame's middle)."""
import sys

import dress_art as A
from assets_svg import OUTLINE, svg, write_all

BOXES = ["hair", "headwear", "earings", "necklace", "top", "bottoms", "coat", "socks", "shoes", "bracelet",
         "dress", "guitar"]
BOX_COLOURS = ["#ff5fa2", "#ffb21a", "#3ddc97", "#4aa3ff", "#b57bff", "#ff7a4d"]


def box(i, cat, items):
    if cat == "hair":
        drawing, (x0, y0, w, h) = A.makeup_items.head(1), (0, 0, 420, 440)
    elif cat in A.MAKEUP_ROOT:
        pics = [A.makeup_item(cat, 1, k) for k in range(1, A.parts(cat) + 1)]
        drawing = "".join(A.makeup_items.place(p, 64 * j) for j, p in enumerate(pics))
        x0, y0, w, h = 0, 0, 64 * (len(pics) - 1) + int(pics[-1].split('width="')[1].split('"')[0]), \
            int(pics[0].split('height="')[1].split('"')[0])
    else:
        drawing, (x0, y0, w, h) = A.composite(cat, 1 if cat != "guitar" else 3, items)
    s = min(60 / w, 60 / h)
    tx, ty = 42 - (x0 + w / 2) * s, 42 - (y0 + h / 2) * s
    col = BOX_COLOURS[i % len(BOX_COLOURS)]
    return svg(84, 84, f'<rect x="3" y="3" width="78" height="78" rx="20" fill="{col}" stroke="{OUTLINE}" stroke-width="4"/>'
                       f'<rect x="10" y="10" width="64" height="64" rx="15" fill="#fffaf0"/>'
                       f'<g transform="translate({tx:.1f} {ty:.1f}) scale({s:.3f})">{drawing}</g>')


def box_on():
    return svg(84, 84, f'<rect x="3" y="3" width="78" height="78" rx="20" fill="none" stroke="#fff27a" stroke-width="6"/>'
                       f'<circle cx="70" cy="14" r="12" fill="#2fbf5b" stroke="{OUTLINE}" stroke-width="3"/>'
                       f'<path d="M64 14 l5 5 l8 -10" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>')


def panel_bg():
    return svg(100, 820, f'<rect x="4" y="4" width="92" height="812" rx="28" fill="#ffe3f1" stroke="{OUTLINE}" stroke-width="5"/>'
                         f'<rect x="12" y="14" width="76" height="792" rx="22" fill="#ffffff" fill-opacity="0.6"/>'
                         + "".join(f'<circle cx="50" cy="{y}" r="4" fill="#ff9ccf"/>' for y in (28, 792)))


def table_bg():
    return svg(130, 700, f'<rect x="18" y="4" width="108" height="692" rx="26" fill="#fff6cf" stroke="{OUTLINE}" stroke-width="5"/>'
                         f'<rect x="4" y="40" width="22" height="620" rx="11" fill="#ff9ccf" stroke="{OUTLINE}" stroke-width="4"/>'
                         + "".join(f'<circle cx="15" cy="{y}" r="5" fill="#ffffff"/>' for y in range(80, 640, 80)))


if __name__ == "__main__":
    items = A.dress_items()
    out = {f"box_{c}.png": box(i, c, items) for i, c in enumerate(BOXES)}
    out.update({"box_on.png": box_on(), "panel_bg.png": panel_bg(), "table_bg.png": table_bg()})
    write_all(sys.argv[1], out)
