#!/usr/bin/env python3
"""Writes the maps of the two opening cut-scenes (content/scenes/Opening_0.tmj, Opening_1.tmj).

    tools/mapgen/opening.py [--assets <build>/assets] [--out content/scenes]

Tile ids come from the Village and House tilesets that genart draws (their "tileNames"), so run it
after a build; without --assets the first build folder that has both tilesets is used. One map
pixel is one world unit: world.x = mapX - originX, world.y = originY - mapY.

Opening_0, night at the village's south gate (where the village map has its gatekeepers): the
village lies above, the wall with its gate below, the road out beyond it. The two gatekeepers stand
inside the gate; the watcher waits hidden beside them. The left gatekeeper's walk back into the
village ends at y = -50, the watcher's walk out through the gate at y = -375. The camera starts
over the last houses and pans down to the gate.

Opening_1, the next morning in the chief's house: the doorway column is centred on x = -16.4 with
the floor ending at y = -216, so the walks to the doorway (y = -220) and out (y = -240) end in it
and below it. The hero faces the chief across his desk; the gatekeeper comes in through the door
and stops at (-51.5, -100) beside the hero. The camera pans from the fireplace to the desk and
stays high in the room: its lower part is behind the dialogue window anyway, so the door is
heard rather than seen.

The cut-scene figures are point objects with the properties "character" (a sheet below
Sprites/Characters) and "facing"; the game builds them on the objects (HouseScenes::BuildCast).
"""

import argparse
import glob
import json
import os
import sys

from tiled import embedded_tileset, prop

TILE = 16


class Tileset:
    def __init__(self, path, firstgid):
        with open(path, encoding="utf-8") as f:
            self.doc = json.load(f)
        self.ids = self.doc["tileNames"]
        self.firstgid = firstgid

    def gid(self, name):
        if name not in self.ids:
            sys.exit(f"opening.py: the {self.doc['name']} tileset has no tile '{name}'")
        return self.ids[name] + self.firstgid

    def embedded(self):
        return embedded_tileset(self.doc, self.firstgid)


def grid(rows, legend, tileset, width, where):
    data = []
    for r, row in enumerate(rows):
        if len(row) != width:
            sys.exit(f"opening.py: {where} row {r} is {len(row)} wide, not {width}")
        for ch in row:
            if ch == " ":
                data.append(0)
            elif ch in legend:
                data.append(tileset.gid(legend[ch]))
            else:
                sys.exit(f"opening.py: {where} row {r}: unknown tile '{ch}'")
    return data


def figure(name, sheet, world, origin, facing="DOWN", active=True):
    """A cut-scene figure standing with its feet on a world point."""
    x, y = world
    props = [prop("character", sheet), prop("facing", facing)]
    if not active:
        props.append(prop("active", False))
    return ("Characters", {"name": name, "type": "", "x": x + origin[0], "y": origin[1] - y,
                           "width": 0, "height": 0, "point": True, "rotation": 0, "visible": True,
                           "properties": props})


def marker(name, world, origin):
    x, y = world
    return ("Markers", {"name": name, "type": "", "x": x + origin[0], "y": origin[1] - y, "width": 0,
                        "height": 0, "point": True, "rotation": 0, "visible": True})


def build(scene, tileset, ground_legend, overlay_legend):
    ground, overlay = scene["ground"], scene["overlay"]
    height, width = len(ground), len(ground[0])
    if len(overlay) != height:
        sys.exit(f"opening.py: {scene['name']}: overlay has {len(overlay)} rows, ground {height}")
    layers = []
    next_layer = [1]

    def layer_id():
        next_layer[0] += 1
        return next_layer[0] - 1

    def tile_layer(name, data, sorting_order):
        return {"id": layer_id(), "name": name, "type": "tilelayer", "width": width, "height": height,
                "x": 0, "y": 0, "opacity": 1, "visible": True, "data": data,
                "properties": [prop("sortingOrder", sorting_order)]}

    layers.append(tile_layer("Ground", grid(ground, ground_legend, tileset, width, scene["name"] + " ground"), 0))
    layers.append(tile_layer("Overlay", grid(overlay, overlay_legend, tileset, width, scene["name"] + " overlay"), 1))

    object_layers = {n: [] for n in ["Characters", "Objects", "Effects", "Events", "Collision", "Markers"]}
    next_object = 1
    for layer, obj in scene["objects"]:
        obj["id"] = next_object
        next_object += 1
        object_layers[layer].append(obj)
    for name, objects in object_layers.items():
        layers.append({"id": layer_id(), "name": name, "type": "objectgroup", "opacity": 1,
                       "visible": True, "draworder": "topdown", "objects": objects})

    origin = scene["origin"]
    return {
        "type": "map", "version": "1.8", "tiledversion": "1.8.2", "orientation": "orthogonal",
        "renderorder": "right-down", "width": width, "height": height, "tilewidth": TILE,
        "tileheight": TILE, "infinite": False, "backgroundcolor": scene["background"],
        "nextlayerid": next_layer[0], "nextobjectid": next_object,
        "properties": [prop("originX", float(origin[0])), prop("originY", float(origin[1])),
                       prop("bgm", scene["bgm"])] + [prop(k, v) for k, v in scene.get("properties", [])],
        "tilesets": [tileset.embedded()],
        "layers": layers,
    }


