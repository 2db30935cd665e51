#!/usr/bin/env python3
"""Writes content/demos/walkthrough.jsonl from the chapters in content/demos/chapters/.

Each chapter NN-name.jsonl has a header (a development run's loader stop and jump, to play it on its
own: quillhaven --headless --dev --input content/demos/chapters/NN-name.jsonl) and, after the line
'# chapter begins', the lines the walkthrough plays. The walkthrough is those lines, chapter after
chapter, with no development run and no loader: each chapter ends where the next one begins.
"""
import glob
import os

HERE = os.path.dirname(os.path.abspath(__file__))
DEMOS = os.path.join(HERE, "..", "..", "content", "demos")
MARK = "# chapter begins"

HEADER = """\
# The whole game from a new game on input alone (no progress loader, no development start): every
# quest of the story in its order, the lost forest's maze, the final battle on the true route, both
# endings and back to the title. Written by tools/demos/join_walkthrough.py from the chapters in
# content/demos/chapters/ (edit those, then run it).
# Run: quillhaven --headless --demo walkthrough [--data-dir D] [--trace t.jsonl]; with a display,
# quillhaven --demo walkthrough plays it in a window in real time.
"""


def body(path):
    lines = open(path, encoding="utf-8").read().splitlines()
    if MARK not in lines:
        raise SystemExit(f"{path}: no '{MARK}' line")
    return lines[lines.index(MARK) + 1:]


def main():
    out = [HEADER.rstrip("\n")]
    for path in sorted(glob.glob(os.path.join(DEMOS, "chapters", "*.jsonl"))):
        out.append(f"# ---- {os.path.splitext(os.path.basename(path))[0]} ----")
        out.extend(body(path))
    with open(os.path.join(DEMOS, "walkthrough.jsonl"), "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
