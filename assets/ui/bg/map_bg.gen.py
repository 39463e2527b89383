"""The map hub's backdrop "map_bg.jpg" (640 x 960, opaque): the town's ground, drawn by the map
armature's generator so the roads and lawns meet the buildings standing on them."""
import os
import runpy
import sys

from assets_svg import write_all

HERE = os.path.dirname(os.path.abspath(__file__))


def town():
    path = os.path.join(HERE, "..", "..", "RigResources", "map", "map.gen.py")
    return runpy.run_path(path, run_name="map_town")


if __name__ == "__main__":
    write_all(sys.argv[1], {"map_bg.jpg": town()["background"]()})
