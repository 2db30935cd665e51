#!/usr/bin/env bash
# Lays out the browser build's page: the HTML, the program and its data, each beside a gzip copy
# that the server hands to browsers that take it. Usage: web-page.sh BUILD_DIR PAGE_DIR
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
OBJ="$1"
PAGE="$2"
mkdir -p "$PAGE"
cp "$ROOT/app/web/index.html" "$PAGE/index.html"
for f in quillhaven.js quillhaven.wasm quillhaven.data; do
  cp "$OBJ/$f" "$PAGE/$f"
done
total=0
for f in index.html quillhaven.js quillhaven.wasm quillhaven.data; do
  gzip -9 -n -c "$PAGE/$f" > "$PAGE/$f.gz"
  total=$((total + $(stat -c %s "$PAGE/$f.gz")))
done
awk -v t="$total" -v p="$PAGE" 'BEGIN { printf "web: %s (download %.2f MB gzipped)\n", p, t / 1e6 }'
