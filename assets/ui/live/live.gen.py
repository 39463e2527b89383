"""The concert's instrument pictures (tools/live_art.py): "drum/<n>.png" for the band's slot
"drum_1", "piano/<n>_<k>.png" and "bass/<n>_<k>.png" for "piano_1_<k>" and "bass_1_<k>", and
"microphone/<n>.png" for the performer's "microphone_1", each at its slot's box size. n = 1 is the
plain school instrument (nothing chosen in the stage studio), 2..7 the studio's six items."""
import sys

import live_art
from assets_svg import write_all

if __name__ == "__main__":
    write_all(sys.argv[1], live_art.instrument_pictures())
