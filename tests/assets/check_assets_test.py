"""The file and table check fails on a broken fixture tree, one fault at a time, and passes on the
sound one."""
import json
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import check_assets  # noqa: E402

CATALOGUE = "Configs/items.csv"
LEVELS = "Configs/levels.csv"
GOOD_CATALOGUE = b'id,sort,type,coin,res\r\nhat_1,hat,0,,"{0.5,0.5}"\r\nhat_2,hat,2,-20,\r\n'
GOOD_LEVELS = b"level,need\r\n1,0\r\n2,100\r\n"
# Numbered ids end in their place within the category; the tool row keeps its name.
NUMBERED = "Configs/numbered.csv"
GOOD_NUMBERED = b"id,sort\r\n10101,eye\r\n10102,eye\r\n10201,hair\r\ntool_pen,tool_pen\r\n"
REWARDS = "Configs/rewards.csv"
GOOD_REWARDS = b"name,target\r\nvideo2,2\r\nvideo3,3\r\n"


def card(name, parts=("btn_get", "btn_watch", "grade")):
    return {"kind": "Node", "name": name, "children": [{"kind": "Node", "name": p} for p in parts]}


def store_layout(cards):
    return json.dumps({"format": "bandstyle-layout", "root": {"kind": "Node", "name": "root", "children": [
        {"kind": "Node", "name": "bg_1", "children": cards}]}}).encode()


GOOD_STORE = store_layout([card("video2"), card("video3")])
# To-do tasks name scenes the router registers and have a row each in the panel's layout.
TODO = "Configs/todo.csv"
GOOD_TODO = b"taskName\r\nHatScene\r\nShoeScene\r\n"
ROUTER = (b'void SceneEnter::registerAll() {\n'
          b'    registerScene(HAT, "HatScene", &HatScene::createScene);\n'
          b'    registerScene(SHOE, "ShoeScene", &ShoeScene::createScene);\n}\n')
BACKLOG = json.dumps({"format": "bandstyle-layout", "root": {"kind": "Node", "name": "root", "children": [
    {"kind": "Node", "name": "backlog_1"}, {"kind": "Node", "name": "backlog_2"}]}}).encode()
PHRASES = "Configs/phrases.csv"
GOOD_PHRASES = b"musicFile\r\nintro.mp3\r\n"
RIVALS = "Configs/rivals.csv"
GOOD_RIVALS = b"band,fans\r\nA,30\r\nB,20\r\nC,10\r\n"
TOOLS = "ui/tools/Tools.csv"
# Paths as the game finds them: "pen.png" under ui/, "tap.mp3" under res/, a braced list, "none";
# a make-up logic's targetPath is a folder under makeup/, another logic's a file.
GOOD_TOOLS = (b'tag,defaultImg,useImg,soundClick,logic,targetPath\r\n'
              b'pen,pen.png,"{pen.png,pen_use.png}",tap.mp3,Logic_10,lips\r\n'
              b'comb,ui/pen.png,none,,Logic_1,pen.png\r\n')
