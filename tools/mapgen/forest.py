#!/usr/bin/env python3
"""Writes the forest and the four clearings of the lost forest (content/scenes/Forest.tmj,
LostForest_1.tmj ... LostForest_4.tmj).

    tools/mapgen/forest.py [--tileset <asset-dir>/Tilesets/Forest.json] [--out content/scenes]

The tile ids and which tiles are solid come from the Forest tileset that genart draws, so run it
after a build; without --tileset the first build folder that has the tileset is used. Everything is
laid out in world units (1 map pixel = 1 unit, y up); the map's origin property puts world (0, 0)
where the game's fixed positions expect it (CharacterPosition).

Object conventions are the village's (game/stage/MapDressing.cpp): kind=Npc, kind=Sprite and
kind=Fog points, SearchEvent and TransitionEvent rectangles, Collision rectangles merged from the
solid tiles. The maze holds no logic of its own: each clearing's four road ends are exits whose
targets make the one right way (up, right, up, left) and send wrong turns back to the start of the
maze or out into the forest.
"""
import argparse
import glob
import json
import os
import random
import sys

import village
from tiled import embedded_tileset, prop

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
TILE = 16
BGM = "MystyValley"


class Tileset:
    def __init__(self, path):
        with open(path, encoding="utf-8") as f:
            self.doc = json.load(f)
        self.ids = self.doc["tileNames"]
        self.solid = set()
        for t in self.doc.get("tiles", []):
            for p in t.get("properties", []):
                if p["name"] == "solid" and p["value"]:
                    self.solid.add(t["id"])


