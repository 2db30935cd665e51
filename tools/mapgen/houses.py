#!/usr/bin/env python3
"""Writes the maps of the hero's house and the other houses (content/scenes/<Name>.tmj).

    tools/mapgen/houses.py [--tileset <asset-dir>/Tilesets/House.json] [--out content/scenes]

The tile ids come from the House tileset that genart draws (its "tileNames"), so run it after a
build; without --tileset the first build folder that has the tileset is used. One map pixel is one
world unit: world.x = mapX - originX, world.y = originY - mapY. Every house puts the middle of its
door column at x = -16 and the bottom edge of its floor at y = -200, so the hero's hand-over point
inside the door, (-16, -190), stands on the last floor row. The door is in column 5 unless a house
says otherwise (its "originX"): the witch's and the carpenter's rooms reach further west of it.
"""

import argparse
import glob
import json
import os
import sys

from tiled import embedded_tileset, prop

TILE = 16
DOOR_COL = 5
FLOOR_BOTTOM_Y = -200


def origin_x(door_col=DOOR_COL):
    """Puts the centre of the door column at x = -16."""
    return TILE * door_col + 24


ORIGIN_X = origin_x()
# The village's music goes on indoors.
BGM = "Village"

# Layout characters. Ground layer:
GROUND = {
    "T": "wall_top",
    "F": "wall_face",
    "W": "wall_window",
    "P": "wall_picture",
    "H": "fireplace",
    ".": "floor_wood",
    ",": "floor_wood_dark",
    "r": "carpet_red",
    "u": "carpet_blue",
    "m": "doormat",
    "M": "wall_memo",
    "V": "wall_face_purple",
    "_": "floor_stone",
}
# Furniture layer (drawn over the ground; " " or "." is empty):
FURNITURE = {
    "b": "bed_head",
    "B": "bed_foot",
    "t": "table",
    "c": "chair",
    "s": "bookshelf_top",
    "S": "bookshelf_bottom",
    "x": "dish_shelf_top",
    "X": "dish_shelf_bottom",
    "d": "drawer",
    "w": "wardrobe_top",
    "W": "wardrobe_bottom",
    "p": "pot",
    "e": "barrel",
    "q": "crate",
    "g": "plant",
    "k": "book_on_desk",
    "f": "food_plate",
    "o": "counter",
    "v": "potion_shelf_top",
    "Y": "potion_shelf_bottom",
    "i": "firewood",
    "n": "telescope",
}

EXIT_SOUNDS = {"seBefore": "system_open_wood_door1", "seAfter": "system_close_wood_door1"}


def origin_y(rows):
    # Row `rows - 1` is the bottom wall; the floor ends at the top of it.
    return TILE * (rows - 1) + FLOOR_BOTTOM_Y


def tile_rect(c0, r0, c1=None, r1=None, margin=0):
    """Map-pixel rectangle (x, y, w, h) over tiles c0..c1, r0..r1, grown by margin."""
    c1 = c0 if c1 is None else c1
    r1 = r0 if r1 is None else r1
    return (TILE * c0 - margin, TILE * r0 - margin, TILE * (c1 - c0 + 1) + 2 * margin,
            TILE * (r1 - r0 + 1) + 2 * margin)


def world_to_map(x, y, rows, door_col=DOOR_COL):
    """Map pixel of world point (x, y) in a house of `rows` rows."""
    return (x + origin_x(door_col), origin_y(rows) - y)


def front(c0, r, c1=None, reach=6):
    """Map-pixel rectangle over tiles c0..c1 of row r, reaching `reach` below it: a search zone
    met by the hero standing under the tiles and facing up."""
    c1 = c0 if c1 is None else c1
    return (TILE * c0, TILE * r, TILE * (c1 - c0 + 1), TILE + reach)


def feet(col, row):
    """Map pixel of a character's feet standing on tile (col, row)."""
    return (TILE * col + TILE / 2, TILE * row + TILE - 4)