MANIFEST = {
    "persisted_keys": ["data_key_vgc"],
    "persisted_key_prefixes": ["PREFIX_"],
    "tables": {
        CATALOGUE: {"header": ["id", "sort", "type", "coin", "res"], "catalogue_id": "id", "integers": ["type", "coin"]},
        LEVELS: {"header": ["level", "need"], "integers": ["level", "need"], "ascending": ["need"], "max_rows": 3},
        TOOLS: {"header": ["tag", "defaultImg", "useImg", "soundClick", "logic", "targetPath"],
                "path_columns": ["defaultImg", "useImg", "soundClick", "targetPath"]},
        NUMBERED: {"header": ["id", "sort"], "catalogue_id": "id", "id_position": {"category": "sort"},
                   "icon_counts": {"category": "sort", "folders": {"eye": "ui/eye/icon"}}},
        TODO: {"header": ["taskName"], "scenes": {"column": "taskName", "registered_in": "SceneEnter.cpp",
                                                   "layout": "res/backlog.csb", "row_node": "backlog_{n}"}},
        PHRASES: {"header": ["musicFile"], "path_columns": ["musicFile"], "path_prefixes": {"musicFile": "sounds/phrases/"}},
        RIVALS: {"header": ["band", "fans"], "integers": ["fans"], "descending": ["fans"], "min_rows": 3},
        REWARDS: {"header": ["name", "target"], "integers": ["target"],
                  "cards": {"layout": "res/store.csb", "under": "bg_1", "column": "name",
                            "direct_children": ["btn_get", "btn_watch"], "nodes": ["grade"]}},
    },
    # Built at run time: an icon per item, a picture per level, a part under either of two names.
    "composed_paths": [
        {"what": "icons", "pattern": "ui/{c}/icon/{n}.png", "c": ["shoe"], "n": [1, 2]},
        {"what": "levels", "pattern": "ui/level_{n}.png", "n": {"rows": LEVELS}},
        {"what": "parts", "pattern": ["ui/{c}/{n}_1.png", "ui/{c}/{n}.png"], "c": ["hat"], "n": [1, 2]},
    ],
}
CODE = (b'auto* s = Sprite::create("ui/bg/logo.png");\n'
        b'store->setBoolForKey("firstRun", true);\n'
        b'render("runtime.png");\n'
        b'play("sounds/the stars flash.mp3");\n'
        b'// paints "makeup/<folder>/<index>.png", built at run time\n')


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


