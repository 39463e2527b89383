"""The tower's name plates "headline_<n>_d.png" (locked) and "headline_<n>_s.png" (reached) (drawn in tools/tower_art.py)."""
import sys

from assets_svg import write_all
import tower_art

if __name__ == "__main__":
    write_all(sys.argv[1], tower_art.headlines())