def search(name, operation, rect, balloon="Question", active=True, parent=None):
    """A search zone; with parent, it rides on that object and is hidden with it."""
    props = {"operation": operation, "balloon": balloon}
    if parent:
        props["parent"] = parent
    return {"layer": "Events", "name": name, "type": "SearchEvent", "rect": rect, "props": props,
            "active": active}


def npc(name, sheet, operation, at, facing="DOWN", active=True, body=None, zone=32):
    # body: (width, height, below the feet) of the solid body, when not the game's 12 x 16 from 8
    # below the feet.
    """A villager: its talk zone is the object itself, the figure is built on it by the game.
    Without an operation there is no talk zone, only the figure (shown by the scene's script)."""
    x, y = at
    props = {"operation": operation, "balloon": "Talk", "collider": "trigger"} if operation else \
        {"collider": "none"}
    props.update({"character": sheet, "facing": facing})
    if body:
        props["bodyWidth"], props["bodyHeight"], props["bodyBelowFeet"] = body
    return {"layer": "Characters", "name": name, "type": "SearchEvent" if operation else "",
            "rect": (x - zone / 2, y - zone / 2, zone, zone), "props": props, "active": active}


def sprite(name, sheet, rect, solid=True, active=True, order=0):
    """A sprite standing on the bottom edge of rect; rect is also its solid footprint. A higher
    `order` draws over the others of its sorting layer (things inside the cauldron)."""
    props = {"sprite": sheet, "collider": "solid" if solid else "none"}
    if order:
        props["order"] = order
    return {"layer": "Objects", "name": name, "type": "", "rect": rect, "props": props, "active": active}


def effect(name, sheet, at, active=False):
    """An effect of Sprites/Effects playing at the map point `at` (its pivot there), drawn among
    the furniture: half a unit in front of what stands at `at`, so it shows over that."""
    x, y = at
    return {"layer": "Effects", "name": name, "type": "", "point": (x, y + 0.5),
            "props": {"effect": sheet, "collider": "none"}, "active": active}


def tile_object(name, tile, col, row, active=True):
    return {"layer": "Objects", "name": name, "tile": tile, "col": col, "row": row, "active": active}


def exit_event(name, rect, scene, position_member, direction, sounds):
    """A scene-exit trigger to `scene` (a member of the exit table), handing the hero over at
    `position_member` facing `direction`."""
    props = {"targetScene": scene, "targetPosition": position_member, "initialDirection": direction}
    props.update(sounds)
    return {"layer": "Events", "name": name, "type": "TransitionEvent", "rect": rect, "props": props}


def house_exit(position_member, rows, door_col=DOOR_COL):
    """The exit in the doorway of the bottom wall, back to the village in front of this house."""
    x, y, w, h = tile_rect(door_col, rows - 1)
    return exit_event("ExitEvent", (x, y + 2, w, h - 2), "VILLAGE", position_member, "DOWN", EXIT_SOUNDS)


def below_door(rows, door_col=DOOR_COL, cols=1):
    """Keeps the hero inside when he stands in the doorway."""
    return {"layer": "Collision", "name": "BelowDoor", "type": "",
            "rect": tile_rect(door_col, rows, door_col + cols - 1)}


# ---------------------------------------------------------------------------------------------
# The houses. Rows of the ground layer, rows of the furniture layer (same size), objects.