# (what is broken, files to write over the sound fixture (None removes), expected problem)
CASES = [
    ("a path the code names is missing", {"tree/ui/bg/logo.png": None}, '"ui/bg/logo.png" is not in the asset tree'),
    ("LF line ends", {f"tree/{CATALOGUE}": GOOD_CATALOGUE.replace(b"\r\n", b"\n")}, "line ends are not all CR LF"),
    ("a lone CR", {f"tree/{LEVELS}": b"level,need\r\n1,0\r2,100\r\n"}, "line ends are not all CR LF"),
    ("a byte-order mark", {f"tree/{CATALOGUE}": b"\xef\xbb\xbf" + GOOD_CATALOGUE}, "byte-order mark"),
    ("a renamed header cell", {f"tree/{CATALOGUE}": GOOD_CATALOGUE.replace(b"coin", b"coins")}, "the code reads"),
    ("a header with a blank", {f"tree/{CATALOGUE}": GOOD_CATALOGUE.replace(b",type", b", type")}, "the code reads"),
    ("a duplicate id", {f"tree/{CATALOGUE}": GOOD_CATALOGUE + b"hat_1,hat,0,\r\n"}, "id 'hat_1' is not unique"),
    ("an empty id", {f"tree/{CATALOGUE}": GOOD_CATALOGUE + b",hat,0,\r\n"}, "row 3 has an empty id"),
    ("an id that is a listed key", {f"tree/{CATALOGUE}": GOOD_CATALOGUE + b"data_key_vgc,hat,0,\r\n"},
     "id 'data_key_vgc' is another persisted key"),
    ("an id that is a key the code stores", {f"tree/{CATALOGUE}": GOOD_CATALOGUE + b"firstRun,hat,0,\r\n"},
     "id 'firstRun' is another persisted key"),
    ("an id under a key prefix", {f"tree/{CATALOGUE}": GOOD_CATALOGUE + b"PREFIX_1,hat,0,\r\n"},
     "id 'PREFIX_1' is another persisted key"),
    ("an unquoted comma", {f"tree/{CATALOGUE}": GOOD_CATALOGUE + b"hat_3,hat,0,,{0.5,0.5}\r\n"},
     "row 3 has 6 cells for 5 columns"),
    ("a price that is no integer", {f"tree/{CATALOGUE}": GOOD_CATALOGUE + b"hat_3,hat,2,-2O\r\n"},
     "row 3: coin '-2O' is not an integer"),
    ("a price beyond 32 bits", {f"tree/{CATALOGUE}": GOOD_CATALOGUE + b"hat_3,hat,2,-2147483649\r\n"},
     "row 3: coin '-2147483649' is not an integer"),
    ("thresholds out of order", {f"tree/{LEVELS}": b"level,need\r\n1,0\r\n2,100\r\n3,50\r\n"},
     "column need does not ascend"),
    ("a table the manifest does not list", {"tree/Configs/new.csv": b"a,b\r\n"}, "Configs/new.csv: not in the manifest"),
    ("a path cell naming no file", {f"tree/{TOOLS}": GOOD_TOOLS + b"wand,wand.png,,\r\n"},
     "row 3: defaultImg 'wand.png' is not in the asset tree"),
    ("a braced list with a missing piece", {f"tree/{TOOLS}": GOOD_TOOLS + b'wand,pen.png,"{pen.png,gone.png}",\r\n'},
     "row 3: useImg 'gone.png' is not in the asset tree"),
    ("a sound found nowhere", {"tree/res/tap.mp3": None}, "row 1: soundClick 'tap.mp3' is not in the asset tree"),
    ("a make-up folder without its first picture", {"tree/ui/makeup/lips/1.png": None},
     "row 1: targetPath 'makeup/lips/1.png' is not in the asset tree"),
    ("a numbered id out of its place", {f"tree/{NUMBERED}": GOOD_NUMBERED.replace(b"10102", b"10103")},
     "row 2: id '10103' ends in 03 but is item 2 of 'eye'"),
    ("a row without its card", {f"tree/{REWARDS}": GOOD_REWARDS + b"video5,5\r\n"},
     "row 3: 'video5' has no card under 'bg_1'"),
    ("a card whose button is not its own",
     {"tree/res/store.csb": store_layout([card("video2"), {"kind": "Node", "name": "video3", "children": [
         {"kind": "Node", "name": "box", "children": [{"kind": "Node", "name": "btn_get"}]},
         {"kind": "Node", "name": "btn_watch"}, {"kind": "Node", "name": "grade"}]}])},
     "row 2: the card 'video3' has no 'btn_get' of its own"),
    ("a card without a part", {"tree/res/store.csb": store_layout([card("video2"), card("video3", ("btn_get", "btn_watch"))])},
     "row 2: the card 'video3' has no 'grade'"),
    ("a game make-up logic's folder without its first picture",
     {f"tree/{TOOLS}": GOOD_TOOLS + b"gloss,pen.png,none,,MyLogic_4_s,gloss\r\n"},
     "row 3: targetPath 'makeup/gloss/1.png' is not in the asset tree"),
    ("an eyelash folder without its first style's first picture",
     {f"tree/{TOOLS}": GOOD_TOOLS + b"lash,pen.png,none,,Logic_10_Type,lips\r\n"},
     "row 3: targetPath 'makeup/lips/1/1.png' is not in the asset tree"),
    ("a listed table that is missing", {f"tree/{LEVELS}": None}, "listed in the manifest but not in the asset tree"),
    ("a file with a blank in its name is missing", {"tree/sounds/the stars flash.mp3": None},
     '"sounds/the stars flash.mp3" is not in the asset tree'),
    ("a family member is missing", {"tree/ui/shoe/icon/2.png": None}, 'icons: "ui/shoe/icon/2.png" is not in the asset tree'),
    ("a family that follows a table's rows", {"tree/ui/level_2.png": None}, 'levels: "ui/level_2.png" is not'),
    ("a part under neither name", {"tree/ui/hat/2.png": None}, 'parts: "ui/hat/2_1.png or ui/hat/2.png" is not'),
    ("a task that is no scene", {f"tree/{TODO}": GOOD_TODO.replace(b"Shoe", b"Sock")},
     "row 2: 'SockScene' is no scene the router registers"),
    ("a task without its row", {f"tree/{TODO}": GOOD_TODO + b"HatScene\r\n"},
     "row 3: res/backlog.csb has no row 'backlog_3' for 'HatScene'"),
    ("more levels than the code shows", {f"tree/{LEVELS}": GOOD_LEVELS + b"3,200\r\n4,300\r\n",
                                          "tree/ui/level_4.png": b"\x89PNG"},
     "has 4 rows; the code shows at most 3"),
    ("too few rivals", {f"tree/{RIVALS}": b"band,fans\r\nA,30\r\nB,20\r\n"}, "has 2 rows; the code needs at least 3"),
    ("rivals out of order", {f"tree/{RIVALS}": GOOD_RIVALS.replace(b"B,20", b"B,40")}, "column fans does not descend"),
    ("a phrase the table names is missing", {"tree/sounds/phrases/intro.mp3": None},
     "row 1: musicFile 'sounds/phrases/intro.mp3' is not in the asset tree"),
    ("an item without its icon", {f"tree/{NUMBERED}": GOOD_NUMBERED + b"10103,eye\r\n"},
     "category 'eye' has 3 items but 2 icons in ui/eye/icon"),
]


