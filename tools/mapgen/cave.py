#!/usr/bin/env python3
"""Writes the map of the children's secret base (content/scenes/Cave.tmj).

    tools/mapgen/cave.py [--tileset <asset-dir>/Tilesets/Cave.json] [--out content/scenes]

The tile ids come from the Cave tileset that genart draws (its "tileNames"), so run it after a
build; without --tileset the first build folder that has the tileset is used. The room is written
the way the houses are (houses.py): one map pixel is one world unit, the middle of the mouth's
column at x = -16 and the bottom edge of the floor at y = -200, so the village's hand-over point
CAVE_EXIT, (-16, -190), stands on the last floor row just inside the mouth.

The hall holds the five floor switches in an X: upper left, upper right, centre, lower left, lower
right, three tiles apart (the whole X fits in one view of the camera). Each switch is an object of type CaveFloorSwitch: its rectangle is the
zone the hero's feet press, "correctColor" the colour that solves it, "image" its picture. The
stone block stands in the passage to the inner cave, where the cat-teaser lies; the three children
of the secret base stand about the hall, with a barrel and a pot to search.

The targets are the children's song: the apple (red) upper left, the leaf (green) upper right, the
chick (yellow) in the middle, the snow (white: never stepped on, or four times) lower left and the
strawberry (red) lower right.
"""

import argparse
import glob
import os

import houses
from houses import TILE, feet, npc, search, sprite, tile_rect

MOUTH_COL = 9
ROWS = 26

GROUND_TILES = {
    "#": "cave_dark",
    "T": "cave_wall_top",
    "F": "cave_wall_face",
    ".": "cave_floor",
    ",": "cave_floor_2",
    "d": "cave_dirt",
    "w": "cave_water",
    "e": "cave_entrance",
}
DECOR_TILES = {
    "m": "stalagmite",
    "o": "rock",
    "t": "torch",
    "b": "barrel",
    "c": "crate",
    "p": "pot",
    "u": "mushrooms",
}

SWITCH_IMAGE = "Sprites/Objects/FloorSwitchUp"
SWITCH_PRESSED_IMAGE = "Sprites/Objects/FloorSwitchDown"

# (object name, column, row, target colour)
SWITCHES = [
    ("UpperLeftSwitch", 6, 11, "RED"),
    ("UpperRightSwitch", 12, 11, "GREEN"),
    ("CenterSwitch", 9, 14, "YELLOW"),
    ("LowerLeftSwitch", 6, 17, "NONE"),
    ("LowerRightSwitch", 12, 17, "RED"),
]


def floor_switch(name, col, row, target):
    """A switch lying on tile (col, row); its zone is the plate, a little inside the tile."""
    x, y, w, h = tile_rect(col, row)
    return {"layer": "Objects", "name": name, "type": "CaveFloorSwitch", "rect": (x + 2, y + 2, w - 4, h - 4),
            "props": {"collider": "trigger", "correctColor": target, "image": SWITCH_IMAGE}}


def picture_zone(name, sheet, operation, col, row, balloon="Find", active=True):
    """A picture on tile (col, row) whose object is also its search zone, so both go together."""
    x, y, w, h = tile_rect(col, row, margin=6)
    return {"layer": "Objects", "name": name, "type": "SearchEvent", "rect": (x, y, w, h - 4),
            "props": {"operation": operation, "balloon": balloon, "collider": "trigger", "sprite": sheet},
            "active": active}


def mouth_exit():
    """Back out to the village, in front of the cave's mouth there."""
    x, y, w, h = tile_rect(MOUTH_COL, ROWS - 1)
    props = {"targetScene": "VILLAGE", "targetPosition": "CAVE_ENTRANCE", "initialDirection": "DOWN"}
    return {"layer": "Events", "name": "ExitEvent", "type": "TransitionEvent", "rect": (x, y + 2, w, h - 2),
            "props": props}


CAVE = {
    "name": "Cave",
    "originX": TILE * MOUTH_COL + 24,
    "bgm": "Cave",
    "properties": {"notPressedImage": SWITCH_IMAGE, "pressedImage": SWITCH_PRESSED_IMAGE},
    "groundTiles": GROUND_TILES,
    "furnitureTiles": DECOR_TILES,
    "ground": [
        "####################",
        "#####TTTTTTTTTT#####",
        "#####TFFFFFFFFT#####",
        "#####T,......,T#####",
        "#####T..dddd..T#####",
        "#####T..dd,d..T#####",
        "#####T,.......T#####",
        "TTTTTTTTT..TTTTTTTTT",
        "TFFFFFFFF..FFFFFFFFT",
        "T,.......dd.......,T",
        "T........dd........T",
        "T..................T",
        "T.,................T",
        "T.............,....T",
        "T..................T",
        "T....,.............T",
        "T..................T",
        "T..................T",
        "T...........,......T",
        "T..................T",
        "T..,............wwwT",
        "T..........,....wwwT",
        "TTTTTTTT...TTTTTTTTT",
        "#######T.d.T########",
        "#######T.e.T########",
        "#######TTeTT########",
    ],
    "furniture": [
        "....................",
        "....................",
        ".......t....t.......",
        "......c.......c.....",
        "......c.............",
        ".............u......",
        "......c.............",
        "....................",
        "...t............t...",
        "..................p.",
        "...............o....",
        "....................",
        ".m..................",
        "..................u.",
        "....................",
        "..u.................",
        "..................m.",
        "....................",
        "....................",
        "..u.................",
        ".bc.................",
        "...o............m...",
        "....................",
        "....................",
        "....................",
        "....................",
    ],
    "objects": [floor_switch(*s) for s in SWITCHES] + [
        # The stone block fills the passage to the inner cave; hidden, it lets the hero through.
        sprite("Block", "CaveBlock", tile_rect(9, 7, 10, 8)),
        picture_zone("Nekojarashi", "Nekojarashi", "ねこじゃらしを調べる", 11, 4),
        npc("Boy", "KakurenboBoy1", "男の子と話す", feet(14, 9), facing="LEFT"),
        npc("Girl1", "KakurenboGirl1", "女の子1と話す", feet(2, 11), facing="RIGHT"),
        npc("Girl2", "KakurenboGirl2", "女の子2と話す", feet(17, 15), facing="LEFT"),
        search("Taru", "タルを調べる", tile_rect(1, 20, 2, 20, margin=6)),
        search("Tsubo", "つぼを調べる", tile_rect(18, 9, margin=6)),
        mouth_exit(),
        # Keeps the hero inside when he stands in the mouth.
        {"layer": "Collision", "name": "BelowMouth", "type": "", "rect": tile_rect(MOUTH_COL, ROWS)},
    ],
}


def find_tileset():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.normpath(os.path.join(here, "..", ".."))
    found = sorted(glob.glob(os.path.join(root, "build", "*", "assets", "Tilesets", "Cave.json")))
    return (found[0] if found else None), os.path.join(root, "content", "scenes")


def main():
    default_tileset, default_out = find_tileset()
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--tileset", default=default_tileset)
    ap.add_argument("--out", default=default_out)
    args = ap.parse_args()
    if not args.tileset:
        ap.error("no build folder has assets/Tilesets/Cave.json yet; build qh_assets or pass --tileset")
    if len(CAVE["ground"]) != ROWS:
        ap.error(f"the cave has {len(CAVE['ground'])} rows, not {ROWS}")
    tileset = houses.Tileset(args.tileset)
    path = os.path.join(args.out, CAVE["name"] + ".tmj")
    houses.write_map(path, houses.build(CAVE, tileset))
    print("wrote", path)


if __name__ == "__main__":
    main()
