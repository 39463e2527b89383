#!/usr/bin/env python3
"""Checks that the built asset tree and the game's code agree (the file and table part; images,
sounds, fonts, layouts, armatures, skeletons and particles are checked by the C++ programs in
tests/assets/ with the game's readers).

- every asset path named by a string literal in Classes/ exists in the tree (looked up at the root,
  then in the search paths the game adds), unless tools/asset-paths-ignore.txt lists it;
- every CSV is listed in the manifest, has CR LF line ends and no byte-order mark, its header is
  exactly the manifest's, no row has more cells than the header (an unquoted comma), integer
  columns hold 32-bit integers, ascending columns ascend;
- catalogue ids are unique, not empty, and equal to no other persisted key (the manifest's keys,
  its key prefixes, and the literal keys the code passes to the user-default store). Unique and
  not empty is a rule for the tables we ship: the game itself keeps rows that share an id (they
  share one owned flag) or have none; only an id that is another saved key is refused there.
- a table's path columns (the manifest's "path_columns"): every non-empty cell names files that
  resolve as the game resolves them (root, "ui/", "res/"); a braced list {a,b} names each of its
  pieces, and "none" (no file) is skipped. The make-up logics (Logic_10, Logic_12, MyLogic_4 and its
  _s and _s_alpha kin) read their row's targetPath as a folder of numbered pictures
  ("makeup/<cell>/<n>.png"): there the check looks for the folder's first picture,
  makeup/<cell>/1.png; Logic_10_Type's folder has one per style (makeup/<cell>/1/1.png).
- "id_position" {"category": COLUMN}: an id made of digits ends in the row's place within its
  category (rows of the same category cell, counted from 1 in table order), so that id mod 100
  names its picture "<sort>/icon/<n>.png".
- "cards" {"layout", "under", "column", "direct_children", "nodes"}: each row's cell names a node
  below the layout's node "under", holding the "direct_children" as its own children and the
  "nodes" anywhere below it (the free store finds a row's card and its parts so).
- "path_prefixes" {COLUMN: PREFIX}: the code puts the prefix before that path column's cells (a
  folder of phrases named by file).
- "descending": the column's integers fall from row to row; "min_rows" / "max_rows": the number
  of data rows the code relies on (the tower has six storeys, the ranking nine rivals).
- "scenes" {"column", "registered_in", "layout", "row_node"}: each row's cell is a scene name the
  router registers (registerScene(TYPE, "Name", ...) in that source file), and the layout has a
  node "row_node" (a {n} in it is the row's number) for each row.
- "icon_counts" {"category", "folders"}: for each category the table has rows of, as many items
  as numbered icons 1.png, 2.png, ... in its folder (a category without a folder is no grid's).
- the manifest's "composed_paths": paths the code builds at run time. Each entry has a "pattern"
  (or a list of them, any one of which will do) with {name} fields, and for each field a list of
  texts, an inclusive integer range [first, last], or {"rows": TABLE} (1 to the table's number of
  data rows). Every combination must resolve. Decoding is the C++ check's: it reads every image
  and sound of the tree with the game's readers, these included.
Exit status 1 with one line per problem.
"""
import argparse
import csv
import itertools
import json
import os
import re
import sys

ASSET_EXT = r"(?:png|jpg|jpeg|csb|csv|mp3|ExportJson|json|atlas|plist|ttf|TTF|ttc|gif|fnt)"
# A "%" (a format) or "<...>" (a placeholder in a comment) makes a literal no file name.
LITERAL = re.compile(r'"([^"\\%<>\n]+\.' + ASSET_EXT + r')"')
STORE_KEY = re.compile(r'\w+ForKey\(\s*"([^"\\\n]+)"')
SEARCH_PATHS = ["", "ui/", "res/"]
INTEGER = re.compile(r"^-?[0-9]+$")


def source_files(classes_dir):
    for dirpath, _, files in os.walk(classes_dir):
        for name in sorted(files):
            if name.endswith((".cpp", ".h")):
                yield os.path.join(dirpath, name)


def code_literals(classes_dir):
    found = {}
    for path in source_files(classes_dir):
        with open(path, encoding="utf-8", errors="replace") as f:
            for n, line in enumerate(f, 1):
                for m in LITERAL.finditer(line):
                    lit = m.group(1)
                    # Names that are only a suffix or a built-up fragment are not paths.
                    if lit.startswith((".", "_")):
                        continue
                    found.setdefault(lit, f"{os.path.relpath(path, classes_dir)}:{n}")
    return found


