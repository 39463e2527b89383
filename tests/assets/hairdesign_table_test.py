"""The hair salon's tool table, model and option pictures are shaped as the salon scene relies on:
run against the built tree (BS_ASSET_TREE) and the game's sources (BS_CLASSES_DIR)."""
import csv
import glob
import json
import math
import os
import re
import struct
import unittest

from makeup_table_test import pixels

TREE = os.environ.get("BS_ASSET_TREE", "")
CLASSES = os.environ.get("BS_CLASSES_DIR", "")
TAGS = ["neckerchief", "shampoo", "shampooHand", "shower", "drier", "comb1", "scissors1", "comb2", "scissors2",
        "comb3", "haircolorbrush", "hairlightsbrush"]
LOGICS = {"shampooHand": "Logic_3", "shower": "Logic_VerticallyErase", "comb1": "Logic_CalcDistance",
          "comb2": "Logic_CalcDistance", "comb3": "Logic_CalcDistance", "scissors1": "Logic_Eraser",
          "scissors2": "Logic_Eraser", "haircolorbrush": "Logic_SmearBones", "hairlightsbrush": "Logic_SmearBones"}
# Where the scene puts the model, in design points.
MODEL_AT = (320, 350)


def size(rel):
    with open(os.path.join(TREE, rel), "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


def point(cell):
    x, y = cell.strip("{}").split(",")
    return float(x), float(y)


def braced(cell):
    return cell[1:-1].split(",") if cell.startswith("{") else [cell]


def registered_names():
    """Every effect and logic name the game enrols (the tool runtime finds them by these)."""
    names = set()
    for path in glob.glob(os.path.join(CLASSES, "Component", "**", "*.cpp"), recursive=True):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        names.update(re.findall(r'enrol<\w+>\([^,]+,\s*"(\w+)"\)', text))
        names.update(re.findall(r'ClassBootLoader<\w+>\("(\w+)"\)', text))
    return names


class HairTable(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(os.path.join(TREE, "Configs/HairDesign.csv"), newline="", encoding="utf-8") as f:
            cls.rows = list(csv.DictReader(f))
        cls.tools = {r["tag"]: r for r in cls.rows}
        with open(os.path.join(TREE, "RigResources/hairdesign/hairdesign.ExportJson"), encoding="utf-8") as f:
            armature = json.load(f)["armatures"][0]
        cls.bones = {b["name"]: b for b in armature["bones"]}

    def test_twelve_tools_in_the_steps_order_with_their_logics(self):
        self.assertEqual([r["tag"] for r in self.rows], TAGS)
        for tag, logic in LOGICS.items():
            self.assertEqual(self.tools[tag]["logic"], logic, tag)
        for tag in ("comb1", "comb2", "comb3"):
            self.assertEqual(self.tools[tag]["boneName"], "hair_state_2_1", tag)

    def test_effect_and_logic_names_are_registered(self):
        names = registered_names()
        self.assertGreater(len(names), 70)
        for r in self.rows:
            for column in ("defaultEffect", "usingEffect", "afterEffect", "clickEffect", "logic"):
                self.assertIn(r[column], names, f'{r["tag"]} {column}')
            self.assertIn(r["beforeEffect"], names | {"none"}, r["tag"])

    def test_bones_the_table_names_are_in_the_model(self):
        for r in self.rows:
            if r["boneName"]:
                for name in braced(r["boneName"]):
                    self.assertIn(name, self.bones, r["tag"])
        # Coverage is measured on the tool's own bone: the steps judged by it need one plain name.
        for tag in ("shampooHand", "scissors1", "scissors2", "neckerchief"):
            self.assertFalse(self.tools[tag]["boneName"].startswith("{"), tag)
        for tag in ("haircolorbrush", "hairlightsbrush"):
            self.assertTrue(self.tools[tag]["boneName"].startswith("{"), tag)
        colour = self.tools["haircolorbrush"]
        self.assertEqual(len(braced(colour["boneName"])), len(braced(colour["targetPath"])))

    def test_scissors_cut_the_picture_their_bone_shows(self):
        for tag, bone in (("scissors1", "hair_state_4"), ("scissors2", "hair_state_6")):
            r = self.tools[tag]
            self.assertEqual(r["boneName"], bone)
            self.assertEqual(r["targetPath"], self.bones[bone]["displays"][0]["image"], tag)
            self.assertTrue(r["brushPath"], tag)

    def test_points_read_from_the_bottom_land_on_the_tool(self):
        # The tool runtime counts y from the bottom: the working end must be drawn there.
        for r in self.rows:
            with self.subTest(tool=r["tag"]):
                w, h = size(r["useImg"])
                x, y = point(r["responsePoint"])
                self.assertTrue(0 <= x <= 1 and 0 <= y <= 1)
                self.assertEqual(r["responsePoint"], r["actionPoint"])
                px, py = min(int(x * w), w - 1), min(int((1 - y) * h), h - 1)
                self.assertGreater(pixels(r["useImg"])[py * w + px][3], 0, f"({px}, {py}) of {r['useImg']} is clear")

    def test_the_neckerchief_at_rest_is_not_on_the_neck(self):
        bone = self.bones["neckerchief"]
        centre = (MODEL_AT[0] + bone["x"], MODEL_AT[1] + bone["y"])
        rest = point(self.tools["neckerchief"]["toolTartetPosition"])
        self.assertGreaterEqual(math.dist(centre, rest), 200)


class HairPictures(unittest.TestCase):
    def test_cross_faded_states_share_one_size(self):
        sizes = {size(f"HairDesign/hair_state_{k}.png") for k in ("1", "2_1", "3", "5", "7", "8")}
        self.assertEqual(len(sizes), 1, sizes)
        self.assertEqual({size(f"HairDesign/water/{n}.png") for n in range(1, 7)}, {size("HairDesign/water/1.png")})
        self.assertEqual({size(f"ui/hair/scissors_d/{n}.png") for n in range(1, 11)}, {size("ui/hair/scissors_d/1.png")})

    def test_every_grid_option_has_its_brush_and_targets(self):
        # The grid counts the files of the icon folder, so it holds the numbered icons alone.
        for category, targets in (("haircolor", ["HairDesign/haircolor/{n}.png", "HairDesign/hair_state_c/{n}.png"]),
                                  ("highlights", ["HairDesign/highlights/{n}.png"])):
            folder = os.path.join(TREE, "ui/hair_icon", category)
            files = sorted(os.listdir(folder))
            count = len(files)
            self.assertGreaterEqual(count, 4, category)
            self.assertEqual(files, sorted(f"{n}.png" for n in range(1, count + 1)), category)
            for n in range(1, count + 1):
                for rel in [f"ui/hair/{category}/{category}_brush_s/{n}.png"] + [t.format(n=n) for t in targets]:
                    self.assertTrue(os.path.exists(os.path.join(TREE, rel)), rel)
            self.assertFalse(os.path.exists(os.path.join(TREE, f"ui/hair/{category}/{category}_brush_s/{count + 1}.png")))

    def test_option_pictures_match_the_canvases_they_paint(self):
        with open(os.path.join(TREE, "RigResources/hairdesign/hairdesign.ExportJson"), encoding="utf-8") as f:
            bones = {b["name"]: b for b in json.load(f)["armatures"][0]["bones"]}
        shown = {name: size(b["displays"][0]["image"]) for name, b in bones.items()}
        self.assertEqual(size("HairDesign/haircolor/1.png"), shown["haircolor_1"])
        self.assertEqual(size("HairDesign/hair_state_c/1.png"), shown["hair_state_c_1"])
        self.assertEqual(size("HairDesign/highlights/1.png"), shown["highlights_1"])
        self.assertEqual(shown["hair_state_c_1"], shown["hair_state_8"])


if __name__ == "__main__":
    unittest.main()