PLAYER_HOUSE_ROWS = 17
PLAYER_HOUSE = {
    "name": "PlayerHouse",
    "ground": [
        "TTTTTTTTTTTT",
        "TFHFWPFFFWFT",
        "T..........T",
        "T..........T",
        "T..........T",
        "T..........T",
        "T..........T",
        "T..........T",
        "T..........T",
        "T...rr.....T",
        "T..........T",
        "T..........T",
        "T..........T",
        "T..........T",
        "T..........T",
        "T....m.....T",
        "TTTTT,TTTTTT",
    ],
    "furniture": [
        "............",
        ".......ss...",
        ".g..b..SS.d.",
        "....B.......",
        "............",
        "............",
        "......ctfc..",
        "............",
        "............",
        "............",
        "............",
        "............",
        "............",
        "............",
        "............",
        ".pe......qp.",
        "............",
    ],
    "objects": [
        search("RightTsubo", "右のつぼを調べる", tile_rect(10, 15, margin=6)),
        search("LeftTsubo", "左のつぼを調べる", tile_rect(1, 15, margin=6)),
        search("Hikidashi", "ひきだしを調べる", tile_rect(10, 2, margin=6)),
        search("Hondana", "ほんだなを調べる", tile_rect(7, 2, 8, 2, margin=6)),
        # The closed front door: the search zone in front of it; the door itself (sprite and
        # solid body) is put under the zone by the game, so both go away together.
        search("DoorEvent", "ドアを調べる", (TILE * DOOR_COL - 4, TILE * 15 + 4, TILE + 8, TILE),
               active=False),
        sprite("ClosedDoor", "Door", tile_rect(DOOR_COL, PLAYER_HOUSE_ROWS - 1)),
        dict(house_exit("PLAYER_HOUSE_ENTRANCE", PLAYER_HOUSE_ROWS), active=False),
        below_door(PLAYER_HOUSE_ROWS),
    ],
}

FIGHTER_HOUSE_ROWS = 13
FIGHTER_HOUSE = {
    "name": "FighterHouse",
    "ground": [
        "TTTTTTTTTTTT",
        "TFWFFPFFWFFT",
        "T..........T",
        "T..........T",
        "T..........T",
        "T..........T",
        "T......uu..T",
        "T..........T",
        "T..........T",
        "T..........T",
        "T..........T",
        "T....m.....T",
        "TTTTT,TTTTTT",
    ],
    "furniture": [
        "............",
        "..........w.",
        ".b.b......W.",
        ".B.B........",
        "............",
        "............",
        "........kc..",
        "............",
        "............",
        ".e........g.",
        ".q..........",
        "............",
        "............",
    ],
    "objects": [
        npc("Fighter", "Fighter", "剣士と話す", feet(7, 4)),
        house_exit("FIGHTER_HOUSE_ENTRANCE", FIGHTER_HOUSE_ROWS),
        below_door(FIGHTER_HOUSE_ROWS),
    ],
}

OLD_PAIR_HOUSE_ROWS = 16
OLD_PAIR_HOUSE = {
    "name": "OldPairHouse",
    "ground": [
        "TTTTTTTTTTTTTTTTTTTTTTTTTT",
        "TFFFWFFPFFWFFFFFHFFFWFFFFT",
        "T........................T",
        "T........................T",
        "T....................rr..T",
        "T........................T",
        "T........................T",
        "T........................T",
        "T........................T",
        "T........................T",
        "T........................T",
        "T........................T",
        "T........................T",
        "T........................T",
        "T....m...................T",
        "TTTTT,TTTTTTTTTTTTTTTTTTTT",
    ],
    "furniture": [
        "..........................",
        "...w......xx......ss......",
        "...W......XX......SS..c...",
        ".g.......................g",
        "..........................",
        "..........................",
        "..........................",
        ".......ctfc...............",
        "..........................",
        "..........................",
        "..........................",
        "..........................",
        ".e........................",
        ".q.....................pe.",
        "..........................",
        "..........................",
    ],
    "objects": [
        # The grandfather's place by his chair: (256, -12) in the world; the hero is put at
        # (235, -12) beside him for the hand-over.
        npc("OldMan", "OldMan", "おじいちゃんと話す", (ORIGIN_X + 256, origin_y(OLD_PAIR_HOUSE_ROWS) + 12),
            active=False),
        npc("OldWoman", "OldWoman", "おばあちゃんと話す", feet(9, 4)),
        search("Tansu", "タンスを調べる", tile_rect(3, 2, margin=6)),
        house_exit("OLD_PAIR_HOUSE_ENTRANCE", OLD_PAIR_HOUSE_ROWS),
        below_door(OLD_PAIR_HOUSE_ROWS),
    ],
}

