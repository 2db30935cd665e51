#!/usr/bin/env python3
"""Subsets the game's fonts for the browser build to the characters its texts use.

Every character of the content files and of the string literals in the sources is kept, with
printable ASCII, the kana, the Japanese punctuation and the full-width forms on top, so a name the
player types in kana still shows. Usage: web-fonts.py SOURCE_ROOT OUT_DIR FONT...
Each FONT is written to OUT_DIR under its folder and file name (dotgothic16/DotGothic16-Regular.ttf).
"""
import pathlib
import subprocess
import sys

TEXT_SUFFIXES = {".yarn", ".json", ".jsonl", ".tmj", ".csv", ".txt", ".cpp", ".h"}
# Debian's fonttools belongs to the system Python, whatever python3 comes first on PATH.
FONTTOOLS_PYTHON = "/usr/bin/python3"
ALWAYS = [(0x20, 0x7E), (0x3000, 0x303F), (0x3040, 0x309F), (0x30A0, 0x30FF), (0xFF00, 0xFFEF)]


def used_characters(root):
    chars = set()
    for folder in ("content", "game", "engine", "app"):
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in TEXT_SUFFIXES and path.is_file():
                chars.update(path.read_text(encoding="utf-8", errors="ignore"))
    for low, high in ALWAYS:
        chars.update(chr(c) for c in range(low, high + 1))
    return sorted(c for c in chars if ord(c) >= 0x20)


def main(argv):
    if len(argv) < 4:
        sys.exit(__doc__)
    root, out = pathlib.Path(argv[1]), pathlib.Path(argv[2])
    unicodes = ",".join("U+%04X" % ord(c) for c in used_characters(root))
    for font in argv[3:]:
        src = pathlib.Path(font)
        target = out / src.parent.name / src.name
        target.parent.mkdir(parents=True, exist_ok=True)
        subprocess.run([FONTTOOLS_PYTHON, "-m", "fontTools.subset", str(src), "--unicodes=" + unicodes, "--output-file=" + str(target),
                        "--layout-features=*", "--no-hinting", "--desubroutinize"], check=True)
        print("%s: %d -> %d bytes" % (src.name, src.stat().st_size, target.stat().st_size))


if __name__ == "__main__":
    main(sys.argv)
