"""The halo turning behind the tower's tapped building, "light.png" (drawn in tools/tower_art.py)."""
import sys

from assets_svg import write_all
import tower_art

if __name__ == "__main__":
    write_all(sys.argv[1], {"light.png": tower_art.halo()})
