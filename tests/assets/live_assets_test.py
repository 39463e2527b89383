"""The live concert's data agree with each other as the scene relies on: run against the built
tree (BS_ASSET_TREE). An instrument picture replaces its slot's picture in the attachment's box,
so every numbered picture must exist and have the box's size, and the seven of an instrument must
read apart on stage; a tap on a player's area plays that player's move, and the band's loop must
take over where a move ends; the music table's row for a tick of the clock names a phrase that
exists, and the song lasts the clock's 157 s; the results panel's rows, stars and timelines are
what the panel fills and plays; the effect buttons stay clear of the HUD's buttons."""
import csv
import json
import os
import struct
import unittest
import zlib

TREE = os.environ.get("BS_ASSET_TREE", "")
BAND = "RigResources/livespine/skeleton.json"
DRESS = "RigResources/dress/skeleton.json"
PICTURES = 7  # 1 = nothing chosen in the stage studio, 2..7 its six items
INSTRUMENTS = {  # folder -> (skeleton, slots the numbered parts go on)
    "drum": (BAND, ["drum_1"]),
    "piano": (BAND, ["piano_1_1", "piano_1_2", "piano_1_3"]),
    "bass": (BAND, ["bass_1_1", "bass_1_2", "bass_1_3"]),
    "microphone": (DRESS, ["microphone_1"]),
}
# The scene's tap areas (lower-left corner, size, in the band's coordinates) and what they play.
AREAS = {"npc_left": ((-220, 0), (100, 300), "1"), "npc_middle": ((-90, 180), (220, 150), "3"),
         "npc_right": ((150, 0), (100, 300), "2")}
SONG_SECONDS, TICKS_PER_ROW, TICKS = 157, 343, 15700


def load(rel):
    with open(os.path.join(TREE, rel), encoding="utf-8") as f:
        return json.load(f)


def png_pixels(rel):
    """(width, height, rows of RGBA tuples) of an 8-bit RGBA or RGB PNG without interlacing."""
    with open(os.path.join(TREE, rel), "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", rel
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", chunk[:10])
            assert depth == 8 and colour in (2, 6), rel
        elif kind == b"IDAT":
            idat += chunk
        pos += 12 + length
    bpp = 4 if colour == 6 else 3
    raw, stride, rows, prev = zlib.decompress(idat), w * bpp, [], bytearray(w * bpp)
    for y in range(h):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * bpp:x * bpp + bpp]) + ((255,) if bpp == 3 else ()) for x in range(w)])
        prev = line
    return w, h, rows


def main_colour(rel):
    """The mean colour of the picture's clearly coloured pixels (outline and white left out)."""
    _, _, rows = png_pixels(rel)
    total, n = [0, 0, 0], 0
    for row in rows:
        for r, g, b, a in row:
            if a > 200 and max(r, g, b) > 90 and not min(r, g, b) > 235:
                total[0] += r
                total[1] += g
                total[2] += b
                n += 1
    return tuple(t / n for t in total)


def mp3_seconds(rel):
    """The length of an MPEG audio file from its frame headers."""
    with open(os.path.join(TREE, rel), "rb") as f:
        data = f.read()
    pos = 0
    if data[:3] == b"ID3":
        pos = 10 + ((data[6] << 21) | (data[7] << 14) | (data[8] << 7) | data[9])
    rates = {3: (44100, 48000, 32000), 2: (22050, 24000, 16000), 0: (11025, 12000, 8000)}
    kbps = {3: (0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320),
            2: (0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160)}
    samples = 0
    while pos + 4 <= len(data):
        b1, b2 = data[pos + 1], data[pos + 2]
        version, rate_i, rate_k = (b1 >> 3) & 3, (b2 >> 2) & 3, (b2 >> 4) & 15
        if data[pos] != 0xFF or (b1 & 0xE0) != 0xE0 or version == 1 or rate_i == 3 or rate_k in (0, 15):
            pos += 1
            continue
        rate, per = rates[version][rate_i], 1152 if version == 3 else 576
        pos += per // 8 * kbps[3 if version == 3 else 2][rate_k] * 1000 // rate + ((b2 >> 1) & 1)
        samples += per
    return samples / rate


def walk(node, parent=(0, 0)):
    x, y = node.get("position", [0, 0])
    at = (parent[0] + x, parent[1] + y)
    yield node, at
    for child in node.get("children", []):
        yield from walk(child, at)


def named(layout, name):
    return [n for n, _ in walk(layout["root"]) if n.get("name") == name]