def code_store_keys(classes_dir):
    keys = set()
    for path in source_files(classes_dir):
        with open(path, encoding="utf-8", errors="replace") as f:
            keys.update(STORE_KEY.findall(f.read()))
    return keys


def resolves(tree, rel):
    return any(os.path.isfile(os.path.join(tree, sp, rel)) for sp in SEARCH_PATHS)


def csv_rows(data):
    """Rows as the game's reader sees them once the line ends are right: cells split at commas
    outside double quotes. A lone LF also ends a row here, so that a file with wrong line ends
    reports that once instead of a flood of cell problems."""
    text = data.decode("utf-8", "replace")
    lines = text.replace("\r\n", "\n").replace("\r", "\n").split("\n")
    while lines and lines[-1] == "":
        lines.pop()
    return [next(csv.reader([line])) if line else [] for line in lines]


# Logics whose targetPath names a folder of numbered make-up pictures, not a file.
FOLDER_LOGICS = ("Logic_10", "Logic_12", "MyLogic_4", "MyLogic_4_s", "MyLogic_4_s_alpha")
# The eyelash logic's folder has a numbered folder per style: makeup/<cell>/<type>/<n>.png.
TYPED_FOLDER_LOGICS = ("Logic_10_Type",)


def cell_paths(cell):
    """The files a path cell names: the pieces of a braced list, else the cell itself."""
    cell = cell.strip()
    if cell.startswith("{") and cell.endswith("}"):
        return [p.strip() for p in cell[1:-1].split(",") if p.strip()]
    return [cell] if cell else []


def table_problems(data, wanted, other_keys, key_prefixes, tree=None, classes=None):
    out = []
    if data.startswith(b"\xef\xbb\xbf"):
        out.append("starts with a byte-order mark")
        data = data[3:]
    if re.search(rb"(?<!\r)\n", data) or re.search(rb"\r(?!\n)", data):
        out.append("line ends are not all CR LF")
    rows = csv_rows(data)
    header = rows[0] if rows else []
    if header != wanted["header"]:
        out.append(f"header is {','.join(header)!r}, the code reads {','.join(wanted['header'])!r}")
        return out
    col = {name: i for i, name in enumerate(header)}
    for r, row in enumerate(rows[1:], 1):
        if len(row) > len(header):
            out.append(f"row {r} has {len(row)} cells for {len(header)} columns (quote a cell holding a comma)")
        for name in wanted.get("integers", []):
            cell = row[col[name]] if col[name] < len(row) else ""
            if cell and not (INTEGER.match(cell) and -2**31 <= int(cell) < 2**31):
                out.append(f"row {r}: {name} '{cell}' is not an integer")
    for name in wanted.get("path_columns", []) if tree is not None else []:
        if name not in col:
            out.append(f"path column {name} is not in the header")
            continue
        for r, row in enumerate(rows[1:], 1):
            cell = row[col[name]] if col[name] < len(row) else ""
            logic = row[col["logic"]] if "logic" in col and col["logic"] < len(row) else ""
            if name == "targetPath" and logic in FOLDER_LOGICS and cell:
                cell = f"makeup/{cell}/1.png"
            elif name == "targetPath" and logic in TYPED_FOLDER_LOGICS and cell:
                cell = f"makeup/{cell}/1/1.png"
            prefix = wanted.get("path_prefixes", {}).get(name, "")
            for path in cell_paths(cell):
                path = prefix + path if path != "none" else path
                if path != "none" and not resolves(tree, path):
                    out.append(f"row {r}: {name} '{path}' is not in the asset tree")
    for name in wanted.get("ascending", []):
        values = [int(row[col[name]]) for row in rows[1:]
                  if col[name] < len(row) and INTEGER.match(row[col[name]])]
        if any(b <= a for a, b in zip(values, values[1:])):
            out.append(f"column {name} does not ascend: {values}")
    id_col = wanted.get("catalogue_id")
    if id_col:
        seen = set()
        for r, row in enumerate(rows[1:], 1):
            i = row[col[id_col]].strip() if col[id_col] < len(row) else ""
            if not i:
                out.append(f"row {r} has an empty id")
            elif i in seen:
                out.append(f"id '{i}' is not unique")
            elif i in other_keys or i.startswith(tuple(key_prefixes)):
                out.append(f"id '{i}' is another persisted key")
            seen.add(i)
    placed = wanted.get("id_position")
    if placed and id_col:
        cat = col.get(placed["category"])
        places = {}
        for r, row in enumerate(rows[1:], 1):
            sort = row[cat] if cat is not None and cat < len(row) else ""
            places[sort] = places.get(sort, 0) + 1
            i = row[col[id_col]].strip() if col[id_col] < len(row) else ""
            if i.isdigit() and int(i) % 100 != places[sort]:
                out.append(f"row {r}: id '{i}' ends in {int(i) % 100:02d} but is item {places[sort]} of '{sort}'")
    cards = wanted.get("cards")
    if cards and tree is not None:
        out += card_problems(tree, cards, rows, col)
    for name in wanted.get("descending", []):
        values = [int(row[col[name]]) for row in rows[1:]
                  if col[name] < len(row) and INTEGER.match(row[col[name]])]
        if any(b >= a for a, b in zip(values, values[1:])):
            out.append(f"column {name} does not descend: {values}")
    count = len(rows) - 1
    if "min_rows" in wanted and count < wanted["min_rows"]:
        out.append(f"has {count} rows; the code needs at least {wanted['min_rows']}")
    if "max_rows" in wanted and count > wanted["max_rows"]:
        out.append(f"has {count} rows; the code shows at most {wanted['max_rows']}")
    scenes = wanted.get("scenes")
    if scenes and tree is not None and classes is not None:
        out += scene_problems(tree, classes, scenes, rows, col)
    icons = wanted.get("icon_counts")
    if icons and tree is not None:
        out += icon_count_problems(tree, icons, rows, col)
    return out