class CheckAssetsTest(unittest.TestCase):
    def fixture(self, changes):
        root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, root)
        files = {
            "tree/ui/bg/logo.png": b"\x89PNG",
            f"tree/{CATALOGUE}": GOOD_CATALOGUE,
            f"tree/{LEVELS}": GOOD_LEVELS,
            f"tree/{TOOLS}": GOOD_TOOLS,
            f"tree/{NUMBERED}": GOOD_NUMBERED,
            f"tree/{REWARDS}": GOOD_REWARDS,
            "tree/res/store.csb": GOOD_STORE,
            "tree/ui/pen.png": b"\x89PNG",
            "tree/ui/pen_use.png": b"\x89PNG",
            "tree/res/tap.mp3": b"ID3",
            "tree/ui/makeup/lips/1.png": b"\x89PNG",
            "tree/sounds/the stars flash.mp3": b"ID3",
            "tree/ui/hat/icon/1.png": b"\x89PNG",
            "tree/ui/hat/icon/2.png": b"\x89PNG",
            "tree/ui/hat/1_1.png": b"\x89PNG",
            "tree/ui/shoe/icon/1.png": b"\x89PNG",
            "tree/ui/eye/icon/1.png": b"\x89PNG",
            "tree/ui/eye/icon/2.png": b"\x89PNG",
            "tree/ui/shoe/icon/2.png": b"\x89PNG",
            "tree/ui/hat/2.png": b"\x89PNG",
            "tree/ui/level_1.png": b"\x89PNG",
            "tree/ui/level_2.png": b"\x89PNG",
            "tree/ui/level_3.png": b"\x89PNG",  # a spare, for the cases that add a level
            f"tree/{TODO}": GOOD_TODO,
            f"tree/{RIVALS}": GOOD_RIVALS,
            f"tree/{PHRASES}": GOOD_PHRASES,
            "tree/sounds/phrases/intro.mp3": b"ID3",
            "tree/res/backlog.csb": BACKLOG,
            "Classes/SceneEnter.cpp": ROUTER,
            "Classes/Logo.cpp": CODE,
            "ignore.txt": b"# written at run time\nruntime.png\n",
            "manifest.json": json.dumps(MANIFEST).encode(),
        }
        files.update(changes)
        for rel, data in files.items():
            if data is not None:
                write(os.path.join(root, rel), data)
        return check_assets.check(*(os.path.join(root, p) for p in ("tree", "Classes", "ignore.txt", "manifest.json")))

    def test_sound_fixture_passes(self):
        self.assertEqual(self.fixture({}), [])

    def test_each_fault_is_reported(self):
        for what, changes, expected in CASES:
            with self.subTest(what):
                problems = self.fixture(changes)
                self.assertTrue(any(expected in p for p in problems), f"{expected!r} not in {problems}")
                self.assertEqual(len(problems), 1, problems)


if __name__ == "__main__":
    unittest.main()