def value_at(track, frame):
    """A track's value at a frame: linear between key frames, held after the last."""
    keys = track["frames"]
    before = [k for k in keys if k["frame"] <= frame]
    if not before:
        return None
    k0 = before[-1]
    after = [k for k in keys if k["frame"] > frame]
    if not after or not isinstance(k0["value"], (int, float)) or isinstance(k0["value"], bool):
        return k0["value"]
    k1 = after[0]
    t = (frame - k0["frame"]) / (k1["frame"] - k0["frame"])
    return k0["value"] + (k1["value"] - k0["value"]) * t


class LiveAssets(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.skeletons = {path: load(path) for path in (BAND, DRESS)}

    def box(self, skeleton, slot):
        skel = self.skeletons[skeleton]
        att = next(s for s in skel["slots"] if s["name"] == slot)["attachment"]
        a = skel["skins"]["default"][slot][att]
        return a["width"], a["height"]

    def test_every_instrument_picture_fits_its_slot(self):
        for folder, (skeleton, slots) in INSTRUMENTS.items():
            names = sorted(os.listdir(os.path.join(TREE, "ui/live", folder)))
            wanted = [f"{n}.png" if len(slots) == 1 else f"{n}_{k}.png" for n in range(1, PICTURES + 1)
                      for k in range(1, len(slots) + 1)]
            self.assertEqual(names, sorted(wanted), folder)
            for name in wanted:
                k = int(name[:-4].split("_")[1]) if "_" in name else 1
                w, h, _ = png_pixels(f"ui/live/{folder}/{name}")
                self.assertEqual((w, h), self.box(skeleton, slots[k - 1]), f"{folder}/{name}")

    def test_the_seven_pictures_of_an_instrument_differ_in_colour(self):
        # The part that carries the colour on stage: the kit, the keyboard, the bass body, the mic.
        for rel in ("drum/{}.png", "piano/{}_1.png", "bass/{}_1.png", "microphone/{}.png"):
            colours = [main_colour("ui/live/" + rel.format(n)) for n in range(1, PICTURES + 1)]
            for i in range(PICTURES):
                for j in range(i):
                    gap = sum((a - b) ** 2 for a, b in zip(colours[i], colours[j])) ** 0.5
                    self.assertGreater(gap, 40, f"{rel.format(i + 1)} looks like {rel.format(j + 1)}")

    def test_a_tap_area_holds_the_player_its_move_moves(self):
        skel = self.skeletons[BAND]
        parent = {b["name"]: b.get("parent") for b in skel["bones"]}
        world = {}
        for b in skel["bones"]:
            px, py = world.get(b.get("parent"), (0, 0))
            world[b["name"]] = (px + b.get("x", 0), py + b.get("y", 0))

        def player(bone):  # the top bone under the root
            while parent[bone] and parent[bone] != "root":
                bone = parent[bone]
            return bone
        players = {}
        for name, ((x, y), (w, h), anim) in AREAS.items():
            moved = {player(b) for b in skel["animations"][anim]["bones"]}
            self.assertEqual(len(moved), 1, f"{anim} moves {moved}")
            who = moved.pop()
            heads = [s for s in skel["slots"] if s["bone"] == f"{who}_head"]
            self.assertTrue(heads, who)
            att = skel["skins"]["default"][heads[0]["name"]][heads[0]["attachment"]]
            hx, hy = world[heads[0]["bone"]][0] + att["x"], world[heads[0]["bone"]][1] + att["y"]
            self.assertTrue(x <= hx <= x + w and y <= hy <= y + h, f"{who}'s head ({hx}, {hy}) is outside {name}")
            players[name] = who
        self.assertEqual(len(set(players.values())), 3, players)

    def test_the_band_loop_takes_over_where_a_move_ends(self):
        anims = self.skeletons[BAND]["animations"]
        loop = anims["0"]["bones"]
        for name in ("0", "1", "2", "3"):
            anim = anims[name]
            self.assertEqual(set(anim) - {"bones"}, set(), f"{name} keys more than bones")
            if name == "0":
                continue
            for bone, timelines in anim["bones"].items():
                for kind, keys in timelines.items():
                    self.assertIn(kind, loop.get(bone, {}), f"{name}: {bone} {kind} is left where the move ends")
                    last = keys[-1]
                    self.assertEqual([last.get(v, 0) for v in ("angle", "x", "y")], [0, 0, 0], f"{name}: {bone} {kind}")

    def test_every_clock_tick_names_an_existing_phrase(self):
        with open(os.path.join(TREE, "Configs/liveMusic.csv"), newline="", encoding="utf-8") as f:
            rows = [r["musicFile"] for r in csv.DictReader(f)]
        # The scene plays row tick / 343 (the last row past the end): one row per 3.43 s to the end.
        self.assertEqual(len(rows), TICKS // TICKS_PER_ROW + 1)
        for cell in set(rows):
            self.assertTrue(os.path.isfile(os.path.join(TREE, "sounds/liveMusic", cell)), cell)
            self.assertLessEqual(mp3_seconds(f"sounds/liveMusic/{cell}"), 1.2, cell)  # a 1 s model effect
        self.assertAlmostEqual(mp3_seconds("sounds/background/Its Gonna Be Alright.mp3"), SONG_SECONDS, delta=0.3)

    def test_results_panel_rows_and_star_timelines(self):
        panel = load("res/statistics.csb")
        for i in range(1, 7):
            row = named(panel, f"module_{i}")
            self.assertEqual(len(row), 1, i)
            kinds = {n.get("name"): n["kind"] for n, _ in walk(row[0])}
            self.assertEqual((kinds.get("fans_LoadingBar"), kinds.get("fans")), ("LoadingBar", "Text"), i)
        self.assertEqual({n["kind"] for name in ("module6_icon", "module6_bg") for n in named(panel, name)}, {"Sprite"})
        self.assertEqual([named(panel, name)[0]["kind"] for name in ("fans_q", "concert_q", "praise")], ["Text", "Text", "Sprite"])
        timeline = panel["timeline"]
        ranges = {a["name"]: (a["start"], a["end"]) for a in timeline["animations"]}
        scale = {t["node"]: t for t in timeline["tracks"] if t["property"] == "scale"}
        for k in range(1, 6):
            start, end = ranges[f"in_{k}"]
            for i in range(1, 6):
                # Held through the animation's last frame: the panel then waits on it until "standby".
                shown = value_at(scale[f"star_{i}"], end) or 0
                self.assertEqual(shown > 0.5, i <= k, f"in_{k}: star_{i} at scale {shown}")
            self.assertGreater(value_at(scale["praise"], end), 0.9, f"in_{k}")
        self.assertIn("standby", ranges)

    def test_effect_buttons_and_clock_clear_the_hud(self):
        live, hud = load("res/live.csb"), load("res/btn_ui.csb")

        def boxes(layout, names=None):
            out = {}
            for n, (x, y) in walk_pinned(layout["root"]):
                if n["kind"] == "Button" and (names is None or n.get("name") in names):
                    w, h, _ = png_pixels(n["normal"])
                    out[n.get("name") or "(unnamed)"] = (x - w / 2, y - h / 2, x + w / 2, y + h / 2)
            return out
        mine = boxes(live, {"light", "music", "particle", "btn_photos", "handclap"})
        self.assertEqual(len(mine), 5)
        clock = [at for n, at in walk_pinned(live["root"]) if n.get("name") == "time_bg3"][0]
        w, h, _ = png_pixels(named(live, "time_bg3")[0]["texture"])
        mine["clock"] = (clock[0] - w / 2, clock[1] - h / 2, clock[0] + w / 2, clock[1] + h / 2)
        for a, (ax0, ay0, ax1, ay1) in mine.items():
            self.assertTrue(ax0 >= 0 and ay0 >= 0 and ax1 <= 640 and ay1 <= 960, f"{a} leaves the screen")
            for b, (bx0, by0, bx1, by1) in list(boxes(hud).items()) + [(k, v) for k, v in mine.items() if k < a]:
                self.assertFalse(ax0 < bx1 and bx0 < ax1 and ay0 < by1 and by0 < ay1, f"{a} overlaps {b}")
        self.assertEqual([named(live, n)[0]["text"] for n in ("minute", "second")], ["02", "37"])

    def test_count_down_shows_three_two_one_go_in_order(self):
        layout = load("res/count_down.csb")
        timeline = layout["timeline"]
        (start, end), = [(a["start"], a["end"]) for a in timeline["animations"] if a["name"] == "in"]
        self.assertTrue(3 <= (end - start) / timeline["frameRate"] <= 5)
        shown = {t["node"]: min(k["frame"] for k in t["frames"] if k["value"] is True)
                 for t in timeline["tracks"] if t["property"] == "visible"}
        self.assertEqual(sorted(shown, key=shown.get), ["count_3", "count_2", "count_1", "count_go"])


def walk_pinned(root, size=(640, 960)):
    """Screen positions on the design screen: a node pinned to the top edge lies its height below it."""
    def go(node, parent, psize):
        x, y = node.get("position", [0, 0])
        edges = node.get("edges", {})
        if edges.get("vertical") == "top":
            y = psize[1] - node["size"][1]
        elif edges.get("vertical") == "bottom":
            y = 0
        at = (parent[0] + x, parent[1] + y)
        yield node, at
        for child in node.get("children", []):
            yield from go(child, at, node.get("size", psize))
    yield from go(root, (0, 0), size)


if __name__ == "__main__":
    unittest.main()
