#!/usr/bin/env bash
# Starts the game in a window where there is a display, else plays the headless story demo.
set -euo pipefail
BIN="$1/quillhaven"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$BIN"
fi
echo "No display found: running the headless demo instead."
# The demo starts a new game, so it plays in a folder of its own and never touches a real save.
DEMO_DIR="${XDG_DATA_HOME:-$HOME/.local/share}/quillhaven-demo"
mkdir -p "$DEMO_DIR"
rm -f "$DEMO_DIR/SaveData"
exec "$BIN" --headless --demo story --data-dir "$DEMO_DIR"