REGISTERED = re.compile(r'registerScene\(\s*\w+\s*,\s*"([^"]+)"')


def scene_problems(tree, classes, scenes, rows, col):
    source = os.path.join(classes, scenes["registered_in"])
    try:
        with open(source, encoding="utf-8", errors="replace") as f:
            registered = set(REGISTERED.findall(f.read()))
    except OSError as e:
        return [f"scenes: {scenes['registered_in']} cannot be read ({e})"]
    try:
        with open(os.path.join(tree, scenes["layout"]), encoding="utf-8") as f:
            root = json.load(f).get("root", {})
    except (OSError, ValueError) as e:
        return [f"scenes: {scenes['layout']} cannot be read ({e})"]
    out = []
    for r, row in enumerate(rows[1:], 1):
        name = row[col[scenes["column"]]] if col[scenes["column"]] < len(row) else ""
        if name not in registered:
            out.append(f"row {r}: '{name}' is no scene the router registers")
        node = scenes["row_node"].replace("{n}", str(r))
        if layout_node(root, node) is None:
            out.append(f"row {r}: {scenes['layout']} has no row '{node}' for '{name}'")
    return out


def numbered_count(folder):
    n = 0
    while os.path.isfile(os.path.join(folder, f"{n + 1}.png")):
        n += 1
    return n


def icon_count_problems(tree, icons, rows, col):
    items = {}
    for row in rows[1:]:
        sort = row[col[icons["category"]]] if col[icons["category"]] < len(row) else ""
        items[sort] = items.get(sort, 0) + 1
    out = []
    for sort, folder in sorted(icons["folders"].items()):
        have = numbered_count(os.path.join(tree, folder))
        if items.get(sort, 0) != have:
            out.append(f"category '{sort}' has {items.get(sort, 0)} items but {have} icons in {folder}")
    return out


def expand(entry, row_counts):
    """The paths of a composed entry: one list of alternatives per combination of its fields."""
    patterns = entry["pattern"] if isinstance(entry["pattern"], list) else [entry["pattern"]]
    fields = sorted(set(re.findall(r"\{(\w+)\}", " ".join(patterns))))
    choices = []
    for name in fields:
        values = entry.get(name)
        if isinstance(values, dict) and "rows" in values:
            values = [1, row_counts.get(values["rows"], 0)]
        if isinstance(values, list) and len(values) == 2 and all(isinstance(v, int) for v in values):
            values = [str(v) for v in range(values[0], values[1] + 1)]
        if not isinstance(values, list):
            return None, f"composed {patterns[0]}: field {name} is no list, range or row count"
        choices.append(values)
    out = []
    for combo in itertools.product(*choices):
        values = dict(zip(fields, combo))
        out.append([re.sub(r"\{(\w+)\}", lambda m: values[m.group(1)], p) for p in patterns])
    return out, None


