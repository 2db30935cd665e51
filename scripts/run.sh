#!/usr/bin/env bash
# Starts the game in a window where there is a display, else plays the headless demo.
set -euo pipefail
BIN="$1/quillhaven"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$BIN"
fi
echo "No display found: running the headless demo instead."
exec "$BIN" --headless --demo story