class Area:
    """One map: its tile grid over a world rectangle, and its objects."""

    def __init__(self, tiles, x0, y0, x1, y1, seed):
        assert all(v % TILE == 0 for v in (x0, y0, x1, y1))
        self.tiles = tiles
        self.x0, self.y0, self.x1, self.y1 = x0, y0, x1, y1
        self.cols, self.rows = (x1 - x0) // TILE, (y1 - y0) // TILE
        self.rnd = random.Random(seed)
        self.ground = [["dense_trees"] * self.cols for _ in range(self.rows)]
        self.decor = [[None] * self.cols for _ in range(self.rows)]
        self.next_id = 1
        self.layers = {n: [] for n in ("Characters", "Objects", "Effects", "Events", "Collision", "Markers")}

    # --- tiles (world rectangles [x0, x1) x [y0, y1), multiples of 16) --------------------------

    def cells(self, x0, y0, x1, y1):
        for wy in range(y0, y1, TILE):
            r = (self.y1 - wy) // TILE - 1
            for wx in range(x0, x1, TILE):
                c = (wx - self.x0) // TILE
                if 0 <= r < self.rows and 0 <= c < self.cols:
                    yield c, r

    def clearing(self, x0, y0, x1, y1, tile=None):
        """Open ground: forest grass (a few flowers) or the given tile."""
        for c, r in self.cells(x0, y0, x1, y1):
            v = self.rnd.random()
            self.ground[r][c] = tile or ("forest_grass_2" if v < 0.25 else
                                         "forest_flowers" if v < 0.3 else "forest_grass")
            self.decor[r][c] = None

    def put(self, wx, wy, name):
        """A decor tile whose bottom-left corner is world (wx, wy)."""
        for c, r in self.cells(wx, wy, wx + TILE, wy + TILE):
            self.decor[r][c] = name

    def tile_at(self, wx, wy):
        return int((wx - self.x0) // TILE), int((self.y1 - wy) // TILE)

    def blocked(self, c, r):
        return any(t is not None and self.tiles.ids[t] in self.tiles.solid
                   for t in (self.ground[r][c], self.decor[r][c]))

    def free(self, wx, wy, keep, room=28):
        c, r = self.tile_at(wx + 1, wy + 1)
        if not (0 <= c < self.cols and 0 <= r < self.rows) or self.blocked(c, r) or self.decor[r][c]:
            return False
        return all(abs(wx + 8 - kx) > room or abs(wy + 8 - ky) > room + 8 for (kx, ky) in keep)

    def scatter(self, keep, count, names):
        """Small things (tall grass, mushrooms, a bush) on open grass, clear of `keep`."""
        for _ in range(count):
            x = self.rnd.randrange(self.x0, self.x1, TILE)
            y = self.rnd.randrange(self.y0, self.y1, TILE)
            if self.free(x, y, keep) and self.ground[(self.y1 - y) // TILE - 1][(x - self.x0) // TILE] != "forest_path":
                self.put(x, y, self.rnd.choice(names))

    def edge_trees(self):
        """Trees with crowns along the rim of the dense wood, so paths and clearings have a wall of
        trees beside them rather than a flat canopy."""
        def open_at(c, r):
            return 0 <= c < self.cols and 0 <= r < self.rows and self.ground[r][c] != "dense_trees" and \
                not self.ground[r][c].startswith("pond") and self.decor[r][c] != "tree"
        rim = [(c, r) for r in range(self.rows) for c in range(self.cols) if self.ground[r][c] == "dense_trees"
               and any(open_at(c + dc, r + dr) for dc, dr in ((0, 1), (1, 0), (-1, 0), (0, -1)))]
        for c, r in rim:
            if self.rnd.random() < 0.8:
                self.ground[r][c] = "forest_grass"
                self.decor[r][c] = "tree"

    # --- objects ---------------------------------------------------------------------------------

    def _add(self, layer, obj, props):
        obj["id"] = self.next_id
        self.next_id += 1
        obj.setdefault("rotation", 0)
        obj.setdefault("visible", True)
        obj.setdefault("type", "")
        if props:
            obj["properties"] = [prop(k, v) for k, v in props.items()]
        self.layers[layer].append(obj)
        return obj

    def point(self, layer, name, wx, wy, props=None):
        return self._add(layer, {"name": name, "point": True, "x": wx - self.x0, "y": self.y1 - wy,
                                 "width": 0, "height": 0}, props)

    def rect(self, layer, name, cx, cy, w, h, props=None, type_=""):
        """A rectangle centred on world (cx, cy)."""
        return self._add(layer, {"name": name, "type": type_, "x": cx - w / 2 - self.x0,
                                 "y": self.y1 - (cy + h / 2), "width": w, "height": h}, props)

    # The village's object helpers, as methods: they only need point() and rect().
    npc = village.npc
    sprite = village.sprite
    search = village.search
    exit_ = village.exit_

    def fog(self):
        self.point("Effects", "Smoke", (self.x0 + self.x1) / 2, (self.y0 + self.y1) / 2,
                   {"kind": "Fog", "sheet": "Sprites/Effects/Fog", "width": self.x1 - self.x0,
                    "height": self.y1 - self.y0, "active": False})

    def keep_points(self):
        pts = []
        for layer in ("Characters", "Objects", "Effects", "Events", "Markers"):
            for ob in self.layers[layer]:
                if ob["name"] == "Smoke":
                    continue
                pts.append((ob["x"] + ob.get("width", 0) / 2 + self.x0,
                            self.y1 - ob["y"] - ob.get("height", 0) / 2))
        return pts

    # --- the document ------------------------------------------------------------------------------

    def collision(self):
        used = [[False] * self.cols for _ in range(self.rows)]
        for r in range(self.rows):
            c = 0
            while c < self.cols:
                if used[r][c] or not self.blocked(c, r):
                    c += 1
                    continue
                c1 = c
                while c1 < self.cols and self.blocked(c1, r) and not used[r][c1]:
                    c1 += 1
                r1 = r + 1
                while r1 < self.rows and all(self.blocked(k, r1) and not used[r1][k] for k in range(c, c1)):
                    r1 += 1
                for rr in range(r, r1):
                    for k in range(c, c1):
                        used[rr][k] = True
                self._add("Collision", {"name": "", "x": c * TILE, "y": r * TILE, "width": (c1 - c) * TILE,
                                        "height": (r1 - r) * TILE}, None)
                c = c1
        w, h = self.cols * TILE, self.rows * TILE
        for (x, y, ew, eh) in [(-32, -32, w + 64, 32), (-32, h, w + 64, 32), (-32, 0, 32, h), (w, 0, 32, h)]:
            self._add("Collision", {"name": "Edge", "x": x, "y": y, "width": ew, "height": eh}, None)

    def tile_layer(self, name, lid, cells):
        data = [0 if t is None else self.tiles.ids[t] + 1 for row in cells for t in row]
        return {"id": lid, "name": name, "type": "tilelayer", "x": 0, "y": 0, "width": self.cols,
                "height": self.rows, "opacity": 1, "visible": True, "data": data}

    def document(self):
        self.collision()
        layers = [self.tile_layer("Ground", 1, self.ground), self.tile_layer("Decor", 2, self.decor)]
        lid = 3
        for name in ("Characters", "Objects", "Effects", "Events", "Collision", "Markers"):
            layers.append({"id": lid, "name": name, "type": "objectgroup", "x": 0, "y": 0, "opacity": 1,
                           "visible": True, "draworder": "topdown", "objects": self.layers[name]})
            lid += 1
        return {
            "type": "map", "version": "1.8", "tiledversion": "1.8.2", "orientation": "orthogonal",
            "renderorder": "right-down", "width": self.cols, "height": self.rows, "tilewidth": TILE,
            "tileheight": TILE, "infinite": False, "nextlayerid": lid, "nextobjectid": self.next_id,
            "backgroundcolor": "#1f3a1c",
            "properties": [prop("bgm", BGM), prop("originX", float(-self.x0)), prop("originY", float(self.y1))],
            "tilesets": [embedded_tileset(self.tiles.doc, 1)],
            "layers": layers,
        }

    def check(self, start, points, openings):
        """Every point stands on open ground reachable from `start`; open ground meets the map's
        edge only inside `openings` (world rectangles)."""
        problems = []
        s = self.tile_at(*start)
        seen, todo = {s}, [s]
        while todo:
            c, r = todo.pop()
            for dc, dr in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                n = (c + dc, r + dr)
                if 0 <= n[0] < self.cols and 0 <= n[1] < self.rows and n not in seen and not self.blocked(*n):
                    seen.add(n)
                    todo.append(n)
        for name, (x, y) in points.items():
            t = self.tile_at(x, y)
            if self.blocked(*t):
                problems.append("%s %s stands on a solid tile" % (name, (x, y)))
            elif t not in seen:
                problems.append("%s %s cannot be reached" % (name, (x, y)))
        for (c, r) in seen:
            if c in (0, self.cols - 1) or r in (0, self.rows - 1):
                wx, wy = self.x0 + c * TILE, self.y1 - (r + 1) * TILE
                if not any(x0 <= wx < x1 and y0 <= wy < y1 for (x0, y0, x1, y1) in openings):
                    problems.append("open ground at the edge: world %s" % ((wx, wy),))
        return problems


# ----------------------------------------------------------------------------------------------
# The forest

# Hand-over points in the forest (CharacterPosition) and where the scripts put the hero.
FOREST_POINTS = {"FOREST_EXIT": (-16, -250), "LOST_FOREST_ENTRANCE": (128, 500), "fishing": (368.5, -83.5)}
# The four mushrooms round the trap, in the glade west of the tree.
GLADE = (-280, 96)
KINOKO = {"KinokoNorth": (0, 56, "フシギノコ北を調べる"), "KinokoSouth": (0, -56, "フシギノコ南を調べる"),
          "KinokoEast": (56, 0, "フシギノコ東を調べる"), "KinokoWest": (-56, 0, "フシギノコ西を調べる")}


def forest(tiles):
    a = Area(tiles, -400, -352, 544, 640, 20261224)
    # Open ground: the path from the village, the big clearing, the pond's shore, the glade of the
    # mushrooms behind the tree, the clearing of the corpse and the road north into the maze.
    a.clearing(-112, -224, 288, 64)
    a.clearing(288, -192, 528, 48)
    a.clearing(-384, -32, -176, 224)
    a.clearing(-176, 0, -112, 32, "forest_path")          # the narrow way the tree stands in
    a.clearing(176, 224, 432, 464)
    a.clearing(80, 64, 176, 592)
    a.clearing(-48, -352, 16, -224, "forest_path")        # from the village
    a.clearing(-48, -224, 16, 32, "forest_path")
    a.clearing(96, 32, 160, 592, "forest_path")           # to the maze
    a.clearing(160, 320, 240, 352, "forest_path")
    # The pond: water with its shores, the hero fishes from its west bank.
    a.clearing(384, -144, 512, -16, "pond")
    for x in range(384, 512, TILE):
        a.clearing(x, -32, x + TILE, -16, "pond_shore_top")
        a.clearing(x, -144, x + TILE, -128, "pond_shore_bottom")
    for y in range(-128, -32, TILE):
        a.clearing(384, y, 400, y + TILE, "pond_shore_left")
        a.clearing(496, y, 512, y + TILE, "pond_shore_right")
    a.edge_trees()

    # --- people and things -------------------------------------------------------------------
    a.npc("Fighter", "Fighter", 304, 360, "DOWN", "剣士と話す")
    a.sprite("Objects", "Ireba", "Sprites/Objects/Ireba", 400, 256, layer="Character",
             operation="入れ歯を調べる", zoneW=28, zoneH=28, zoneY=4)
    a.sprite("Objects", "Shikabane", "Sprites/Objects/Shikabane", 208, 424, layer="Character",
             bodyW=14, bodyH=8, bodyY=4, operation="しかばねを調べる", zoneW=32, zoneH=32, zoneY=4)
    # The tree fills the narrow way to the glade; its zone reaches out to the east side.
    a.sprite("Objects", "CutWood", "Sprites/Objects/CutWood", -144, 0, layer="Character",
             bodyW=16, bodyH=32, bodyY=16, operation="切れそうな木を調べる", zoneW=44, zoneH=32, zoneY=16)
    for name, (dx, dy, op) in KINOKO.items():
        a.sprite("Objects", name, "Sprites/Objects/Fushiginoko", GLADE[0] + dx, GLADE[1] + dy,
                 layer="Character", bodyW=10, bodyH=6, bodyY=3, operation=op, zoneW=28, zoneH=28, zoneY=4)
    a.sprite("Objects", "Trap", "Sprites/Effects/Trap", GLADE[0], GLADE[1], layer="ObjectBottom",
             active=False)
    a.sprite("Objects", "Tsurizao", "Sprites/Objects/Tsurizao", 374, -80, layer="Character", order=1,
             active=False)
    a.put(80, 448, "sign_board")
    a.search("KanbanEvent", 88, 450, 26, 30, "看板を調べる")
    a.search("FishingPointEvent", 384, -84, 12, 48, "釣りポイントを調べる", "Find")

    # --- effects -----------------------------------------------------------------------------
    a.sprite("Effects", "Slash", "Sprites/Effects/SlashEffect", -144, 8, layer="Effect", active=False)
    a.sprite("Effects", "BadSmell", "Sprites/Effects/Stench", GLADE[0], GLADE[1], layer="Effect",
             active=False)
    a.sprite("Effects", "WaterSplash", "Sprites/Effects/Splash", 420, -88, layer="Effect", active=False)
    a.fog()

    # --- ways out ----------------------------------------------------------------------------
    a.exit_("ExitToVillage", -16, -316, 64, 24, "VILLAGE", "FOREST_ENTRANCE", "DOWN")
    a.exit_("ExitToLostForest", 128, 564, 64, 24, "LOST_FOREST_1", "LOST_FOREST_DOWN_ROAD", "UP")
    for name, (x, y) in FOREST_POINTS.items():
        a.point("Markers", name, x, y)

    keep = a.keep_points() + list(FOREST_POINTS.values())
    a.scatter(keep, 90, ["tall_grass", "mushrooms_brown", "mushrooms_red", "flowers", "bush", "rock"])
    points = dict(FOREST_POINTS)
    points.update({n: (GLADE[0] + dx, GLADE[1] + dy - 24) for n, (dx, dy, _) in KINOKO.items()})
    points.update({"fighter's front": (304, 332), "teeth's front": (400, 232), "corpse's front": (208, 400),
                   "board's front": (88, 424), "tree's east side": (-120, 16)})
    return a, points, [(-48, -352, 16, -336), (96, 624, 160, 640)]


# ----------------------------------------------------------------------------------------------
# The lost forest: four clearings of one shape, a road to each side of the middle.

# Road ends of a clearing (CharacterPosition.LOST_FOREST_..._ROAD).
ROADS = {"UP": (0, 100), "DOWN": (0, -300), "RIGHT": (200, -90), "LEFT": (-200, -90)}
# Arriving through the far side of the next place: the road end and the facing.
ARRIVAL = {"UP": ("LOST_FOREST_DOWN_ROAD", "UP"), "DOWN": ("LOST_FOREST_UP_ROAD", "DOWN"),
           "RIGHT": ("LOST_FOREST_LEFT_ROAD", "RIGHT"), "LEFT": ("LOST_FOREST_RIGHT_ROAD", "LEFT")}
START = ("LOST_FOREST_1", "LOST_FOREST_DOWN_ROAD", "UP")
OUT = ("FOREST", "LOST_FOREST_ENTRANCE", "DOWN")


def onward(scene, side):
    position, direction = ARRIVAL[side]
    return (scene, position, direction)


# Where each road of each clearing leads. The right way: 1 up, 2 right, 3 up, 4 left; going back
# the way one came returns to the clearing before; every other road is a wrong turn.
MAZE = {
    "LostForest_1": {"UP": onward("LOST_FOREST_2", "UP"), "DOWN": OUT, "LEFT": START, "RIGHT": OUT},
    "LostForest_2": {"RIGHT": onward("LOST_FOREST_3", "RIGHT"), "DOWN": onward("LOST_FOREST_1", "DOWN"),
                     "UP": START, "LEFT": START},
    "LostForest_3": {"UP": onward("LOST_FOREST_4", "UP"), "LEFT": onward("LOST_FOREST_2", "LEFT"),
                     "RIGHT": OUT, "DOWN": START},
    # The last clearing's scene stages the hero itself; he is handed over at its south road.
    "LostForest_4": {"LEFT": ("LOST_FOREST_FINAL", "LOST_FOREST_DOWN_ROAD", "UP"),
                     "DOWN": onward("LOST_FOREST_3", "DOWN"), "UP": START, "RIGHT": OUT},
}
# Exits just beyond each road end: (centre, size).
EXITS = {"UP": ((0, 140), (32, 24)), "DOWN": ((0, -340), (32, 24)), "RIGHT": ((240, -96), (24, 32)),
         "LEFT": ((-240, -96), (24, 32))}


def clearing(tiles, name, seed):
    a = Area(tiles, -272, -368, 272, 176, seed)
    # A round glade in the dense wood, two narrow roads crossing in its middle.
    for (x0, y0, x1, y1) in [(-112, -208, 112, 32), (-160, -176, 160, 0), (-80, -240, 80, 64)]:
        a.clearing(x0, y0, x1, y1)
    a.clearing(-16, -368, 16, 176, "forest_path")
    a.clearing(-272, -112, 272, -80, "forest_path")
    a.edge_trees()
    for side, target in MAZE[name].items():
        (cx, cy), (w, h) = EXITS[side]
        a.exit_("Road" + side.capitalize(), cx, cy, w, h, *target)
    for side, (x, y) in ROADS.items():
        a.point("Markers", "Road" + side.capitalize() + "End", x, y)
    a.fog()
    keep = a.keep_points() + [(0, -90)]
    # Trees and bushes in the glade, clear of the roads, so each clearing looks a little different.
    for _ in range(26):
        x = a.rnd.randrange(-160, 160, TILE)
        y = a.rnd.randrange(-240, 64, TILE)
        if abs(x + 8) > 40 and abs(y + 88) > 40 and a.free(x, y, keep):
            a.put(x, y, a.rnd.choice(["tree", "tree", "bush", "stump"]))
    a.scatter(keep, 40, ["tall_grass", "mushrooms_brown", "flowers", "rock"])
    points = {"road " + s.lower(): p for s, p in ROADS.items()}
    return a, points, [(-16, -368, 16, -352), (-16, 160, 16, 176), (-272, -112, -256, -80), (256, -112, 272, -80)]


# ----------------------------------------------------------------------------------------------


def find_tileset():
    found = sorted(glob.glob(os.path.join(ROOT, "build", "*", "assets", "Tilesets", "Forest.json")))
    if not found:
        sys.exit("forest.py: no build folder has assets/Tilesets/Forest.json yet; build qh_assets or "
                 "pass --tileset")
    return found[0]


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--tileset")
    ap.add_argument("--out", default=os.path.join(ROOT, "content", "scenes"))
    args = ap.parse_args()
    tiles = Tileset(args.tileset or find_tileset())
    maps = [("Forest",) + forest(tiles)]
    for i, name in enumerate(sorted(MAZE)):
        maps.append((name,) + clearing(tiles, name, 7100 + i))
    for name, area, points, openings in maps:
        start = next(iter(points.values()))
        problems = area.check(start, points, openings)
        if problems:
            sys.exit("%s does not hold together:\n  %s" % (name, "\n  ".join(problems)))
        path = os.path.join(args.out, name + ".tmj")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(area.document(), f, ensure_ascii=False, indent=1)
            f.write("\n")
        print("wrote %s (%dx%d tiles, %d objects)" % (path, area.cols, area.rows, area.next_id - 1))


if __name__ == "__main__":
    main()
