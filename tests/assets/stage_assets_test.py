"""The stage studio's data agree with each other as the studio and the concert rely on: run
against the built tree (BS_ASSET_TREE). Item n of a category is drawn on the stage armature's
bones "<category>_1", "_2", ... (the walk stops at the first missing bone), each taking
"<n>_<k>.png" or, for part 1, "<n>.png"; the grid shows one icon per catalogue item; the concert
lays the chosen floor and wall under the armature at their bones, so those bones (and the
instruments, which the concert's band holds) show nothing of their own and no movement moves
them; each category's burst lands on its item."""
import csv
import json
import os
import re
import struct
import unittest

TREE = os.environ.get("BS_ASSET_TREE", "")
EXPORT = "RigResources/liverig/live.ExportJson"
ROOT = "ui/stage"
CATEGORIES = ["bass", "drum", "floor", "microphone", "piano", "wallpaper"]
# The studio's burst point per category, relative to the armature's origin.
BURSTS = {"bass": (-200, 100), "drum": (0, 200), "floor": (0, -200), "microphone": (-20, -50), "piano": (250, 100),
          "wallpaper": (0, 350)}
PART = re.compile(r"^(\d+)(?:_(\d+))?\.png$")


def png_size(rel):
    with open(os.path.join(TREE, rel), "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", rel
    return struct.unpack(">II", head[16:24])


def walk(node, x=0, y=0):
    px, py = node.get("position", [0, 0])
    yield node, x + px, y + py
    for child in node.get("children", []):
        yield from walk(child, x + px, y + py)


class StageAssets(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(os.path.join(TREE, EXPORT), encoding="utf-8") as f:
            export = json.load(f)
        (cls.armature,) = export["armatures"]
        cls.bones = {b["name"]: b for b in cls.armature["bones"]}
        with open(os.path.join(TREE, "Configs/Kelvra_006_IRC.csv"), newline="", encoding="utf-8") as f:
            cls.catalogue = [r for r in csv.DictReader(f) if r["mode"] == "stage"]

    def items(self, cat):
        return sorted(int(r["id"]) % 100 for r in self.catalogue if r["sort"] == cat)

    def parts(self, cat):
        k = 0
        while f"{cat}_{k + 1}" in self.bones:
            k += 1
        return k

    def test_each_category_has_one_icon_and_one_picture_per_part_for_every_item(self):
        for cat in CATEGORIES:
            with self.subTest(cat=cat):
                items = self.items(cat)
                self.assertEqual(items, list(range(1, len(items) + 1)))
                self.assertEqual(sorted(os.listdir(os.path.join(TREE, ROOT, cat, "icon"))), sorted(f"{n}.png" for n in items))
                parts = self.parts(cat)
                self.assertGreaterEqual(parts, 1)
                for n in items:
                    for k in range(1, parts + 1):
                        names = [f"{n}_{k}.png"] + ([f"{n}.png"] if k == 1 else [])
                        self.assertTrue(any(os.path.exists(os.path.join(TREE, ROOT, cat, p)) for p in names), (n, k))
                for name in os.listdir(os.path.join(TREE, ROOT, cat)):
                    m = PART.match(name)
                    if m:  # no picture for a part the armature lacks
                        self.assertLessEqual(int(m.group(2) or 1), parts, name)

    def test_item_bones_are_empty_still_top_bones(self):
        moved = set()
        for movement in self.armature["movements"]:
            moved.update(movement.get("bones", {}))
        for cat in CATEGORIES:
            for k in range(1, self.parts(cat) + 1):
                bone = self.bones[f"{cat}_{k}"]
                with self.subTest(bone=bone["name"]):
                    self.assertNotIn("parent", bone)
                    self.assertEqual(bone.get("display", 0), 0)
                    self.assertEqual([d.get("image") for d in bone["displays"]], [None])
                    self.assertNotIn(bone["name"], moved)

    def test_the_wall_stands_on_the_boards_and_each_burst_lands_on_its_item(self):
        def box(cat):
            bone = self.bones[f"{cat}_1"]
            w, h = png_size(f"{ROOT}/{cat}/1.png")
            return bone["x"] - w / 2, bone["y"] - h / 2, bone["x"] + w / 2, bone["y"] + h / 2

        self.assertEqual(box("wallpaper")[1], box("floor")[3])
        for cat, (x, y) in BURSTS.items():
            x0, y0, x1, y1 = box(cat)
            self.assertTrue(x0 <= x <= x1 and y0 <= y <= y1, cat)
        for cat in CATEGORIES:  # every item of a category has the same size: the bone's
            sizes = {png_size(f"{ROOT}/{cat}/{n}.png") for n in self.items(cat)}
            self.assertEqual(len(sizes), 1, cat)

    def test_movements_bj_first_then_four_looping_light_moods(self):
        movements = self.armature["movements"]
        self.assertEqual([m["name"] for m in movements], ["bj", "1", "2", "3", "4"])
        for m in movements:
            self.assertTrue(m.get("loop", True), m["name"])
            for bone, keys in m["bones"].items():
                for key in keys:
                    self.assertLess(key.get("display", 0), len(self.bones[bone]["displays"]), (m["name"], bone))

    def test_panel_holds_a_strip_of_icons_left_of_the_category_picture(self):
        with open(os.path.join(TREE, "res/stage.csb"), encoding="utf-8") as f:
            nodes = {n.get("name"): (n, x, y) for n, x, y in walk(json.load(f)["root"])}
        table, _, _ = nodes["stage_table"]
        icon, ix, _ = nodes["icon"]
        self.assertEqual(icon["texture"], f"{ROOT}/stage_btn/bass.png")
        icon_w, _ = png_size(icon["texture"])
        strip_w = ix - icon_w / 2 - 20 - 17  # from x 20 to 17 left of the picture's left edge
        cell_w, cell_h = png_size(f"{ROOT}/bass/icon/1.png")
        self.assertGreaterEqual(strip_w, 3 * (cell_w + 10))
        self.assertGreaterEqual(table["size"][1] - 20, cell_h)
        self.assertIn("label_Panel", nodes)
        for cat in CATEGORIES:
            self.assertTrue(os.path.exists(os.path.join(TREE, ROOT, "stage_btn", f"{cat}.png")), cat)


if __name__ == "__main__":
    unittest.main()
