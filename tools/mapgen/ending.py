#!/usr/bin/env python3
"""Writes the maps of the two ending cut-scenes (content/scenes/Ending_0.tmj, Ending_1.tmj).

    tools/mapgen/ending.py [--assets <build>/assets] [--out content/scenes]

Tile ids come from the Village tileset that genart draws (its "tileNames"), so run it after a build;
without --assets the first build folder that has the tilesets is used. One map pixel is one world
unit: world.x = mapX - originX, world.y = originY - mapY. The maps are written with the same pieces
as the openings' (opening.py).

Ending_0, the village on the day of its festival. One street runs north to south through it on
x = 176..208 (the hero, the swordsman and the running children keep to its middle, x = 192/193):
the festival square at its north end (the thief and the dealer; the children run in to y = 657),
the church to the west of the square's road (the nun and the priest), the carpenter and the
fishing master by the pond, the lady and the white cat in the flower garden, the chief's house
with its door at x = 344 (the chief steps out to y = 130 and walks to x = 250 to meet the hero at
y = 130 and the swordsman at y = 165), the witch and the family along the street further south,
and the south wall, whose gate the two gatekeepers hold (they step up to y = -365 and aside to
x = 139 and 245; the hero walks out to y = -500). The camera points lie along the tour: 0 over the
church, 0_1 a little below it (the drift while the screen is covered), 1 on the square, 2 on the
pond's row, 3 east over the pond, 4 at the chief's door, 5 between the chief and the hero.

Ending_1, the epilogue: a dark stage with one row of meadow where the chicken walks on from the
right to x = 0 and off to x = -100. The scrolling text and the closing picture are interface
(content/ui/Ending_1.json).

The cut-scene figures are point objects with the properties "character" (a sheet below
Sprites/Characters), "facing" and "active"; the door is a rectangle with "sprite" (a sheet below
Sprites/Objects) standing on its bottom edge. The game builds them (HouseScenes::BuildCast).
"""

import os
import random
import string
import sys

from opening import Tileset, figure, marker, parse_args, write_map
from tiled import prop

TILE = 16

# Ending_0's extent in world units (multiples of the tile size).
X0, X1 = -272, 592
Y0, Y1 = -576, 800
ORIGIN = (-X0, Y1)

STREET_X0, STREET_X1 = 176, 208
WALL_Y = -416  # the south wall's bottom; it is two tiles high
GATE_X0, GATE_X1 = 144, 240
DOOR_X = 344  # the chief's door


class Painter:
    """Two grids of tile names, ground and overlay, painted by world rectangles."""

    def __init__(self, x0, y0, x1, y1):
        self.x0, self.y0, self.x1, self.y1 = x0, y0, x1, y1
        self.cols, self.rows = (x1 - x0) // TILE, (y1 - y0) // TILE
        self.ground = [["grass"] * self.cols for _ in range(self.rows)]
        self.overlay = [[None] * self.cols for _ in range(self.rows)]

    def cells(self, x0, y0, x1, y1):
        for wy in range(y0, y1, TILE):
            r = (self.y1 - wy) // TILE - 1
            for wx in range(x0, x1, TILE):
                c = (wx - self.x0) // TILE
                if 0 <= r < self.rows and 0 <= c < self.cols:
                    yield r, c, wx, wy

    def fill(self, x0, y0, x1, y1, tile, layer="ground"):
        for r, c, _, _ in self.cells(x0, y0, x1, y1):
            getattr(self, layer)[r][c] = tile

    def put(self, wx, wy, tile, layer="overlay"):
        """One tile whose bottom-left corner is world (wx, wy)."""
        self.fill(wx, wy, wx + TILE, wy + TILE, tile, layer)

    def free(self, wx, wy):
        for r, c, _, _ in self.cells(wx, wy, wx + TILE, wy + TILE):
            return self.overlay[r][c] is None and self.ground[r][c] in ("grass", "grass_2", "grass_flowers")
        return False

    def rows_of(self, layer):
        """The layer as rows of one character a tile, and the legend of the characters."""
        names = sorted({t for row in getattr(self, layer) for t in row if t})
        pool = string.ascii_letters + string.digits + "!#$%&*+-./:;<=>?@^_~"
        if len(names) > len(pool):
            sys.exit("ending.py: more tile kinds than legend characters")
        legend = dict(zip(pool, names))
        code = {name: ch for ch, name in legend.items()}
        rows = ["".join(code[t] if t else " " for t in row) for row in getattr(self, layer)]
        return rows, legend


