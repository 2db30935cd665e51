#!/usr/bin/env python3
"""Writes content/scenes/Village.tmj, the village map, from the layout below.

    python3 tools/mapgen/village.py [--tileset build/<dir>/assets/Tilesets/Village.json] [--out FILE]

Everything is laid out in world units (1 map pixel = 1 unit, y up, the map's origin property puts
world (0, 0) where the game's fixed positions expect it). Tiles come from the generated Village
tileset; with --tileset the tile names are checked against the generated file.

Object conventions read by the Village scene script (game/stage/Village.cpp):
  Characters  points, property kind=Npc: sheet, direction, status, operation (talk), balloon,
              zoneW/zoneH/zoneY (talk zone), active
  Objects,    points, property kind=Sprite: sheet (resource path), layer, state, bodyW/bodyH/bodyY
  Effects     (a solid footprint), zone* + operation (a search zone riding on the sprite), active
  Events      rectangles: SearchEvent, ReachingEvent, TransitionEvent (engine/game object types)
  Collision   rectangles made from the blocked tiles, merged
"""
import argparse
import json
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

TILE = 16
# World extent of the map (multiples of the tile size).
WX0, WX1 = -464, 1200
WY0, WY1 = -336, 944
COLS = (WX1 - WX0) // TILE
ROWS = (WY1 - WY0) // TILE
ORIGIN_X = -WX0  # map pixel x of world x = 0
ORIGIN_Y = WY1   # map pixel y of world y = 0

# Tile ids of the generated Village tileset (tools/genart Tilesets.cpp), checked with --tileset.
TILES = {
    "grass": 0, "grass_2": 1, "grass_flowers": 2, "path": 3, "path_2": 4, "sand": 5, "pavement": 6,
    "bridge_h": 7, "water": 8, "water_shore_top": 9, "water_shore_bottom": 10,
    "water_shore_left": 11, "water_shore_right": 12, "bridge_v": 13, "field_soil": 14,
    "field_crop": 15, "wall_top": 16, "wall_face": 17, "house_wall": 18, "house_window": 19,
    "house_doorway": 20, "church_wall": 21, "church_window": 22, "church_cross": 23,
    "roof_red": 24, "roof_red_ridge": 25, "roof_red_eave": 26, "roof_blue": 27,
    "roof_blue_ridge": 28, "roof_blue_eave": 29, "roof_green": 30, "roof_green_eave": 31,
    "tree": 32, "tree_big_tl": 33, "tree_big_tr": 34, "tree_big_bl": 35, "tree_big_br": 36,
    "apple_tree": 37, "bush": 38, "rock": 39, "fence_h": 40, "fence_v": 41, "sign_small": 42,
    "sign_board": 43, "well": 44, "post": 45, "post_broken": 46, "barrel": 47,
    "barrel_broken": 48, "crate": 49, "crate_broken": 50, "pot": 51, "lamp": 52, "flowers": 53,
    "tall_grass": 54, "log": 55,
}


def col_of(wx):
    return (wx - WX0) // TILE


class Grid:
    def __init__(self):
        self.ground = [[None] * COLS for _ in range(ROWS)]
        self.decor = [[None] * COLS for _ in range(ROWS)]
        self.blocked = [[False] * COLS for _ in range(ROWS)]

    def cells(self, x0, y0, x1, y1):
        """Tile cells covering world rect [x0, x1) x [y0, y1), both multiples of 16."""
        assert x0 % TILE == 0 and x1 % TILE == 0 and y0 % TILE == 0 and y1 % TILE == 0, (x0, y0, x1, y1)
        for wy in range(y0, y1, TILE):
            r = (WY1 - wy) // TILE - 1
            for wx in range(x0, x1, TILE):
                c = (wx - WX0) // TILE
                if 0 <= r < ROWS and 0 <= c < COLS:
                    yield c, r, wx, wy

    def fill(self, x0, y0, x1, y1, tile, layer="ground", block=None):
        for c, r, _, _ in self.cells(x0, y0, x1, y1):
            getattr(self, layer)[r][c] = tile
            if block is not None:
                self.blocked[r][c] = block

    def put(self, wx, wy, tile, layer="decor", block=None):
        """One tile whose bottom-left corner is world (wx, wy)."""
        self.fill(wx, wy, wx + TILE, wy + TILE, tile, layer, block)

    def clear_block(self, x0, y0, x1, y1):
        for c, r, _, _ in self.cells(x0, y0, x1, y1):
            self.blocked[r][c] = False


# ----------------------------------------------------------------------------------------------
# Layout


def paint_ground(g, rnd):
    for r in range(ROWS):
        for c in range(COLS):
            v = rnd.random()
            g.ground[r][c] = "grass_2" if v < 0.22 else ("grass_flowers" if v < 0.26 else "grass")