FAMILY_HOUSE_ROWS = 15
FAMILY_HOUSE = {
    "name": "FamilyHouse",
    "ground": [
        "TTTTTTTTTTTTTTTT",
        "TFWFFPFFFWFFFFFT",
        "T..............T",
        "T..............T",
        "T..............T",
        "T..............T",
        "T..............T",
        "T..............T",
        "T.......uu.....T",
        "T..............T",
        "T..............T",
        "T..............T",
        "T..............T",
        "T....m.........T",
        "TTTTT,TTTTTTTTTT",
    ],
    "furniture": [
        "................",
        "..........xx....",
        "..........XX.d..",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "..............e.",
        ".g............p.",
        "................",
        "................",
    ],
    "objects": [
        # The girl in bed (the sprite is the bed); her empty bed shows once she is up.
        # Every state of her sheet shows the bed; "UP" keeps her pose apart from a turn to the hero.
        npc("SleepGirl", "SleepGirl", "寝てる女の子と話す", (TILE * 1 + 8, TILE * 4 - 1), facing="UP",
            body=(14, 24, 2)),
        tile_object("EmptyBedHead", "bed_head", 1, 2, active=False),
        tile_object("EmptyBedFoot", "bed_foot", 1, 3, active=False),
        npc("WakeupGirl", "Daughter", "女の子と話す", feet(3, 4), active=False),
        npc("Okusan", "Okusan", "奥さんと話す", feet(11, 4)),
        npc("Danna", "Danna", "旦那さんと話す", feet(11, 8), facing="LEFT", active=False),
        npc("Boy", "KakurenboSon", "男の子と話す", feet(5, 8), facing="RIGHT", active=False),
        sprite("BeforeTable", "BeforeTable", tile_rect(7, 7, 8, 7)),
        sprite("AfterTable", "AfterTable", tile_rect(7, 7, 8, 7), active=False),
        search("Tsubo", "つぼを調べる", tile_rect(14, 12, margin=6)),
        search("Hikidashi", "ひきだしを調べる", tile_rect(13, 2, margin=6)),
        house_exit("FAMILY_HOUSE_ENTRANCE", FAMILY_HOUSE_ROWS),
        below_door(FAMILY_HOUSE_ROWS),
    ],
}