# ---------------------------------------------------------------------------------------------
# Opening_0: 12 x 40 tiles, x from -96 to 96, y from 220 down to -420.

VILLAGE_GROUND = {
    "g": "grass",
    "h": "grass_2",
    "f": "grass_flowers",
    "p": "path",
    "q": "path_2",
    "T": "wall_top",
    "W": "wall_face",
    "s": "field_soil",
    "c": "field_crop",
    "R": "roof_red",
    "r": "roof_red_eave",
    "^": "roof_red_ridge",
    "H": "house_wall",
    "O": "house_window",
    "D": "house_doorway",
    "B": "roof_blue",
    "b": "roof_blue_eave",
    "A": "roof_blue_ridge",
}
VILLAGE_OVERLAY = {
    "t": "tree",
    "1": "tree_big_tl",
    "2": "tree_big_tr",
    "3": "tree_big_bl",
    "4": "tree_big_br",
    "u": "bush",
    "k": "rock",
    "-": "fence_h",
    "|": "fence_v",
    "l": "lamp",
    "S": "sign_board",
    "e": "barrel",
    "x": "crate",
    "w": "flowers",
    "v": "tall_grass",
    "o": "log",
    "P": "pot",
}

O0_ORIGIN = (96, 220)
OPENING_0 = {
    "name": "Opening_0",
    "origin": O0_ORIGIN,
    "background": "#05040c",
    "bgm": "Village",
    "ground": [
        "^^^^ggppgAAA",  # 0   y 220  the last houses of the village
        "RRRRggppgBBB",
        "rrrrggppgbbb",
        "HOHHggppgHOH",
        "HDHHgpppgHDH",
        "ggggppppgggg",  # 5   y 140
        "ghggppgggghg",
        "ggggppgggggg",
        "gfgggppggfgg",
        "sssggppggggh",
        "cccggppggggg",  # 10  y 60
        "sssggppgghgg",
        "cccggppggggg",
        "gggggppggggg",
        "ghgggppgggfg",
        "ggggpppggggg",  # 15  y -20
        "gggggppggggg",
        "gfgggppgghgg",
        "gggggpppgggg",
        "ghggpppggggg",
        "ggggppppgggg",  # 20  y -100
        "gggpppppgggg",
        "gggpppppphgg",
        "ggpppppppggg",  #            the gatekeepers
        "ggpppppppggg",
        "TTTppppppTTT",  # 25  y -180  the south wall and its gate
        "WWWppppppWWW",
        "gggppppppggg",  #            the road out
        "ggggppppgggg",
        "ghgggppggggg",
        "gggggppgghgg",  # 30  y -260
        "ggggpqpggggg",
        "gggggppggggg",
        "ghgggppgggfg",
        "gggggppggggg",
        "ggggppqggggg",  # 35  y -340
        "gggggppggggg",
        "gfgggppghggg",
        "gggggppggggg",
        "ggggpppggggg",  # 39  y -404
    ],
    "overlay": [
        "            ",
        "            ",
        "            ",
        "            ",
        "    e       ",
        "   x     w  ",
        "u        u  ",
        "         t  ",
        "  w     u   ",
        "   |        ",
        "   |     t  ",
        "   |        ",
        "   |     u  ",
        "----   w    ",
        " u      S   ",
        "         u  ",
        "t           ",
        "        t   ",
        " w          ",
        "          u ",
        "  e         ",
        "  x       w ",
        "            ",
        "            ",
        " l        l ",
        "            ",
        "            ",
        "            ",
        "12        12",
        "34 t    t 34",
        "12        12",
        "34 u    v 34",
        "t12      12t",
        " 34  k   34 ",
        "12 t    t 12",
        "34        34",
        "12 v    u 12",
        "34        34",
        "t 12    12 t",
        "  34    34  ",
    ],
    "objects": [
        figure("LeftSoldier", "SoldierLeft", (-20, -150), O0_ORIGIN),
        figure("RightSoldier", "SoldierRight", (20, -150), O0_ORIGIN),
        figure("Kanshinin", "Kanshinin", (44, -158), O0_ORIGIN, active=False),
        marker("CameraStart", (0, 110), O0_ORIGIN),
        marker("CameraStopPosition", (0, -170), O0_ORIGIN),
    ],
}