def paint_building(p, x0, x1, yb, roof, wall_rows=2, wall="house_wall", window="house_window"):
    """A house seen from the south: wall rows from yb up, three roof rows above."""
    for i in range(wall_rows):
        y = yb + TILE * i
        for r, c, wx, _ in p.cells(x0, y, x1, y + TILE):
            p.ground[r][c] = window if (i == wall_rows - 1 and (wx - x0) // TILE % 3 == 1) else wall
    ry = yb + TILE * wall_rows
    p.fill(x0, ry, x1, ry + TILE, "roof_%s_eave" % roof)
    p.fill(x0, ry + TILE, x1, ry + 3 * TILE, "roof_%s" % roof)
    if roof != "green":
        p.fill(x0, ry + 2 * TILE, x1, ry + 3 * TILE, "roof_%s_ridge" % roof)


def paint_path(p, x0, y0, x1, y1, tile="path"):
    for r, c, wx, wy in p.cells(x0, y0, x1, y1):
        p.ground[r][c] = "path_2" if tile == "path" and (wx // TILE + wy // TILE) % 5 == 0 else tile


def paint_village(p, rnd):
    for r in range(p.rows):
        for c in range(p.cols):
            v = rnd.random()
            p.ground[r][c] = "grass_2" if v < 0.2 else ("grass_flowers" if v < 0.26 else "grass")
    # The woods all round; the street leaves through them to the south.
    for (x0, y0, x1, y1) in [(X0, Y0, X1, Y0 + 32), (X0, Y1 - 48, X1, Y1), (X0, Y0, X0 + 48, Y1),
                             (X1 - 48, Y0, X1, Y1)]:
        p.fill(x0, y0, x1, y1, "tree", "overlay")
    p.fill(STREET_X0, Y0, STREET_X1, Y0 + 32, None, "overlay")

    paint_path(p, STREET_X0, Y0, STREET_X1, 720)
    paint_path(p, 96, 560, 288, 704, "pavement")       # the festival square
    paint_path(p, -112, 400, STREET_X0, 432)            # church road
    paint_path(p, 208, 112, 352, 144)                   # the chief's door to the street
    paint_path(p, 320, 144, 352, 176)
    paint_path(p, 80, -32, STREET_X0, -16)              # the witch's door
    paint_path(p, 208, -80, 288, -64)                   # the family's door

    # The church west of its road, the chief's house, the witch's and the family's.
    paint_building(p, -176, -48, 432, "blue", wall_rows=3, wall="church_wall", window="church_window")
    p.put(-128, 432, "house_doorway", "ground")
    p.put(-112, 432, "house_doorway", "ground")
    p.put(-112, 512, "church_cross")
    paint_building(p, 272, 400, 176, "green", wall_rows=3)
    paint_building(p, 48, 144, -16, "blue")
    p.put(96, -16, "house_doorway", "ground")
    paint_building(p, 240, 352, -64, "red")
    p.put(272, -64, "house_doorway", "ground")
    paint_building(p, -208, -96, -128, "red")
    paint_building(p, 288, 416, -256, "green")

    # The pond east of the street, where the fishing master stands.
    x0, y0, x1, y1 = 288, 384, 432, 480
    p.fill(x0, y0, x1, y1, "water")
    p.fill(x0, y1 - TILE, x1, y1, "water_shore_top")
    p.fill(x0, y0, x1, y0 + TILE, "water_shore_bottom")
    p.fill(x0, y0, x0 + TILE, y1, "water_shore_left")
    p.fill(x1 - TILE, y0, x1, y1, "water_shore_right")

    # The south wall and its gate.
    p.fill(X0, WALL_Y, X1, WALL_Y + TILE, "wall_face", "ground")
    p.fill(X0, WALL_Y + TILE, X1, WALL_Y + 2 * TILE, "wall_top", "ground")
    paint_path(p, GATE_X0, WALL_Y - 16, GATE_X1, WALL_Y + 48)


def dress_for_the_festival(p, rnd):
    # Lamps down both sides of the street and round the square, flowers under them.
    for y in range(-384, 560, 64):
        for x in (STREET_X0 - 16, STREET_X1):
            if p.free(x, y):
                p.put(x, y, "lamp")
            if p.free(x, y - 16):
                p.put(x, y - 16, "flowers")
    for x in range(96, 288, 32):
        for y in (544, 704):
            if p.free(x, y):
                p.put(x, y, "lamp" if (x // 32) % 2 == 0 else "flowers")
    # Stalls on the square: barrels, crates, pots, the notice of the feast and the well.
    for (x, y, t) in [(112, 672, "barrel"), (128, 672, "crate"), (256, 672, "barrel"),
                      (240, 672, "pot"), (112, 592, "crate"), (256, 592, "barrel"), (96, 640, "sign_board"),
                      (272, 624, "well")]:
        p.put(x, y, t)
    # The flower garden where the lady and the white cat are.
    for y in range(288, 368, 16):
        for x in range(256, 400, 16):
            if (x // 16 + y // 16) % 2 == 0 and p.free(x, y) and not (288 <= x < 368 and 304 <= y < 336):
                p.put(x, y, "flowers")
    # The carpenter's logs, the family's fence, the witch's pot.
    p.put(240, 480, "log")
    p.put(256, 480, "log")
    for x in range(224, 352, 16):
        p.put(x, -144, "fence_h")
    p.put(32, -16, "pot")
    # Trees and bushes on the free grass, clear of the people and the walks.
    keep = [(STREET_X0 - 48, -576, STREET_X1 + 48, 720), (-176, 368, 176, 432), (200, 80, 480, 176),
            (96, -160, 320, 16), (100, -420, 280, -340), (200, 300, 400, 470)]

    def clear(x, y):
        return not any(a <= x < b and c <= y < d for (a, c, b, d) in keep)
    for _ in range(260):
        x = rnd.randrange(X0 + 48, X1 - 48, 16)
        y = rnd.randrange(Y0 + 32, Y1 - 48, 16)
        if clear(x, y) and p.free(x, y):
            v = rnd.random()
            p.put(x, y, "tree" if v < 0.45 else "bush" if v < 0.65 else "flowers" if v < 0.85 else "tall_grass")


def ending_0():
    rnd = random.Random(20240807)
    p = Painter(X0, Y0, X1, Y1)
    paint_village(p, rnd)
    dress_for_the_festival(p, rnd)
    ground, ground_legend = p.rows_of("ground")
    overlay, overlay_legend = p.rows_of("overlay")
    o = ORIGIN

    def who(name, sheet, x, y, facing="DOWN", active=True):
        return figure(name, sheet, (x, y), o, facing, active)

    def picture(name, sheet, x, bottom, w, h):
        return ("Objects", {"name": name, "type": "", "x": x - w / 2 + o[0], "y": o[1] - (bottom + h),
                            "width": w, "height": h, "rotation": 0, "visible": True,
                            "properties": [prop("sprite", sheet)]})

    def door(name, bottom):
        return ("Objects", {"name": name, "type": "", "x": DOOR_X - 8 + o[0], "y": o[1] - (bottom + 16),
                            "width": 16, "height": 16, "rotation": 0, "visible": True,
                            "properties": [prop("sprite", "Door")]})
    # Garlands over the street, across the square, before the church and the chief's house.
    garlands = [(192, y) for y in (-320, -176, -32, 64, 256, 352, 448)] + [(136, 600), (248, 600), (136, 664), (248, 664),
                                                          (-88, 376), (300, 96)]
    dressing = [picture("Bunting_%d" % i, "Bunting", x, y, 48, 28) for i, (x, y) in enumerate(garlands)]
    scene = {
        "name": "Ending_0", "origin": o, "background": "#2f5a2a", "bgm": "Country",
        "ground": ground, "overlay": overlay,
        "objects": [
            # The church.
            who("Sister", "Sister", -104, 408),
            who("Priest", "Priest", -72, 412),
            # The festival square.
            who("Yamishounin", "Yamishounin", 144, 636, "RIGHT"),
            who("Touzoku", "Touzoku", 240, 636, "LEFT"),
            # By the pond.
            who("Carpenter", "Carpenter", 250, 460),
            who("FishingMaster", "FishingMaster", 276, 424, "RIGHT"),
            # The flower garden.
            who("LadyA", "LadyA", 304, 318),
            who("WhiteCat", "WhiteCat", 344, 312, "LEFT"),
            # The chief behind his door, the door itself.
            who("Chief", "Chief", DOOR_X, 172),
            # The door that opens and is gone once the chief is out, and the shut door behind it
            # (a unit higher, so drawn first) that stays.
            door("ChiefHouseDoorShut", 177),
            door("ChiefHouseDoor", 176),
            # The children who run in, hidden until then.
            who("Girl_0", "KakurenboGirl1", 352, 96, "LEFT", active=False),
            who("Boy_0", "KakurenboBoy1", 378, 116, "LEFT", active=False),
            who("Girl_1", "KakurenboGirl2", 402, 84, "LEFT", active=False),
            # The hero and the swordsman come down from the square when the chief calls.
            who("HeroNpc", "Hero", 192, 330, active=False),
            who("Fighter", "Fighter", 192, 365, active=False),
            # Along the street further south.
            who("Witch", "Witch", 148, -30),
            who("Father", "Danna", 232, -96),
            who("Mother", "Okusan", 258, -96),
            who("Boy_1", "KakurenboSon", 232, -122),
            who("Girl_2", "Daughter", 258, -122),
            # The gatekeepers in the gateway, looking out.
            who("LeftSoldier", "SoldierLeft", 176, -398),
            who("RightSoldier", "SoldierRight", 208, -398),
            *dressing,
            marker("CameraStart", (-80, 660), o),
            marker("CameraPosition_0", (-80, 440), o),
            marker("CameraPosition_0_1", (-80, 330), o),
            marker("CameraPosition_1", (192, 632), o),
            marker("CameraPosition_2", (192, 440), o),
            marker("CameraPosition_3", (330, 440), o),
            marker("CameraPosition_4", (330, 140), o),
            marker("CameraPosition_5", (222, 140), o),
        ],
    }
    return scene, ground_legend, overlay_legend


def ending_1():
    # 24 x 18 tiles, x from -192 to 192, y from 144 down to -144: dark, but for one row of meadow
    # that the chicken walks along (thin, so the scrolling text stays easy to read over it).
    p = Painter(-192, -144, 192, 144)
    p.fill(-192, -144, 192, 144, None)
    rnd = random.Random(7)
    for r, c, wx, wy in p.cells(-192, -48, 192, -32):
        v = rnd.random()
        p.ground[r][c] = "grass_2" if v < 0.3 else ("grass_flowers" if v < 0.5 else "grass")
    for x in (-176, -112, 80, 144):
        p.put(x, -48, "flowers")
    ground, ground_legend = p.rows_of("ground")
    overlay, overlay_legend = p.rows_of("overlay")
    o = (192, 144)
    scene = {
        "name": "Ending_1", "origin": o, "background": "#000000", "bgm": "Village",
        "ground": ground, "overlay": overlay,
        "objects": [
            figure("Chicken", "Chicken", (100, -36), o, "LEFT"),
            marker("CameraStart", (0, 0), o),
        ],
    }
    return scene, ground_legend, overlay_legend


def main():
    assets, out = parse_args(__doc__.splitlines()[0], ("Village",))
    village = Tileset(os.path.join(assets, "Tilesets", "Village.json"), 1)
    for make in (ending_0, ending_1):
        scene, ground_legend, overlay_legend = make()
        write_map(out, scene, village, ground_legend, overlay_legend)


if __name__ == "__main__":
    main()
