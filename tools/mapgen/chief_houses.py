#!/usr/bin/env python3
"""Writes the maps of the chief's house, both floors, and of the broken house
(content/scenes/ChiefHouse_1F.tmj, ChiefHouse_2F.tmj, BrokenHouse.tmj).

    tools/mapgen/chief_houses.py [--tileset <asset-dir>/Tilesets/House.json] [--out content/scenes]

Built like the small houses (houses.py: the same tiles, cast and exits). The hand-over places of
the exit table fix where things stand, in world units:
  ground floor: the door at x = -16 on the bottom wall (the hero comes in at (-16, -190)), the
                stairs up at the top left (he comes down onto (-152, 100)), the chief at (48, 6),
                with the place (47.8, -25) in front of him for a long talk;
  first floor:  the stairs down in the bottom wall (he comes up onto (7, -190));
  broken house: its door in the top wall, at x = 0 (he comes in at (0, 121.5) facing down), the
                chest of drawers the boy hides in above (103, 50.5), where he is found.
"""

import houses
from houses import TILE, exit_event, feet, npc, origin_x, origin_y, search, sprite, tile_rect

houses.GROUND.update({"^": "stairs_up", "v": "stairs_down", "o": "wall_stone"})
houses.FURNITURE.update({"z": "crate_broken", "Z": "barrel_broken"})

STAIR_SOUNDS = {"seBefore": "system_stair"}

# ---------------------------------------------------------------------------------------------
# Ground floor: the study with the stairs behind a partition, the hall with the door below it.

CHIEF_1F_ROWS = 23
CHIEF_1F_DOOR = 10
CHIEF_HOUSE_1F = {
    "name": "ChiefHouse_1F",
    "originX": origin_x(CHIEF_1F_DOOR),
    "ground": [
        "TTTTTTTTTTTTTTTTTTTT",
        "T^^FWFPFFHFFFWFFFFFT",
        "T^^................T",
        "T..................T",
        "T..................T",
        "T..................T",
        "T..................T",
        "T...........rrrrr..T",
        "T...........rrrrr..T",
        "T...........rrrrr..T",
        "T...........rrrrr..T",
        "T..................T",
        "TTTTTTTT....TTTTTTTT",
        "TFFFWFFF....FFFPFFFT",
        "T.........u........T",
        "T.........u........T",
        "T.........u........T",
        "T.........u........T",
        "T.........u........T",
        "T.........u........T",
        "T.........u........T",
        "T.........m........T",
        "TTTTTTTTTT,TTTTTTTTT",
    ],
    "furniture": [
        "....................",
        "......ss.....ss...w.",
        "...e..SS.....SS...W.",
        "...................g",
        "....................",
        "..............c.....",
        ".............tkt....",
        "....................",
        "....................",
        "....................",
        "....................",
        "..................g.",
        "....................",
        "................xx..",
        "................XX..",
        "....................",
        "..ctfc..............",
        "....................",
        "....................",
        "....................",
        ".pe..............qp.",
        "....................",
        "....................",
    ],
    "objects": [
        # A little above the talk place, so the hero standing there does not cover his feet; the
        # talk zone reaches down to the hero's facing zone there.
        npc("Chief", "Chief", "村長と話す", (origin_x(CHIEF_1F_DOOR) + 48, origin_y(CHIEF_1F_ROWS) - 6),
            zone=40),
        search("Tansu", "タンスを調べる", tile_rect(18, 2, margin=6)),
        # Up the stairs: the hero's facing zone reaches the top step.
        exit_event("StairEvent", tile_rect(1, 1, 2, 1), "CHIEF_HOUSE_2F", "CHIEF_HOUSE_2F_STAIR", "UP",
                   STAIR_SOUNDS),
        houses.house_exit("CHIEF_HOUSE_ENTRANCE", CHIEF_1F_ROWS, CHIEF_1F_DOOR),
        houses.below_door(CHIEF_1F_ROWS, CHIEF_1F_DOOR),
    ],
}

# ---------------------------------------------------------------------------------------------
# First floor: the chief's room under the roof; the stairs down in the bottom wall.