# The witch's house: the door at the east end, the cauldron on its stove under the window, three
# memos on the walls and the chicken in the west. The hero is put at (-235, -54) facing west to
# give the chicken the medicine, so the chicken stands at (-256, -54).
WITCH_HOUSE_ROWS = 17
WITCH_HOUSE_DOOR = 17
WITCH_CHICKEN = world_to_map(-256, -54, WITCH_HOUSE_ROWS, WITCH_HOUSE_DOOR)
WITCH_STOVE = tile_rect(12, 3)
# The cauldron sits on the stove: its feet on the stove's top edge, 12 units over its foot.
WITCH_KAMA = (WITCH_STOVE[0], WITCH_STOVE[1] - 12, TILE, TILE)
WITCH_HOUSE = {
    "name": "WitchHouse",
    "originX": origin_x(WITCH_HOUSE_DOOR),
    "ground": [
        "TTTTTTTTTTTTTTTTTTTTT",
        "TVVVVMVVVVMVWVVMVVWVT",
        "T..........____.....T",
        "T..........____.....T",
        "T..........____.....T",
        "T...................T",
        "Tuuuu...............T",
        "Tuuuu...............T",
        "T...................T",
        "T...................T",
        "T...................T",
        "T.........rr........T",
        "T...................T",
        "T...................T",
        "T...................T",
        "T................m..T",
        "TTTTTTTTTTTTTTTTT,TTT",
    ],
    "furniture": [
        ".....................",
        ".ss....vv............",
        ".SSg...YY.......n.kc.",
        ".............i.......",
        ".....................",
        ".....................",
        ".....................",
        ".....................",
        ".....................",
        ".....................",
        ".....................",
        ".....................",
        "...................q.",
        ".e.................e.",
        ".pe................p.",
        ".....................",
        ".....................",
    ],
    "objects": [
        npc("Chicken", "Chicken", "ニワトリと話す", WITCH_CHICKEN, facing="RIGHT"),
        npc("Witch", "Witch", "魔法使いと話す", WITCH_CHICKEN, active=False),
        search("Hondana", "本棚を調べる", front(1, 2, 2)),
        search("Yakuhindana", "薬品棚を調べる", front(7, 2, 8)),
        search("Memo1", "メモ1を調べる", front(5, 1)),
        search("Memo2", "メモ2を調べる", front(10, 1)),
        search("Memo3", "メモ3を調べる", front(15, 1)),
        search("Nikki", "日記を調べる", front(18, 2)),
        search("Kama", "釜を調べる", front(12, 3)),
        search("Maki", "薪を調べる", front(13, 3)),
        sprite("NormalKamado", "NormalKamado", WITCH_STOVE),
        sprite("BurningKamado", "BurningKamado", WITCH_STOVE, active=False),
        sprite("EmptyKama", "EmptyKama", WITCH_KAMA),
        sprite("WaterKama", "WaterKama", WITCH_KAMA, active=False),
        sprite("KusuriKama", "KusuriKama", WITCH_KAMA, active=False),
        sprite("KamaKinoko", "KamaKinoko", WITCH_KAMA, solid=False, active=False, order=1),
        sprite("KamaWatermelon", "KamaWatermelon", WITCH_KAMA, solid=False, active=False, order=1),
        sprite("KamaFish", "KamaFish", WITCH_KAMA, solid=False, active=False, order=1),
        # The fire in the stove's mouth; the glow stands on the cauldron.
        effect("Fire", "Fire", (WITCH_STOVE[0] + TILE / 2, WITCH_STOVE[1] + TILE - 1)),
        effect("KamaAura", "Aura", (WITCH_KAMA[0] + TILE / 2, WITCH_KAMA[1] + TILE - 1)),
        effect("ChickenAura", "Aura", WITCH_CHICKEN),
        effect("ChickenSmoke", "Smoke", WITCH_CHICKEN),
        house_exit("WITCH_HOUSE_ENTRANCE", WITCH_HOUSE_ROWS, WITCH_HOUSE_DOOR),
        below_door(WITCH_HOUSE_ROWS, WITCH_HOUSE_DOOR),
    ],
}

# The carpenter's workshop. He stands at (-80, 31.5) with the hero below him at (-80, 7.5) for
# the ladder; he fetches his tools from the shelf at x = 98 and lays the lumber out west of him.
CARPENTER_HOUSE_ROWS = 19
CARPENTER_HOUSE_DOOR = 7
CARPENTER_HOUSE = {
    "name": "CarpenterHouse",
    "originX": origin_x(CARPENTER_HOUSE_DOOR),
    "ground": [
        "TTTTTTTTTTTTTTTTT",
        "TFFWFFPFFFWFFFFFT",
        "T...............T",
        "T...............T",
        "T...............T",
        "T...............T",
        "T...............T",
        "T...............T",
        "T...............T",
        "T........rrrr...T",
        "T........rrrr...T",
        "T........rrrr...T",
        "T...............T",
        "T...............T",
        "T...............T",
        "T...............T",
        "T...............T",
        "T......m........T",
        "TTTTTTT,TTTTTTTTT",
    ],
    "furniture": [
        ".................",
        "..............xx.",
        ".q..ooo...d...XX.",
        ".................",
        ".................",
        ".................",
        ".................",
        ".................",
        ".................",
        ".................",
        ".........ctfc....",
        ".................",
        ".................",
        ".................",
        ".................",
        "...............e.",
        ".qe............q.",
        ".................",
        ".................",
    ],
    "objects": [
        npc("Carpenter", "Carpenter", "大工と話す",
            world_to_map(-80, 31.5, CARPENTER_HOUSE_ROWS, CARPENTER_HOUSE_DOOR)),
        sprite("Mokuzai", "MokuzaiLaidOut", (28, 44, TILE, TILE), solid=False, active=False),
        search("Tana", "棚を調べる", front(14, 2, 15)),
        search("Hikidashi", "ひきだしを調べる", front(10, 2)),
        search("Ryouri", "料理を調べる", front(11, 10)),
        house_exit("CARPENTER_HOUSE_ENTRANCE", CARPENTER_HOUSE_ROWS, CARPENTER_HOUSE_DOOR),
        below_door(CARPENTER_HOUSE_ROWS, CARPENTER_HOUSE_DOOR),
    ],
}