# ---------------------------------------------------------------------------------------------
# Opening_1: 16 x 18 tiles, x from -104 to 152, y from 56 down to -232.

HOUSE_GROUND = {
    "T": "wall_top",
    "F": "wall_face",
    "W": "wall_window",
    "P": "wall_picture",
    "H": "fireplace",
    ".": "floor_wood",
    ",": "floor_wood_dark",
    "r": "carpet_red",
    "m": "doormat",
}
HOUSE_OVERLAY = {
    "s": "bookshelf_top",
    "S": "bookshelf_bottom",
    "x": "potion_shelf_top",
    "X": "potion_shelf_bottom",
    "w": "wardrobe_top",
    "W": "wardrobe_bottom",
    "t": "table",
    "c": "chair",
    "k": "book_on_desk",
    "g": "plant",
    "p": "pot",
    "e": "barrel",
    "q": "crate",
    "d": "drawer",
    "f": "firewood",
    "o": "telescope",
}

O1_ORIGIN = (104.4, 56)
OPENING_1 = {
    "name": "Opening_1",
    "origin": O1_ORIGIN,
    "background": "#0c0a14",
    "bgm": "MystyValley",
    "ground": [
        "TTTTTTTTTTTTTTTT",  # 0   y 56
        "TFWFFPFFFWFHFFFT",
        "T..............T",  # 2   y 24
        "T..............T",
        "T..............T",
        "T..............T",  # 5   y -24  the chief
        "T..............T",  #            his desk
        "T...rrr........T",
        "T...rrr........T",
        "T...rrr........T",  #            the hero and the gatekeeper
        "T...rrr........T",  # 10  y -104
        "T...rrr........T",
        "T..............T",
        "T..............T",
        "T..............T",
        "T..............T",  # 15  y -184
        "T....m.........T",
        "TTTTT,TTTTTTTTTT",  # 17  y -216
    ],
    "overlay": [
        "                ",
        " g ss  xx    f o",
        " d SS  XX    f  ",
        "                ",
        "                ",
        "                ",
        "   tkt          ",
        "          ctc   ",
        "                ",
        "                ",
        "                ",
        "                ",
        "              g ",
        "                ",
        "                ",
        " e           w  ",
        " qp          W  ",
        "                ",
    ],
    "objects": [
        figure("Chief", "Chief", (-16, -30), O1_ORIGIN),
        figure("HeroNpc", "Hero", (-16, -100), O1_ORIGIN, facing="UP"),
        figure("Soldier", "SoldierLeft", (-16.4, -220), O1_ORIGIN, facing="UP", active=False),
        marker("CameraStart", (64, -80), O1_ORIGIN),
        marker("CameraStopPosition", (-16, -80), O1_ORIGIN),
    ],
}


def find_assets(names=("Village", "House")):
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.normpath(os.path.join(here, "..", ".."))
    for tilesets in sorted(glob.glob(os.path.join(root, "build", "*", "assets", "Tilesets"))):
        if all(os.path.exists(os.path.join(tilesets, n + ".json")) for n in names):
            return os.path.dirname(tilesets)
    sys.exit(f"mapgen: no build folder has the {' and '.join(names)} tilesets yet; build qh_assets or "
             "pass --assets")


def parse_args(description, default_tilesets):
    """The generators' command line: --assets (default: the first build folder with the tilesets)
    and --out. Returns (assets folder, output folder)."""
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=description)
    ap.add_argument("--assets")
    ap.add_argument("--out", default=os.path.normpath(os.path.join(here, "..", "..", "content", "scenes")))
    args = ap.parse_args()
    return args.assets or find_assets(default_tilesets), args.out


def write_map(out, scene, tileset, ground_legend, overlay_legend):
    os.makedirs(out, exist_ok=True)
    path = os.path.join(out, scene["name"] + ".tmj")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(build(scene, tileset, ground_legend, overlay_legend), f, ensure_ascii=False, indent=1)
        f.write("\n")
    print("wrote", path)


def main():
    assets, out = parse_args(__doc__.splitlines()[0], ("Village", "House"))
    village = Tileset(os.path.join(assets, "Tilesets", "Village.json"), 1)
    house = Tileset(os.path.join(assets, "Tilesets", "House.json"), 1)
    write_map(out, OPENING_0, village, VILLAGE_GROUND, VILLAGE_OVERLAY)
    write_map(out, OPENING_1, house, HOUSE_GROUND, HOUSE_OVERLAY)


if __name__ == "__main__":
    main()
