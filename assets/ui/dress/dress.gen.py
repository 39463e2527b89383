"""The dress-up scene's pictures under ui/dress/ (the slot boxes are in tools/dress_art.py):

- items by category, "<cat>/<n>_<k>.png" for part k (slot "<cat>_<k>") or "<cat>/<n>.png" for a
  one-part category: top, coat, bottoms, dress, socks, handbag, shoes, bracelet, guitar, and the
  hair (the make-up scene's fringe _1 and back hair _2, so both scenes show the same styles);
- their catalogue icons "<cat>/icon/<n>.png": the item itself, its parts put together, on the
  place's candy tile;
- "default_guitar_render.png", the guitar the model holds before the player paints one.
"""
import sys

import dress_art as A
from assets_svg import write_all

if __name__ == "__main__":
    items = A.dress_items()
    out = dict(items)
    out.update(A.dress_icons(items))
    out["default_guitar_render.png"] = A.default_guitar_render()
    write_all(sys.argv[1], out)