def composed_problems(tree, manifest):
    # Row counts of the tables a range may follow.
    counts = {}
    for rel in manifest.get("tables", {}):
        path = os.path.join(tree, rel)
        if os.path.isfile(path):
            with open(path, "rb") as f:
                counts[rel] = max(0, len(csv_rows(f.read())) - 1)
    out = []
    for entry in manifest.get("composed_paths", []):
        paths, why = expand(entry, counts)
        if why:
            out.append(why)
            continue
        for alternatives in paths:
            if not any(resolves(tree, p) for p in alternatives):
                what = entry.get("what", "composed path")
                out.append(f"{what}: \"{' or '.join(alternatives)}\" is not in the asset tree")
    return out


def layout_node(node, name):
    """The first node of that name, depth first, the node itself included."""
    if node.get("name") == name:
        return node
    for child in node.get("children", []):
        found = layout_node(child, name)
        if found is not None:
            return found
    return None


def card_problems(tree, cards, rows, col):
    path = os.path.join(tree, cards["layout"])
    try:
        with open(path, encoding="utf-8") as f:
            root = json.load(f).get("root", {})
    except (OSError, ValueError) as e:
        return [f"cards: {cards['layout']} cannot be read ({e})"]
    under = layout_node(root, cards["under"])
    if under is None:
        return [f"cards: {cards['layout']} has no node '{cards['under']}'"]
    out = []
    for r, row in enumerate(rows[1:], 1):
        name = row[col[cards["column"]]] if col[cards["column"]] < len(row) else ""
        card = None
        for child in under.get("children", []):
            card = layout_node(child, name)
            if card is not None:
                break
        if card is None:
            out.append(f"row {r}: '{name}' has no card under '{cards['under']}' in {cards['layout']}")
            continue
        own = {c.get("name") for c in card.get("children", [])}
        for part in cards.get("direct_children", []):
            if part not in own:
                out.append(f"row {r}: the card '{name}' has no '{part}' of its own")
        for part in cards.get("nodes", []):
            if all(layout_node(c, part) is None for c in card.get("children", [])):
                out.append(f"row {r}: the card '{name}' has no '{part}'")
    return out


def check(tree, classes, ignore_file, manifest_file):
    problems = []
    with open(manifest_file, encoding="utf-8") as f:
        manifest = json.load(f)
    tables = manifest.get("tables", {})
    other_keys = set(manifest.get("persisted_keys", [])) | code_store_keys(classes)
    prefixes = manifest.get("persisted_key_prefixes", [])
    ignored = set()
    if os.path.exists(ignore_file):
        with open(ignore_file) as f:
            ignored = {l.strip() for l in f if l.strip() and not l.startswith("#")}
    for lit, where in sorted(code_literals(classes).items()):
        if lit not in ignored and not resolves(tree, lit):
            problems.append(f"{where}: \"{lit}\" is not in the asset tree")
    for dirpath, dirnames, files in os.walk(tree):
        dirnames.sort()
        for name in sorted(files):
            if not name.lower().endswith(".csv"):
                continue
            rel = os.path.relpath(os.path.join(dirpath, name), tree).replace(os.sep, "/")
            if rel not in tables:
                problems.append(f"{rel}: not in the manifest ({os.path.basename(manifest_file)}); "
                                "list its header there")
                continue
            with open(os.path.join(dirpath, name), "rb") as f:
                data = f.read()
            problems += [f"{rel}: {p}" for p in table_problems(data, tables[rel], other_keys, prefixes, tree, classes)]
    for rel in sorted(tables):
        if not os.path.isfile(os.path.join(tree, rel)):
            problems.append(f"{rel}: listed in the manifest but not in the asset tree")
    problems += composed_problems(tree, manifest)
    return problems


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--tree", required=True)
    ap.add_argument("--classes", required=True)
    ap.add_argument("--ignore", required=True)
    ap.add_argument("--manifest", required=True)
    a = ap.parse_args()
    problems = check(a.tree, a.classes, a.ignore, a.manifest)
    for p in problems:
        print(p)
    print(f"asset check: {len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
