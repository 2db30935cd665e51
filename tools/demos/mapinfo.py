#!/usr/bin/env python3
"""Where things are in a scene's map, in world units, for writing demo walks.

    tools/demos/mapinfo.py Village            objects: layer, name, type, centre and box in world units
    tools/demos/mapinfo.py Village --grid     and a picture of the map, one character per tile:
                                              '#' blocked by a collision box, letters for named objects

World units: one map pixel each, y up, the map's originX/originY pixel at (0, 0) (as the game reads
the map). A walk line's points are in these units.
"""
import argparse
import json
import os
import string
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SCENES = os.path.join(HERE, "..", "..", "content", "scenes")


def origin_of(m):
    props = {p["name"]: p["value"] for p in m.get("properties", [])}
    return float(props.get("originX", 0)), float(props.get("originY", 0))


def objects(m):
    for layer in m["layers"]:
        if layer["type"] == "objectgroup":
            for o in layer["objects"]:
                yield layer["name"], o


def to_world(origin, x, y):
    return x - origin[0], origin[1] - y


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("scene")
    ap.add_argument("--grid", action="store_true")
    args = ap.parse_args()
    path = os.path.join(SCENES, args.scene + ".tmj")
    if not os.path.exists(path):
        sys.exit(f"no map {path}")
    m = json.load(open(path, encoding="utf-8"))
    origin = origin_of(m)
    tw, th = m["tilewidth"], m["tileheight"]
    print(f"{args.scene}: {m['width']}x{m['height']} tiles of {tw}px, origin pixel {origin}")
    marks = {}
    letters = iter(string.ascii_letters + string.digits)
    for layer, o in objects(m):
        w, h = o.get("width", 0), o.get("height", 0)
        x0, y1 = to_world(origin, o["x"], o["y"])
        x1, y0 = to_world(origin, o["x"] + w, o["y"] + h)
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        kind = o.get("type") or o.get("class") or ""
        props = {p["name"]: p["value"] for p in o.get("properties", [])}
        extra = " ".join(f"{k}={v}" for k, v in props.items()
                         if k in ("targetScene", "targetSceneName", "targetPosition", "operation", "blockName"))
        mark = ""
        if layer != "Collision" and args.grid:
            mark = next(letters, "?")
            marks[mark] = (o["x"] + w / 2, o["y"] + h / 2)
        print(f"{mark:1} {layer:12} {o.get('name',''):22} {kind:18} centre ({cx:7.1f}, {cy:7.1f})"
              f"  box ({x0:.0f}, {y0:.0f})-({x1:.0f}, {y1:.0f}) {extra}")
    if not args.grid:
        return
    cols, rows = m["width"], m["height"]
    grid = [["." for _ in range(cols)] for _ in range(rows)]
    for layer, o in objects(m):
        if layer != "Collision":
            continue
        x, y, w, h = o["x"], o["y"], o.get("width", 0), o.get("height", 0)
        for r in range(int(y // th), min(rows, int((y + h - 1) // th) + 1)):
            for c in range(int(x // tw), min(cols, int((x + w - 1) // tw) + 1)):
                grid[r][c] = "#"
    for mark, (px, py) in marks.items():
        r, c = int(py // th), int(px // tw)
        if 0 <= r < rows and 0 <= c < cols:
            grid[r][c] = mark
    print(f"columns: world x = column*{tw} + {tw//2} - {origin[0]:.0f}; rows: world y = {origin[1]:.0f} - row*{th} - {th//2}")
    for r, row in enumerate(grid):
        print(f"{r:3} " + "".join(row))


if __name__ == "__main__":
    main()
