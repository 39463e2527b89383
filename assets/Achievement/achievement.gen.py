"""The achievement tower's town "achievement_bg.jpg" and its storeys "level<n>/1.png" (locked) and "3.png" (reached) (drawn in tools/tower_art.py)."""
import sys

from assets_svg import write_all
import tower_art

if __name__ == "__main__":
    write_all(sys.argv[1], tower_art.town_pictures())
