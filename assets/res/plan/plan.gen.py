"""The pictures of the tower's fans board, res/plan.csb (drawn in tools/tower_art.py)."""
import sys

from assets_svg import write_all
import tower_art

if __name__ == "__main__":
    write_all(sys.argv[1], {"plate.png": tower_art.board_plate(), "bar_back.png": tower_art.bar_back(), "bar.png": tower_art.bar_fill(), "star.png": tower_art.fans_star(), "slash.png": tower_art.slash()})