HOUSES = [PLAYER_HOUSE, FIGHTER_HOUSE, OLD_PAIR_HOUSE, FAMILY_HOUSE, WITCH_HOUSE, CARPENTER_HOUSE]


# ---------------------------------------------------------------------------------------------


class Tileset:
    def __init__(self, path):
        with open(path, encoding="utf-8") as f:
            self.doc = json.load(f)
        self.ids = self.doc["tileNames"]
        self.solid = {}
        for t in self.doc.get("tiles", []):
            for p in t.get("properties", []):
                if p["name"] == "solid":
                    self.solid[t["id"]] = bool(p["value"])

    def id(self, name):
        if name not in self.ids:
            sys.exit(f"{os.path.basename(sys.argv[0])}: the {self.doc['name']} tileset has no tile '{name}'")
        return self.ids[name]

    def embedded(self):
        return embedded_tileset(self.doc, 1)


def tile_grid(rows, legend, tileset, width, where):
    data = []
    for r, row in enumerate(rows):
        if len(row) != width:
            sys.exit(f"houses.py: {where} row {r} is {len(row)} wide, not {width}")
        for ch in row:
            if ch in " ." and "." not in legend:
                data.append(0)
            elif ch in legend:
                data.append(tileset.id(legend[ch]) + 1)
            else:
                sys.exit(f"houses.py: {where} row {r}: unknown tile '{ch}'")
    return data


