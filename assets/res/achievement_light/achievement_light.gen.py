"""The tower's stage lights, res/achievement_light.csb (drawn in tools/tower_art.py)."""
import sys

from assets_svg import write_all
import tower_art

if __name__ == "__main__":
    write_all(sys.argv[1], {"beam.png": tower_art.beam(), "sparkle.png": tower_art.sparkle()})
