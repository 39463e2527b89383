"""The guitar workshop's tool table, colours, export, layout and pictures fit together as the guitar
scene relies on: run against the built tree (BS_ASSET_TREE) and the game's sources (BS_CLASSES_DIR)."""
import csv
import glob
import json
import os
import re
import struct
import unittest

from makeup_table_test import pixels

TREE = os.environ.get("BS_ASSET_TREE", "")
CLASSES = os.environ.get("BS_CLASSES_DIR", "")
KEYS = ["guitar_shape", "guitar_color", "color_material", "out_pattern", "sticker", "guitar_belt"]
BODY = ["guitar_shape_1", "guitar_shape_2", "guitar_shape_3"]
SCREEN = (640, 960)
# Where the scene drops a new sticker (in the sticker clip, placed on "guitar_shape_1") and its
# item particles (in the armature).
STICKER_DROP = (-50, -100)


def path(rel):
    return os.path.join(TREE, rel)


def size(rel):
    with open(path(rel), "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


def point(cell):
    x, y = cell.strip("{}").split(",")
    return float(x), float(y)


def rows(rel):
    with open(path(rel), newline="", encoding="utf-8") as f:
        return list(csv.reader(f))


def numbered(folder):
    """The numbered pictures 1.png .. n.png of a folder, and whether they are all there is."""
    files = sorted(f for f in os.listdir(path(folder)) if not os.path.isdir(os.path.join(path(folder), f)))
    count = len(files)
    return count, files == sorted(f"{n}.png" for n in range(1, count + 1))


def registered_names():
    """Every effect and logic name the game enrols (the tool runtime finds them by these)."""
    names = set()
    for source in glob.glob(os.path.join(CLASSES, "Component", "**", "*.cpp"), recursive=True):
        with open(source, encoding="utf-8") as f:
            text = f.read()
        names.update(re.findall(r'enrol<\w+>\([^,]+,\s*"(\w+)"\)', text))
        names.update(re.findall(r'ClassBootLoader<\w+>\("(\w+)"\)', text))
    return names


def alpha(picture, x, y):
    w, _ = size(picture)
    return pixels(picture)[int(y) * w + int(x)][3]


class GuitarData(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        table = rows("ui/guitar/GuitarDiy.csv")
        cls.header, cls.tools = table[0], [dict(zip(table[0], r)) for r in table[1:]]
        with open(path("RigResources/guitar/guitar.ExportJson"), encoding="utf-8") as f:
            armatures = {a["name"]: a for a in json.load(f)["armatures"]}
        cls.bones = {b["name"]: b for b in armatures["guitar"]["bones"]}
        with open(path("res/guitar.csb"), encoding="utf-8") as f:
            cls.layout = json.load(f)
        cls.catalogue = [r for r in rows("Configs/Kelvra_006_IRC.csv")[1:] if r[1] == "guitar"]

    def test_rows_one_and_two_are_the_clipped_painting_tools_on_a_body_bone(self):
        self.assertEqual(len(self.header), 22)
        self.assertEqual(len(self.tools), 2, "every row becomes a tool whose logic takes over its bone")
        names = registered_names()
        self.assertGreater(len(names), 70)
        for tool in self.tools:
            with self.subTest(tool=tool["tag"]):
                self.assertEqual(tool["logic"], "Logic_SmearClippingBone")
                for column in ("defaultEffect", "usingEffect", "afterEffect", "clickEffect", "logic"):
                    self.assertIn(tool[column], names, column)
                self.assertIn(tool["beforeEffect"], names | {"none"})
                # Ordinary tools paint the back layer: the shape change redraws it from <n>_3.png.
                self.assertNotEqual(tool["tag"], "front")
                self.assertEqual(tool["boneName"], "guitar_shape_3")
                self.assertEqual(tool["targetPath"], self.bones["guitar_shape_3"]["displays"][0]["image"],
                                 "the canvas starts as the body's own face, at its size")
                self.assertTrue(os.path.exists(path(tool["brushPath"])))
        tags = [t["tag"] for t in self.tools]
        self.assertEqual(len(set(tags)), 2)
        # Tags and category keys share the scene's once-a-visit reward list.
        self.assertFalse(set(tags) & set(KEYS))

    def test_the_tools_rest_on_the_screen_clear_of_the_panel_and_hold_by_their_working_end(self):
        panel_left = SCREEN[0] - 240 + self.panel()["position"][0]
        for tool in self.tools:
            with self.subTest(tool=tool["tag"]):
                x, y = point(tool["toolTartetPosition"])
                w, h = size(tool["defaultImg"])
                self.assertTrue(w / 2 <= x + 10 and x + w / 2 <= panel_left and h / 2 <= y <= SCREEN[1] - h / 2, (x, y))
                # Points count from the bottom: the working end must be drawn there.
                px, py = point(tool["responsePoint"])
                w, h = size(tool["useImg"])
                self.assertGreater(alpha(tool["useImg"], min(px * w, w - 1), min((1 - py) * h, h - 1)), 0)

    def test_every_colour_icon_has_its_row_and_shows_that_colour(self):
        table = rows("Configs/guitarColor.csv")
        self.assertEqual(table[0], ["r", "g", "b"])
        count, only = numbered("ui/guitar/guitar_color/icon")
        self.assertTrue(only)
        self.assertGreaterEqual(len(table) - 1, count)
        for k, row in enumerate(table[1:count + 1], 1):
            with self.subTest(colour=k):
                rgb = tuple(int(c) for c in row)
                self.assertTrue(all(0 <= c <= 255 for c in rgb))
                # The icon's centre is painted with the colour its row gives the brush.
                w, _ = size(f"ui/guitar/guitar_color/icon/{k}.png")
                self.assertEqual(pixels(f"ui/guitar/guitar_color/icon/{k}.png")[44 * w + 48][:3], rgb)

    def test_the_export_has_the_bones_the_scene_names_the_body_layers_stacked_on_one_point(self):
        for name in BODY + ["guitar_belt_1", "guitar_belt_2", "ld"]:
            self.assertIn(name, self.bones)
        places = {(self.bones[b]["x"], self.bones[b]["y"]) for b in BODY}
        self.assertEqual(len(places), 1, "the clips sit on guitar_shape_1 and cut by the <n>_3 picture")
        for b in BODY + ["guitar_belt_1", "guitar_belt_2"]:
            self.assertEqual(self.bones[b].get("rotation", 0), 0)
            self.assertEqual({d.get("x", 0) for d in self.bones[b]["displays"]} | {d.get("y", 0) for d in self.bones[b]["displays"]}, {0})
        for k in (1, 2, 3):
            self.assertEqual(self.bones[f"guitar_shape_{k}"]["displays"][0]["image"], f"ui/guitar/guitar_shape/1_{k}.png")
        for k in (1, 2):
            self.assertEqual(self.bones[f"guitar_belt_{k}"]["displays"][0]["image"], f"ui/guitar/guitar_belt/1_{k}.png")

    def test_one_icon_per_catalogue_item_of_every_key_and_the_item_pictures_behind_them(self):
        for key in KEYS:
            with self.subTest(key=key):
                count, only = numbered(f"ui/guitar/{key}/icon")
                self.assertTrue(only, "the grid counts the icon folder's files")
                self.assertEqual(count, sum(1 for r in self.catalogue if r[2] == key))
                for n in range(1, count + 1):
                    wanted = {"guitar_shape": [f"{n}_1", f"{n}_2", f"{n}_3"], "guitar_belt": [f"{n}_1", f"{n}_2"],
                              "color_material": [f"{n}"], "out_pattern": [f"{n}"], "sticker": [f"{n}"], "guitar_color": []}[key]
                    for name in wanted:
                        self.assertTrue(os.path.exists(path(f"ui/guitar/{key}/{name}.png")), f"{key}/{name}.png")

    def test_layers_patterns_and_materials_share_the_body_canvas_size(self):
        # One canvas is made at shape 1's size and redrawn for every shape; patterns and materials
        # are centred on it: any other size would crop or shift them.
        count, _ = numbered("ui/guitar/guitar_shape/icon")
        canvas = size("ui/guitar/guitar_shape/1_3.png")
        for n in range(1, count + 1):
            for k in (1, 2, 3):
                self.assertEqual(size(f"ui/guitar/guitar_shape/{n}_{k}.png"), canvas, f"{n}_{k}")
        for key in ("out_pattern", "color_material"):
            for n in range(1, numbered(f"ui/guitar/{key}/icon")[0] + 1):
                self.assertEqual(size(f"ui/guitar/{key}/{n}.png"), canvas, f"{key}/{n}")
        belt = size("ui/guitar/guitar_belt/1_1.png")
        for n in range(1, numbered("ui/guitar/guitar_belt/icon")[0] + 1):
            self.assertEqual({size(f"ui/guitar/guitar_belt/{n}_{k}.png") for k in (1, 2)}, {belt}, n)

    def test_stencils_are_clear_outside_and_hold_the_sticker_and_particle_drops(self):
        count, _ = numbered("ui/guitar/guitar_shape/icon")
        shape = self.bones["guitar_shape_1"]
        for n in range(1, count + 1):
            stencil = f"ui/guitar/guitar_shape/{n}_3.png"
            with self.subTest(shape=n):
                w, h = size(stencil)
                px = pixels(stencil)
                border = [px[x] for x in range(w)] + [px[(h - 1) * w + x] for x in range(w)] + \
                         [px[y * w] for y in range(h)] + [px[y * w + w - 1] for y in range(h)]
                self.assertEqual(max(p[3] for p in border), 0)
                inside = sum(1 for p in px if p[3] > 127)
                self.assertGreater(inside, 0.15 * w * h)
                self.assertGreater(sum(1 for p in px if 0 < p[3] <= 127), 0, "an anti-aliased edge")
                # The 0.5 threshold passes the drops: a sticker in the clip, a particle in the armature.
                for x, y in (STICKER_DROP, (STICKER_DROP[0] - shape["x"], STICKER_DROP[1] - shape["y"])):
                    self.assertGreater(px[int(h / 2 - y) * w + int(w / 2 + x)][3], 127, (x, y))

    def panel(self):
        found = []

        def walk(node):
            if node.get("name") == "dress_table_bg2":
                found.append(node)
            for child in node.get("children", []):
                walk(child)
        walk(self.layout["root"])
        self.assertEqual(len(found), 1)
        return found[0]

    def test_the_layout_sizes_the_grid_and_keeps_the_tabs_on_screen_at_standby(self):
        panel = self.panel()
        w, h = panel["size"]
        # The scene's grid: panel width x (height - 40), its items from 25 points in: one icon a row.
        icon_w, icon_h = size("ui/guitar/guitar_shape/icon/1.png")
        self.assertGreaterEqual(w - 25, icon_w)
        self.assertGreaterEqual(h - 40, 6 * icon_h + 5 * 10, "a category fits without scrolling")
        holder = self.layout["root"]["children"][0]
        self.assertEqual(holder.get("edges"), {"horizontal": "right"})
        mover = holder["children"][0]
        tabs = {c["name"]: c for c in mover["children"] if c["kind"] == "CheckBox"}
        self.assertEqual(sorted(tabs), sorted(KEYS))
        timeline = self.layout["timeline"]
        ends = {a["name"]: a["end"] for a in timeline["animations"]}
        track = next(t for t in timeline["tracks"] if t["node"] == mover["name"] and t["property"] == "position")
        x_at = {f["frame"]: f["value"][0] for f in track["frames"]}
        standby = x_at[ends["guitar_popup_standby_out"]]
        out = x_at[ends["guitar_popup_out"]]
        left = SCREEN[0] - holder["size"][0]
        tab_w, _ = size(tabs["guitar_shape"]["background"])
        for tab in tabs.values():
            self.assertLessEqual(left + standby + tab["position"][0] + tab_w / 2, SCREEN[0], "a tab to tap the panel back")
            self.assertGreaterEqual(left + out + tab["position"][0] - tab_w / 2, SCREEN[0], "the preview shows no tab")
        self.assertGreaterEqual(left + standby + panel["position"][0], SCREEN[0] - 10, "only the panel's rim peeks")
        self.assertEqual(x_at[ends["guitar_popup_in"]], 0)
        self.assertEqual(x_at[ends["guitar_popup_standby_in"]], 0)


if __name__ == "__main__":
    unittest.main()