def solid_rects(grids, tileset, width, height):
    """Walls and furniture as few rectangles: runs along each row, stacked where they repeat."""
    solid = [[False] * width for _ in range(height)]
    for grid in grids:
        for i, gid in enumerate(grid):
            if gid and tileset.solid.get(gid - 1, False):
                solid[i // width][i % width] = True
    open_runs = {}  # (c0, c1) -> first row
    done = []
    for r in range(height + 1):
        runs = set()
        c = 0
        while r < height and c < width:
            if not solid[r][c]:
                c += 1
                continue
            start = c
            while c < width and solid[r][c]:
                c += 1
            runs.add((start, c))
        for key in [k for k in open_runs if k not in runs]:
            done.append((open_runs.pop(key), key, r - 1))
        for key in runs:
            open_runs.setdefault(key, r)
    done.sort(key=lambda e: (e[0], e[1][0]))
    return [(TILE * c0, TILE * r0, TILE * (c1 - c0), TILE * (r1 - r0 + 1)) for r0, (c0, c1), r1 in done]


def build(house, tileset):
    """The map of a room: house["ground"] and ["furniture"] rows, ["objects"], and optionally
    ["originX"] and ["originY"] (the door's place), ["bgm"], further map ["properties"] and the tile
    legends ["groundTiles"] and ["furnitureTiles"] when not the house tileset's."""
    ground, furniture = house["ground"], house["furniture"]
    height, width = len(ground), len(ground[0])
    if len(furniture) != height:
        sys.exit(f"houses.py: {house['name']}: furniture has {len(furniture)} rows, ground {height}")
    ground_data = tile_grid(ground, house.get("groundTiles", GROUND), tileset, width, house["name"] + " ground")
    furniture_data = tile_grid(furniture, house.get("furnitureTiles", FURNITURE), tileset, width,
                               house["name"] + " furniture")

    layers = []
    next_id = [1]

    def layer_id():
        next_id[0] += 1
        return next_id[0] - 1

    def tile_layer(name, data):
        return {"id": layer_id(), "name": name, "type": "tilelayer", "width": width, "height": height,
                "x": 0, "y": 0, "opacity": 1, "visible": True, "data": data}

    layers.append(tile_layer("Floor", ground_data))
    layers.append(tile_layer("Furniture", furniture_data))

    object_layers = {n: [] for n in ["Characters", "Objects", "Effects", "Events", "Collision", "Markers"]}
    # Houses without effects keep the layers they always had.
    if not any(spec["layer"] == "Effects" for spec in house["objects"]):
        del object_layers["Effects"]
    object_id = [1]

    def add(layer, obj):
        obj["id"] = object_id[0]
        object_id[0] += 1
        object_layers[layer].append(obj)

    for i, (x, y, w, h) in enumerate(solid_rects([ground_data, furniture_data], tileset, width, height)):
        add("Collision", {"name": f"Solid_{i}", "type": "", "x": x, "y": y, "width": w, "height": h,
                          "rotation": 0, "visible": True})
    for spec in house["objects"]:
        props = [prop(k, v) for k, v in spec.get("props", {}).items()]
        if not spec.get("active", True):
            props.append(prop("active", False))
        if "point" in spec:
            x, y = spec["point"]
            obj = {"name": spec["name"], "type": spec.get("type", ""), "point": True, "x": x, "y": y,
                   "width": 0, "height": 0, "rotation": 0, "visible": True}
        elif "tile" in spec:
            obj = {"name": spec["name"], "type": "", "gid": tileset.id(spec["tile"]) + 1,
                   "x": TILE * spec["col"], "y": TILE * (spec["row"] + 1), "width": TILE, "height": TILE,
                   "rotation": 0, "visible": True}
        else:
            x, y, w, h = spec["rect"]
            obj = {"name": spec["name"], "type": spec.get("type", ""), "x": x, "y": y, "width": w,
                   "height": h, "rotation": 0, "visible": True}
        if props:
            obj["properties"] = props
        add(spec["layer"], obj)

    for name, objects in object_layers.items():
        layers.append({"id": layer_id(), "name": name, "type": "objectgroup", "opacity": 1,
                       "visible": True, "draworder": "topdown", "objects": objects})

    return {
        "type": "map", "version": "1.8", "tiledversion": "1.8.2", "orientation": "orthogonal",
        "renderorder": "right-down", "width": width, "height": height, "tilewidth": TILE,
        "tileheight": TILE, "infinite": False, "backgroundcolor": "#0c0a14",
        "nextlayerid": next_id[0], "nextobjectid": object_id[0],
        "properties": [prop("originX", float(house.get("originX", ORIGIN_X))),
                       prop("originY", float(house.get("originY", origin_y(height)))),
                       prop("bgm", house.get("bgm", BGM))]
                      + [prop(k, v) for k, v in house.get("properties", {}).items()],
        "tilesets": [tileset.embedded()],
        "layers": layers,
    }


def write_map(path, doc):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")


def find_tileset():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.normpath(os.path.join(here, "..", ".."))
    found = sorted(glob.glob(os.path.join(root, "build", "*", "assets", "Tilesets", "House.json")))
    if not found:
        sys.exit("houses.py: no build folder has assets/Tilesets/House.json yet; build qh_assets or "
                 "pass --tileset")
    return found[0], os.path.join(root, "content", "scenes")


def main(houses=HOUSES, doc=__doc__):
    default_tileset, default_out = find_tileset() if "--tileset" not in sys.argv else (None, None)
    ap = argparse.ArgumentParser(description=doc.splitlines()[0])
    ap.add_argument("--tileset", default=default_tileset)
    ap.add_argument("--out", default=default_out)
    args = ap.parse_args()
    if args.out is None:
        here = os.path.dirname(os.path.abspath(__file__))
        args.out = os.path.normpath(os.path.join(here, "..", "..", "content", "scenes"))
    tileset = Tileset(args.tileset)
    os.makedirs(args.out, exist_ok=True)
    for house in houses:
        path = os.path.join(args.out, house["name"] + ".tmj")
        write_map(path, build(house, tileset))
        print("wrote", path)


if __name__ == "__main__":
    main()
