#!/usr/bin/env python3
"""Writes the map of the clearing at the end of the lost forest (content/scenes/LostForestFinal.tmj).

    tools/mapgen/lost_forest_final.py [--assets <build>/assets] [--out content/scenes]

Tile ids come from the Forest tileset that genart draws, so run it after a build; without --assets
the first build folder that has it is used. One map pixel is one world unit: world.x = mapX - originX,
world.y = originY - mapY.

The clearing is an oval of grass ringed by dense trees, with the maze's path coming in from below.
The wolf waits near its top (0, 190) with its back turned; the hero walks in from below the view
(0, -130) to the middle and then up to y = 150; the swordsman, hidden at first, comes up the path
from (-70, -110) when the true route calls him. Everything the battle places stays inside the
trees: the swordsman's strikes from the left (x = -45) and from the right (x = 40 ... 100), the
wolf's lunges (y = 125 ... 232), the final walk out down the path to y = -250.

The Effects layer holds the nine hit effects (point objects with "effect": a one-shot sheet below
Sprites/Effects, built hidden; each hides itself again when its clip ends), the haze ("overlay":
"Fog") and the light ("overlay": "SunLight"). The three HP bars are interface: the map names their
layout in its property "hpBars".
"""

import os

from opening import Tileset, figure, marker, parse_args, write_map

W, H = 20, 40  # tiles: x from -160 to 160, y from 336 down to -304
ORIGIN = (160, 336)
CLEARING = (0, 120)  # centre of the oval of grass
RADII = (118, 175)   # its half width and half height
PATH_HALF = 14       # the path up from the bottom edge


def world_of(col, row):
    """World centre of a tile."""
    return (col * 16 + 8 - ORIGIN[0], ORIGIN[1] - (row * 16 + 8))


def inside(x, y, grow=0.0):
    cx, cy = CLEARING
    return ((x - cx) / (RADII[0] + grow)) ** 2 + ((y - cy) / (RADII[1] + grow)) ** 2 <= 1


def on_path(x, y):
    return abs(x) <= PATH_HALF and y <= CLEARING[1]


def ground_rows():
    rows = []
    for r in range(H):
        row = ""
        for c in range(W):
            x, y = world_of(c, r)
            if on_path(x, y) and not inside(x, y, -40):
                row += "p"
            elif inside(x, y) or on_path(x, y):
                # A little of everything, the same every time.
                pick = (c * 7 + r * 13) % 11
                row += "f" if pick == 0 else "h" if pick in (3, 7) else "g"
            else:
                row += "D"
        rows.append(row)
    return rows


def overlay_rows():
    rows = []
    for r in range(H):
        row = ""
        for c in range(W):
            x, y = world_of(c, r)
            if inside(x, y) or on_path(x, y):
                pick = (c * 5 + r * 3) % 23
                edge = not inside(x, y, -24) and not on_path(x, y)
                row += ("u" if pick % 2 else "k") if edge and pick < 6 else "v" if pick == 11 else " "
            else:
                row += " "
        rows.append(row)
    return rows


def effect(name, sheet):
    return ("Effects", {"name": name, "type": "", "x": ORIGIN[0], "y": ORIGIN[1], "width": 0, "height": 0,
                        "point": True, "rotation": 0, "visible": True,
                        "properties": [{"name": "effect", "type": "string", "value": sheet}]})


def overlay(name, kind):
    return ("Effects", {"name": name, "type": "", "x": ORIGIN[0], "y": ORIGIN[1], "width": 0, "height": 0,
                        "point": True, "rotation": 0, "visible": True,
                        "properties": [{"name": "overlay", "type": "string", "value": kind}]})


SCENE = {
    "name": "LostForestFinal",
    "origin": ORIGIN,
    "background": "#0a1408",
    "bgm": "MystyValley",
    "properties": [("hpBars", "ui/LostForestFinal")],
    "ground": ground_rows(),
    "overlay": overlay_rows(),
    "objects": [
        figure("HeroNpc", "Hero", (0, -130), ORIGIN, facing="UP"),
        figure("Wolf", "Wolf", (0, 190), ORIGIN, facing="UP"),
        figure("Fighter", "Fighter", (-70, -110), ORIGIN, facing="UP", active=False),
        effect("HeroAttack_0", "SlashEffect"),
        effect("FighterAttack_0", "AssassinationEffect"),
        effect("FighterAttack_1", "SlashEffect"),
        effect("FighterAttack_2", "AssassinationEffect"),
        effect("SpecialAttack", "SpecialAttackEffect"),
        effect("WolfAttack_0", "NailEffect"),
        effect("WolfAttack_1", "NailEffect"),
        effect("WolfAttack_2", "BigNailEffect"),
        overlay("Smoke", "Fog"),
        overlay("SunLight", "SunLight"),
        marker("CameraStart", (0, 0), ORIGIN),
    ],
}

GROUND = {"g": "forest_grass", "h": "forest_grass_2", "f": "forest_flowers", "p": "forest_path",
          "D": "dense_trees"}
OVERLAY = {"u": "bush", "k": "rock", "v": "tall_grass"}


def main():
    assets, out = parse_args(__doc__.splitlines()[0], ("Forest",))
    forest = Tileset(os.path.join(assets, "Tilesets", "Forest.json"), 1)
    write_map(out, SCENE, forest, GROUND, OVERLAY)


if __name__ == "__main__":
    main()