CHIEF_2F_ROWS = 14
CHIEF_2F_STAIRS = 6
CHIEF_HOUSE_2F = {
    "name": "ChiefHouse_2F",
    "ground": [
        "TTTTTTTTTTTTTT",
        "TFFFFFPFFWFFWT",
        "T............T",
        "T............T",
        "T............T",
        "T............T",
        "T....rrrr....T",
        "T....rrrr....T",
        "T....rrrr....T",
        "T............T",
        "T............T",
        "T............T",
        "T............T",
        "TTTTTTvvTTTTTT",
    ],
    "furniture": [
        "..............",
        ".w.ss.........",
        ".W.SS..b....n.",
        ".......B......",
        "..............",
        "..............",
        ".........c....",
        ".........k....",
        "..............",
        "..............",
        "..............",
        ".g..........e.",
        "..............",
        "..............",
    ],
    "objects": [
        npc("HouseCat", "WhiteCat", "ネコと話す", feet(10, 10), facing="LEFT", body=(12, 8, 4)),
        search("Tansu", "タンスを調べる", tile_rect(1, 2, margin=6)),
        search("Hondana", "本棚を調べる", tile_rect(3, 2, 4, 2, margin=6)),
        search("Book", "本を調べる", tile_rect(9, 7, margin=6)),
        search("Bouenkyo", "望遠鏡を調べる", tile_rect(12, 2, margin=6)),
        exit_event("StairEvent", (lambda x, y, w, h: (x, y + 2, w, h - 2))(
            *tile_rect(CHIEF_2F_STAIRS, CHIEF_2F_ROWS - 1, CHIEF_2F_STAIRS + 1)),
            "CHIEF_HOUSE_1F", "CHIEF_HOUSE_1F_STAIR", "DOWN", STAIR_SOUNDS),
        houses.below_door(CHIEF_2F_ROWS, CHIEF_2F_STAIRS, cols=2),
    ],
}

# ---------------------------------------------------------------------------------------------
# The broken house: nobody has lived here for years. Its door is in the top wall.

BROKEN_DOOR = 4
# World x = 0 at the middle of the door column; the hero's feet at (0, 121.5) stand on row 2,
# clear of the wall above.
BROKEN_ORIGIN_X = TILE * BROKEN_DOOR + 8
BROKEN_ORIGIN_Y = 168
BROKEN_HOUSE = {
    "name": "BrokenHouse",
    "originX": BROKEN_ORIGIN_X,
    "originY": BROKEN_ORIGIN_Y,
    "ground": [
        "TTTTTTTTTTTT",
        "TFoFFFFWFoFT",
        "T,,.,,,.,,,T",
        "T.,,,,.,,,.T",
        "T,,,.,,,,,,T",
        "T,.,,,,.,,,T",
        "T,,,,.,,,,.T",
        "T.,,,,,,.,,T",
        "T,,.,,,,,,,T",
        "T,,,,,.,,.,T",
        "TTTTTTTTTTTT",
    ],
    "furniture": [
        "............",
        "............",
        ".b.......z..",
        ".B........w.",
        "..........W.",
        "............",
        "............",
        "............",
        "......ct....",
        ".Ze.....qz..",
        "............",
    ],
    "objects": [
        sprite("BrokenHouseDoor", "BrokenHouseDoor", tile_rect(BROKEN_DOOR, 1)),
        search("DoorEvent", "OpenTheDoor", (TILE * BROKEN_DOOR - 4, TILE + 8, TILE + 8, TILE)),
        # The boy jumps out in front of the chest of drawers; he has no talk zone of his own.
        npc("KakurenboBoy1", "KakurenboBoy1", None,
            (BROKEN_ORIGIN_X + 100, BROKEN_ORIGIN_Y - 68), active=False),
        search("Tansu", "タンスを調べる", tile_rect(10, 4, margin=6)),
        sprite("Mokuzai", "Mokuzai", tile_rect(2, 6)),
        search("MokuzaiEvent", "木材を調べる", tile_rect(2, 6, margin=6), parent="Mokuzai"),
    ],
}

HOUSES = [CHIEF_HOUSE_1F, CHIEF_HOUSE_2F, BROKEN_HOUSE]

if __name__ == "__main__":
    houses.main(HOUSES, __doc__)