def paint_border(g):
    """Trees all round, two deep, except the south gate and the forest path."""
    for (x0, y0, x1, y1) in [(WX0, WY0, WX1, WY0 + 32), (WX0, WY1 - 32, WX1, WY1),
                             (WX0, WY0, WX0 + 32, WY1), (WX1 - 32, WY0, WX1, WY1)]:
        g.fill(x0, y0, x1, y1, "tree", "decor", True)
    # South gate: the road leaves the village between the two gate soldiers.
    g.fill(416, WY0, 448, WY0 + 32, None, "decor", False)
    g.fill(416, WY0, 448, WY0 + 32, "path", "ground")


def paint_path(g, x0, y0, x1, y1, tile="path"):
    for c, r, wx, wy in g.cells(x0, y0, x1, y1):
        g.ground[r][c] = tile if ((wx // 16 + wy // 16) % 5) else "path_2" if tile == "path" else tile


def paint_roads(g):
    paint_path(g, 416, WY0, 448, -192)        # south gate to the inn road
    paint_path(g, -320, -192, 784, -160)      # along the inn, west to the houses, east to the pond
    paint_path(g, 608, -160, 640, 544)        # north through the market to the bridge
    paint_path(g, -256, -160, -224, -80)      # witch's door
    paint_path(g, -64, -160, -32, -48)        # old couple's door
    paint_path(g, 384, 112, 976, 144)         # chief's door east to the church
    paint_path(g, 384, 144, 416, 176)
    paint_path(g, 800, 80, 832, 112)          # family house door
    paint_path(g, 976, 112, 1104, 224)        # church square
    paint_path(g, 1104, 144, 1136, 480)       # church to the cave
    paint_path(g, 1088, 480, 1136, 496)
    paint_path(g, -288, 336, 608, 368)        # west to the carpenter
    paint_path(g, 480, 176, 736, 352, "pavement")  # market square
    # North of the river.
    paint_path(g, 608, 592, 640, 640)
    paint_path(g, 112, 640, 848, 672)         # the north road, west to the forest, east to the ruin
    paint_path(g, 112, 672, 144, WY1 - 32)    # forest path
    paint_path(g, 784, 672, 816, 688)         # ruin's door
    paint_path(g, 512, 672, 528, 864)         # to the high wall


def paint_river(g):
    """Across the map between the old village and the north; one bridge, where the cart stands."""
    y0, y1 = 544, 592
    g.fill(WX0, y0, WX1, y1, "water", "ground", True)
    g.fill(WX0, y1 - 16, WX1, y1, "water_shore_top", "ground", True)
    g.fill(WX0, y0, WX1, y0 + 16, "water_shore_bottom", "ground", True)
    g.fill(WX0, y0, WX0 + 32, y1, None, "decor", True)
    g.fill(WX1 - 32, y0, WX1, y1, None, "decor", True)
    g.fill(608, y0, 640, y1, "bridge_v", "ground", False)


def paint_pond(g):
    x0, y0, x1, y1 = 784, WY0 + 32, 1008, -176
    g.fill(x0, y0, x1, y1, "water", "ground", True)
    g.fill(x0, y1 - 16, x1, y1, "water_shore_top", "ground", True)
    g.fill(x0, y0, x0 + 16, y1, "water_shore_left", "ground", True)
    g.fill(x1 - 16, y0, x1, y1, "water_shore_right", "ground", True)
    g.fill(x0 - 32, y0, x0, -224, "sand", "ground")


def paint_building(g, x0, x1, yb, roof="red", wall_rows=2, wall="house_wall", window="house_window",
                   roof_rows=3):
    """A house seen from the south: wall rows from yb up, roof above; all of it blocks."""
    top = yb + 16 * (wall_rows + roof_rows)
    g.fill(x0, yb, x1, top, None, "decor", True)
    for i in range(wall_rows):
        y = yb + 16 * i
        for c, r, wx, _ in g.cells(x0, y, x1, y + 16):
            g.ground[r][c] = window if (i == wall_rows - 1 and (wx - x0) // 16 % 3 == 1) else wall
    ry = yb + 16 * wall_rows
    eave, body, ridge = "roof_%s_eave" % roof, "roof_%s" % roof, "roof_%s_ridge" % roof
    if roof == "green":
        ridge = body
    g.fill(x0, ry, x1, ry + 16, eave, "ground")
    g.fill(x0, ry + 16, x1, top - 16, body, "ground")
    g.fill(x0, top - 16, x1, top, ridge, "ground")


def paint_church(g):
    x0, x1, yb = 976, 1104, 224
    paint_building(g, x0, x1, yb, "blue", wall_rows=3, wall="church_wall", window="church_window")
    g.put(1024, yb, "house_doorway", "ground")
    g.put(1040, yb, "house_doorway", "ground")
    g.put(1040, yb + 16 * 6 - 16, "church_cross", "decor", True)


def paint_cave(g):
    # A cliff by the river with the mouth of the children's secret base (two dark tiles at 1104).
    g.fill(1040, 496, 1168, 528, "wall_face", "ground", True)
    g.fill(1040, 528, 1168, 544, "wall_top", "ground", True)
    g.fill(1088, 496, 1120, 512, "house_doorway", "ground", True)
    g.put(1056, 480, "rock", "decor", True)
    g.put(1152, 480, "rock", "decor", True)


def paint_north(g):
    # The forest path (x 112..144) between dense trees from y 704 up; the exit lies on it.
    g.fill(WX0, 704, 112, WY1, "tree", "decor", True)
    g.fill(144, 704, 176, WY1, "tree", "decor", True)
    g.fill(112, WY1 - 32, 144, WY1, None, "decor", False)
    # High wall across the north; a court above it holds the chest. The ladder's column is
    # x 512..528: its lower part is the wall object, its top row stays open.
    g.fill(176, 864, 1168, 896, "wall_face", "ground", True)
    g.fill(176, 896, 1168, 912, "wall_top", "ground", True)
    g.fill(176, 912, 1168, WY1, "tree", "decor", True)
    g.fill(464, 912, 592, WY1, None, "decor", False)
    g.fill(464, 912, 592, WY1, "grass", "ground")
    g.clear_block(512, 864, 528, 912)
    g.fill(512, 896, 528, 912, "path", "ground")


def paint_props(g, rnd, keep):
    g.put(224, -208, "sign_small", "decor", True)        # 小さい看板 by the inn road
    g.put(560, 336, "sign_board", "decor", True)         # 普通の看板 at the market
    g.put(544, 224, "well", "decor", True)               # 井戸 in the market
    g.put(880, 80, "post", "decor", True)                # ポスト by the family's house
    g.put(720, 688, "post_broken", "decor", True)        # 壊れたポスト by the ruin
    g.put(880, 704, "crate_broken", "decor", True)       # 壊れた木箱
    g.put(912, 704, "barrel_broken", "decor", True)      # 壊れたタル
    g.put(-176, -80, "pot", "decor", True)               # 魔法使いの家の横のつぼ
    g.put(16, 160, "apple_tree", "decor", True)          # りんごの木
    # 畑: the field north of the witch's and the old couple's houses.
    g.fill(-192, 64, -96, 128, "field_soil", "ground", True)
    g.fill(-192, 96, -96, 112, "field_crop", "ground", True)
    for x in (464, 736):
        g.put(x, 320, "lamp", "decor", True)
    for x in range(480, 592, 16):
        g.put(x, 160, "flowers", "decor")
    g.put(720, 208, "barrel", "decor", True)
    g.put(720, 224, "crate", "decor", True)
    g.put(-416, 624, "bush", "decor", True)              # girl 2 hides by this bush
    # Trees and bushes on free grass, away from everybody's place and every zone.
    spots = [(-400, 200), (-416, 420), (-360, 470), (-150, 250), (-100, 480), (60, 300), (150, -280),
             (-300, -280), (-200, -290), (-60, -280), (600, -290), (700, -290), (1120, -100),
             (1150, 340), (1150, 400), (920, 420), (880, 300), (960, 360), (300, 460), (560, 460),
             (720, 480), (860, 480), (250, 760), (300, 800), (680, 780), (960, 790), (1040, 740),
             (1100, 820), (1000, 640), (1120, 620), (-140, 400), (30, 420), (240, 300), (1140, 200),
             (1150, -250), (-420, -100), (-430, 40), (260, 120), (150, 120), (-300, 200),
             (-200, 230), (100, 0), (-400, 300), (1000, 20), (1100, 60), (930, -40), (380, 760),
             (420, 820), (600, 820), (760, 820), (880, 800), (200, 400), (360, 420)]
    def free(x, y):
        c, r = col_of(x), (WY1 - y) // TILE - 1
        if not (0 <= r < ROWS and 0 <= c < COLS) or g.blocked[r][c] or g.decor[r][c]:
            return False
        if g.ground[r][c] not in ("grass", "grass_2", "grass_flowers"):
            return False
        return all(abs(x + 8 - kx) > 28 or abs(y + 8 - ky) > 36 for (kx, ky) in keep)
    for (x, y) in spots:
        x -= x % 16
        y -= y % 16
        if free(x, y):
            g.put(x, y, "tree" if rnd.random() < 0.6 else "bush", "decor", True)
    # Groves on the open grass, so the village reads as a clearing in the woods.
    groves = [(-432, 160, -336, 320), (48, 400, 208, 528), (784, 384, 960, 528), (880, 720, 1152, 848),
              (208, 720, 464, 848), (-432, -304, -128, -224), (1024, -304, 1152, -48), (-432, 432, -352, 528),
              (640, 704, 720, 848), (944, 576, 1152, 624), (-96, 208, 16, 320), (1120, 240, 1152, 464)]
    def free_block(x, y):
        return all(free(x + dx, y + dy) for dx in (0, 16) for dy in (0, 16))
    for (x0, y0, x1, y1) in groves:
        for y in range(y0, y1, 32):
            for x in range(x0, x1, 32):
                v = rnd.random()
                if v < 0.45 and free_block(x, y):
                    g.put(x, y + 16, "tree_big_tl", "decor", True)
                    g.put(x + 16, y + 16, "tree_big_tr", "decor", True)
                    g.put(x, y, "tree_big_bl", "decor", True)
                    g.put(x + 16, y, "tree_big_br", "decor", True)
                elif v < 0.75 and free(x, y):
                    g.put(x, y, "tree", "decor", True)
                elif v < 0.85 and free(x + 16, y):
                    g.put(x + 16, y, "bush", "decor", True)
    # Flowers along the fronts of the houses.
    for (x0, x1, yb) in [(272, 592, -144), (-96, 0, -48), (-288, -192, -80), (768, 864, 80), (336, 464, 176),
                         (-320, -224, 368), (976, 1104, 224)]:
        for x in range(x0, x1, 16):
            if (x // 16) % 3 == 0 and free(x, yb - 16):
                g.put(x, yb - 16, "flowers", "decor")
    for _ in range(140):
        x = rnd.randrange(WX0 + 32, WX1 - 32, 16)
        y = rnd.randrange(WY0 + 32, WY1 - 32, 16)
        if free(x, y):
            g.put(x, y, "tall_grass" if rnd.random() < 0.5 else "flowers", "decor")


def build_grid(keep):
    rnd = random.Random(20240607)
    g = Grid()
    paint_ground(g, rnd)
    paint_border(g)
    paint_roads(g)
    paint_river(g)
    paint_pond(g)
    # Houses: (x0, x1, bottom of the wall, roof colour); doors are objects placed on the walls.
    paint_building(g, 272, 592, -144, "red")                 # the inn: hero, closed room, fighter
    paint_building(g, -96, 0, -48, "green")                  # old couple
    paint_building(g, -288, -192, -80, "blue")               # witch
    paint_building(g, 768, 864, 80, "red")                   # family
    paint_building(g, 336, 464, 176, "green", wall_rows=3)   # chief (two floors)
    paint_building(g, -320, -224, 368, "blue")               # carpenter
    paint_building(g, 752, 848, 688, "red")                  # broken house
    paint_church(g)
    paint_cave(g)
    paint_north(g)
    paint_props(g, rnd, keep)
    return g


# ----------------------------------------------------------------------------------------------
# Objects


class Objects:
    def __init__(self):
        self.next_id = 1
        self.layers = {n: [] for n in ("Characters", "Objects", "Effects", "Events", "Collision", "Markers")}

    def _props(self, props):
        out = []
        for k, v in props.items():
            if isinstance(v, bool):
                out.append({"name": k, "type": "bool", "value": v})
            elif isinstance(v, int):
                out.append({"name": k, "type": "int", "value": v})
            elif isinstance(v, float):
                out.append({"name": k, "type": "float", "value": v})
            else:
                out.append({"name": k, "type": "string", "value": str(v)})
        return out

    def _add(self, layer, obj, props):
        obj["id"] = self.next_id
        self.next_id += 1
        obj.setdefault("rotation", 0)
        obj.setdefault("visible", True)
        obj.setdefault("type", "")
        if props:
            obj["properties"] = self._props(props)
        self.layers[layer].append(obj)
        return obj

    def point(self, layer, name, wx, wy, props=None, type_=""):
        return self._add(layer, {"name": name, "type": type_, "point": True, "x": wx + ORIGIN_X,
                                 "y": ORIGIN_Y - wy, "width": 0, "height": 0}, props)

    def rect(self, layer, name, cx, cy, w, h, props=None, type_=""):
        """A rectangle centred on world (cx, cy)."""
        return self._add(layer, {"name": name, "type": type_, "x": cx - w / 2 + ORIGIN_X,
                                 "y": ORIGIN_Y - (cy + h / 2), "width": w, "height": h}, props)


def npc(o, name, sheet, x, y, direction="DOWN", operation="", status="WALK", active=True, **zone):
    props = {"kind": "Npc", "sheet": sheet, "direction": direction, "status": status}
    if operation:
        props["operation"] = operation
        props["balloon"] = "Talk"
    props.update(zone)
    if not active:
        props["active"] = False
    o.point("Characters", name, x, y, props)


def sprite(o, map_layer, name, sheet, x, y, active=True, **extra):
    props = {"kind": "Sprite", "sheet": sheet}
    props.update(extra)
    if not active:
        props["active"] = False
    o.point(map_layer, name, x, y, props)


def search(o, name, cx, cy, w, h, operation, balloon="Question", active=True, **extra):
    props = {"operation": operation, "balloon": balloon}
    props.update(extra)
    if not active:
        props["active"] = False
    o.rect("Events", name, cx, cy, w, h, props, "SearchEvent")


def reaching(o, name, cx, cy, w, h, operation, active=True):
    props = {"operation": operation}
    if not active:
        props["active"] = False
    o.rect("Events", name, cx, cy, w, h, props, "ReachingEvent")


def exit_(o, name, cx, cy, w, h, scene, position, direction, se_before="", se_after=""):
    props = {"targetScene": scene, "targetPosition": position, "initialDirection": direction}
    if se_before:
        props["seBefore"] = se_before
    if se_after:
        props["seAfter"] = se_after
    o.rect("Events", name, cx, cy, w, h, props, "TransitionEvent")


# Door bottoms (the wall's foot) and x of each house door; the hand-over points of the game stand
# 14 or more units below each, clear of the door's zone.
DOORS = {
    "PlayerHouseDoor": (305, -144, "InPlayerHouseEvent"),
    "FighterHouseDoor": (559, -144, None),  # opened through the block "剣士の宿のドア"
    "OldPairHouseDoor": (-48, -48, "InOldPairHouseEvent"),
    "WitchHouseDoor": (-239.5, -80, "InWitchHouseEvent"),
    "FamilyHouseDoor": (816.5, 80, "InFamilyHouseEvent"),
    "CarpenterHouseDoor": (-271.5, 368, "InCarpenterHouseEvent"),
    "ChiefHouseDoor": (400, 176, "InChiefHouseEvent"),
}


def place_objects(o):
    # --- villagers ---------------------------------------------------------------------------
    npc(o, "FishingMaster", "FishingMaster", 752, -184, "RIGHT", "つり名人と話す")
    npc(o, "Danna", "Danna", 704, -228, "RIGHT", "旦那さんと話す")
    npc(o, "Carpenter", "Carpenter", 208, -32, "UP", "大工と話す")
    npc(o, "Fighter", "Fighter", 624, -184, "DOWN", "剣士と話す", active=False)
    npc(o, "KakurenboSon", "KakurenboSon", 728, 36, "DOWN", "かくれんぼ中の息子と話す")
    npc(o, "KakurenboBoy1", "KakurenboBoy1", 704, 24, "RIGHT", "かくれんぼ中の男の子1と話す")
    npc(o, "KakurenboGirl2", "KakurenboGirl2", 752, 24, "LEFT", "かくれんぼ中の女の子2と話す")
    npc(o, "KakurenboGirl1", "KakurenboGirl1", -320, -24, "DOWN", "かくれんぼ中の女の子1と話す")
    npc(o, "LadyA", "LadyA", -368, 604, "LEFT", "女性Aと話す")
    npc(o, "Yamishounin", "Yamishounin", 117, 700, "UP", "闇商人と話す")
    npc(o, "Touzoku", "Touzoku", 139, 700, "UP", "盗賊と話す")
    # The stall keeper talks across his stall: his zone reaches down over it.
    npc(o, "YamishouninShop", "Yamishounin", 688, 318, "DOWN", "闇商人と話す", active=False,
        zoneW=28, zoneH=48, zoneY=-6)
    npc(o, "Kanshinin", "Kanshinin", 128, 784, "DOWN", status="IDLE", active=False)
    npc(o, "Priest", "Priest", 1040, 204, "DOWN", "神父と話す", zoneH=32, zoneY=2)
    npc(o, "Sister", "Sister", 1000, 196, "DOWN", "シスターと話す")
    npc(o, "WhiteCat", "WhiteCat", 484, -40, "LEFT", "白ネコと話す", status="IDLE")
    npc(o, "BrownCat", "BrownCat", 900, 140, "DOWN", "茶ネコと話す", status="IDLE")
    npc(o, "BlackCat", "BlackCat", -120, 440, "RIGHT", "黒ネコと話す", status="IDLE")
    npc(o, "LeftSoldier", "SoldierLeft", 400, -300, "DOWN", "門番_左と話す", status="IDLE")
    npc(o, "RightSoldier", "SoldierRight", 464, -300, "DOWN", "門番_右と話す", status="IDLE")

    # --- objects -----------------------------------------------------------------------------
    for name, (x, yb, _) in DOORS.items():
        sprite(o, "Objects", name, "Sprites/Objects/Door", x, yb)
    sprite(o, "Objects", "ClosedInnDoor", "Sprites/Objects/Door", 432, -144)
    sprite(o, "Objects", "BrokenHouseDoor", "Sprites/Objects/BrokenHouseDoor", 800, 688)
    sprite(o, "Objects", "YamishouninStall", "Sprites/Objects/YamishouninStall", 688, 300,
           layer="Character", bodyW=32, bodyH=14, bodyY=7, parent="YamishouninShop")
    sprite(o, "Objects", "Takarabako", "Sprites/Objects/Takarabako", 520, 924, layer="Character",
           bodyW=14, bodyH=10, bodyY=5)
    sprite(o, "Objects", "Tsurizao", "Sprites/Objects/Tsurizao", 773, -230, layer="Character",
           order=1, active=False)
    sprite(o, "Objects", "Watermelon", "Sprites/Objects/Watermelon", -64, 76, layer="Character",
           bodyW=12, bodyH=8, bodyY=4, operation="スイカを調べる", zoneW=28, zoneH=28, zoneY=6)
    sprite(o, "Objects", "BeforeDaisha", "Sprites/Objects/DaishaBefore", 624, 556, layer="Character",
           bodyW=32, bodyH=14, bodyY=7)
    sprite(o, "Objects", "AfterDaisha", "Sprites/Objects/DaishaAfter", 680, 616, layer="Character",
           bodyW=30, bodyH=12, bodyY=6, active=False)
    sprite(o, "Objects", "BeforeAxKirikabu", "Sprites/Objects/AxKirikabuBefore", 248, 40,
           layer="Character", bodyW=12, bodyH=8, bodyY=4)
    sprite(o, "Objects", "AfterAxKirikabu", "Sprites/Objects/AxKirikabuAfter", 248, 40,
           layer="Character", bodyW=12, bodyH=8, bodyY=4, active=False)
    sprite(o, "Objects", "HashigoWall", "Sprites/Objects/HashigoWall", 520, 864, bodyW=16, bodyH=32,
           bodyY=16)
    sprite(o, "Objects", "Hashigo", "Sprites/Objects/Hashigo", 520, 864, active=False)

    # --- effects -----------------------------------------------------------------------------
    sprite(o, "Effects", "WaterSplash", "Sprites/Effects/Splash", 806, -240, layer="Effect",
           active=False)
    sprite(o, "Effects", "Warp", "Sprites/Effects/Warp", 128, 725, layer="Effect", active=False)
    sprite(o, "Effects", "UncurseAnim_0", "Sprites/Effects/Uncurse0", 1040, 178.5, layer="Effect",
           active=False)
    sprite(o, "Effects", "UncurseAnim_1", "Sprites/Effects/Uncurse1", 1040, 178.5, layer="Effect",
           active=False)
    # The fog over the whole village (the scene script adds the Smoke component).
    o.point("Effects", "Smoke", 368, 304, {"kind": "Fog", "sheet": "Sprites/Effects/Fog",
                                            "width": WX1 - WX0, "height": WY1 - WY0, "active": False})

    # --- events ------------------------------------------------------------------------------
    # Doors: walking into the doorway takes the hero in.
    for name, (x, yb, op) in DOORS.items():
        if op:
            reaching(o, name + "Event", x, yb - 1, 12, 6, op)
    search(o, "FighterHouseDoorEvent", 559, -146, 14, 8, "剣士の宿のドアを調べる")
    search(o, "ClosedDoorEvent", 432, -146, 14, 8, "開かないドアを調べる")
    search(o, "BrokenHouseFrontDoorEvent", 800, 686, 14, 8, "壊れた家のドアを調べる")
    search(o, "BrokenHouseBackDoorEvent", 800, 770, 20, 8, "壊れた家の裏口を調べる")
    search(o, "SmallBoardEvent", 232, -200, 22, 22, "小さい看板を調べる")
    search(o, "MiddleBoardEvent", 568, 344, 22, 22, "普通の看板を調べる")
    search(o, "HatakeEvent", -144, 96, 104, 72, "畑を調べる")
    search(o, "AppleWoodEvent", 24, 168, 22, 22, "りんごの木を調べる")
    search(o, "FishingPointEvent", 786, -237, 12, 28, "つりポイントを調べる", "Find")
    search(o, "AxKirikabuEvent", 248, 44, 26, 24, "オノの刺さった切り株を調べる")
    search(o, "IdoEvent", 552, 232, 24, 24, "井戸を調べる")
    search(o, "PostEvent", 888, 88, 22, 22, "ポストを調べる")
    search(o, "BrokenPostEvent", 728, 696, 22, 22, "壊れたポストを調べる")
    search(o, "BrokenKibakoEvent", 888, 712, 20, 20, "壊れた木箱を調べる")
    search(o, "BrokenTaruEvent", 920, 712, 20, 20, "壊れたタルを調べる")
    search(o, "WitchHouseSideTsuboEvent", -168, -72, 22, 22, "魔法使いの家の横のつぼを調べる")
    # Rides on the wall piece: once the ladder stands there, the wall (and this zone) is gone.
    search(o, "HashigoWallEvent", 520, 860, 16, 12, "ハシゴ壁を調べる", parent="HashigoWall")
    search(o, "TakarabakoEvent", 520, 926, 22, 22, "宝箱を調べる")
    reaching(o, "MeetKanshininEvent", 128, 724, 32, 16, "MeetTheKanshinin", active=False)
    # Scene exits.
    exit_(o, "ExitToCave", 1104, 508, 24, 16, "CAVE", "CAVE_EXIT", "UP")
    exit_(o, "ExitToForest", 128, 780, 32, 24, "FOREST", "FOREST_EXIT", "UP")

    # --- markers -----------------------------------------------------------------------------
    o.point("Markers", "VillageInit", 1040, 178.5)
    o.point("Markers", "FishingPosition", 769.5, -237)
    o.point("Markers", "OverhearPosition", 128, 667.5)
    o.point("Markers", "KanshininMeetPosition", 128, 620)


def merge_blocked(g):
    """Blocked tiles as few rectangles: runs along rows, then equal runs stacked downwards."""
    rects = []
    used = [[False] * COLS for _ in range(ROWS)]
    for r in range(ROWS):
        c = 0
        while c < COLS:
            if not g.blocked[r][c] or used[r][c]:
                c += 1
                continue
            c1 = c
            while c1 < COLS and g.blocked[r][c1] and not used[r][c1]:
                c1 += 1
            r1 = r + 1
            while r1 < ROWS and all(g.blocked[r1][k] and not used[r1][k] for k in range(c, c1)):
                r1 += 1
            for rr in range(r, r1):
                for k in range(c, c1):
                    used[rr][k] = True
            rects.append((c, r, c1, r1))
            c = c1
    return rects


def tile_layer(name, lid, cells, props=None):
    data = []
    for row in cells:
        for t in row:
            data.append(0 if t is None else TILES[t] + 1)
    layer = {"id": lid, "name": name, "type": "tilelayer", "x": 0, "y": 0, "width": COLS,
             "height": ROWS, "opacity": 1, "visible": True, "data": data}
    if props:
        layer["properties"] = props
    return layer


def keep_points(o):
    """Where people stand, zones lie and the hero is put: no tree is planted near them."""
    pts = []
    for layer in ("Characters", "Objects", "Effects", "Events", "Markers"):
        for ob in o.layers[layer]:
            if ob["name"] == "Smoke":
                continue
            wx = ob["x"] + ob.get("width", 0) / 2 - ORIGIN_X
            wy = ORIGIN_Y - ob["y"] - ob.get("height", 0) / 2
            pts.append((wx, wy))
    for (x, y) in [(305, -166), (559, -166), (-48, -68), (816.5, 59), (-239.5, -100), (-271.5, 348),
                   (400, 155), (800, 670), (1105, 480), (128, 745), (1040, 178.5), (240, 220),
                   (-405, 605), (496, 856), (182, 692), (-42, 515), (-8.5, 513), (769.5, -237)]:
        pts.append((x, y))
    return pts


def build_map():
    o = Objects()
    place_objects(o)
    g = build_grid(keep_points(o))
    for (c0, r0, c1, r1) in merge_blocked(g):
        o._add("Collision", {"name": "", "x": c0 * TILE, "y": r0 * TILE, "width": (c1 - c0) * TILE,
                             "height": (r1 - r0) * TILE}, None)
    # Beyond the edges, so nothing can leave through a gap.
    for (x, y, w, h) in [(-32, -32, COLS * TILE + 64, 32), (-32, ROWS * TILE, COLS * TILE + 64, 32),
                         (-32, 0, 32, ROWS * TILE), (COLS * TILE, 0, 32, ROWS * TILE)]:
        o._add("Collision", {"name": "Edge", "x": x, "y": y, "width": w, "height": h}, None)

    layers = [tile_layer("Ground", 1, g.ground), tile_layer("Decor", 2, g.decor)]
    lid = 3
    for name in ("Characters", "Objects", "Effects", "Events", "Collision", "Markers"):
        layers.append({"id": lid, "name": name, "type": "objectgroup", "x": 0, "y": 0, "opacity": 1,
                       "visible": True, "draworder": "topdown", "objects": o.layers[name]})
        lid += 1
    return {
        "type": "map", "version": "1.8", "tiledversion": "1.8.2", "orientation": "orthogonal",
        "renderorder": "right-down", "width": COLS, "height": ROWS, "tilewidth": TILE,
        "tileheight": TILE, "infinite": False, "nextlayerid": lid, "nextobjectid": o.next_id,
        "backgroundcolor": "#2f5a2a",
        "properties": [{"name": "bgm", "type": "string", "value": "Village"},
                       {"name": "originX", "type": "float", "value": float(ORIGIN_X)},
                       {"name": "originY", "type": "float", "value": float(ORIGIN_Y)}],
        "tilesets": [{"firstgid": 1, "name": "Village", "image": "Tilesets/Village.png",
                      "imagewidth": 128, "imageheight": 112, "tilewidth": 16, "tileheight": 16,
                      "columns": 8, "tilecount": 56, "margin": 0, "spacing": 0}],
        "layers": layers,
    }, g


# Hand-over points of the game that lie in the village (CharacterPosition), and where scripts put
# the hero or a villager.
FIXED_POINTS = {
    "VILLAGE_INIT": (1040, 178.5), "PLAYER_HOUSE_ENTRANCE": (305, -166),
    "FIGHTER_HOUSE_ENTRANCE": (559, -166), "OLD_PAIR_HOUSE_ENTRANCE": (-48, -68),
    "FAMILY_HOUSE_ENTRANCE": (816.5, 59), "WITCH_HOUSE_ENTRANCE": (-239.5, -100),
    "CARPENTER_HOUSE_ENTRANCE": (-271.5, 348), "CHIEF_HOUSE_ENTRANCE": (400, 155),
    "BROKEN_HOUSE_ENTRANCE": (800, 670), "CAVE_ENTRANCE": (1105, 480), "FOREST_ENTRANCE": (128, 745),
    "fishing": (769.5, -237), "overhearing": (128, 667.5), "watcher meeting": (128, 620),
    "watcher stop": (128, 725), "carpenter after": (240, 220), "girl 2 hiding": (-405, 605),
    "thief at the wall": (496, 856), "fighter back": (182, 692), "marketeer caught": (-42, 515),
    "thief caught": (-8.5, 513),
}
# Where the walkable area may touch the map's edge (the south gate, the forest path and the
# chest's court, closed there by the edge colliders).
OPEN_EDGES = [(416, WY0, 448, WY0 + 32), (112, WY1 - 32, 144, WY1), (464, WY1 - 32, 592, WY1)]


def tile_at(wx, wy):
    return int((wx - WX0) // TILE), int((WY1 - wy) // TILE)


def check_map(g):
    """Every fixed point stands on open ground that the hero can reach from the church, and the
    open ground meets the map's edge only at the two openings."""
    problems = []
    start = tile_at(*FIXED_POINTS["VILLAGE_INIT"])
    seen, todo = {start}, [start]
    while todo:
        c, r = todo.pop()
        for dc, dr in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            n = (c + dc, r + dr)
            if 0 <= n[0] < COLS and 0 <= n[1] < ROWS and n not in seen and not g.blocked[n[1]][n[0]]:
                seen.add(n)
                todo.append(n)
    for name, (x, y) in FIXED_POINTS.items():
        t = tile_at(x, y)
        if g.blocked[t[1]][t[0]]:
            problems.append("%s %s stands on a blocked tile" % (name, (x, y)))
        elif t not in seen:
            problems.append("%s %s cannot be reached" % (name, (x, y)))
    for (c, r) in seen:
        if c in (0, COLS - 1) or r in (0, ROWS - 1):
            wx, wy = WX0 + c * TILE, WY1 - (r + 1) * TILE
            if not any(x0 <= wx < x1 and y0 <= wy < y1 for (x0, y0, x1, y1) in OPEN_EDGES):
                problems.append("open ground at the edge: tile %s (world %s)" % ((c, r), (wx, wy)))
    if problems:
        sys.exit("the village map does not hold together:\n  " + "\n  ".join(problems))


def check_tileset(path):
    with open(path, encoding="utf-8") as f:
        names = json.load(f)["tileNames"]
    bad = {k: v for k, v in TILES.items() if names.get(k) != v}
    if bad:
        sys.exit("tile ids differ from %s: %s" % (path, bad))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--tileset", help="generated Tilesets/Village.json to check the tile ids against")
    ap.add_argument("--out", default=os.path.join(ROOT, "content", "scenes", "Village.tmj"))
    args = ap.parse_args()
    if args.tileset:
        check_tileset(args.tileset)
    m, g = build_map()
    check_map(g)
    with open(args.out, "w", encoding="utf-8") as f:
        json.dump(m, f, ensure_ascii=False, indent=1)
        f.write("\n")
    print("wrote %s (%dx%d tiles, %d objects)" % (args.out, COLS, ROWS, m["nextobjectid"] - 1))


if __name__ == "__main__":
    main()
