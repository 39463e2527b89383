"""The live concert's layouts and pictures (tools/live_art.py): "live.csb" (the effect buttons and
the clock over the stage), "count_down.csb" (3, 2, 1, GO!), "statistics.csb" (the results panel),
their pictures in live/, count_down/ and statistics/, and what the scene puts on them:
assets_ld/live/statistics/Perfect.png, the level medals module6_0..6.png and the flying notes
assets_ld/loading/note_1..8.png."""
import json
import os
import sys

import live_art
from assets_svg import write_all

if __name__ == "__main__":
    out = sys.argv[1]
    for name, layout in (("live.csb", live_art.live_layout()), ("count_down.csb", live_art.count_down_layout()),
                         ("statistics.csb", live_art.statistics_layout())):
        with open(os.path.join(out, name), "w", encoding="utf-8") as f:
            json.dump(layout, f, indent=1)
            f.write("\n")
        print(name)
    write_all(out, live_art.res_pictures())
