#!/usr/bin/env bash
# Pictures of the gallery and of the interface, for looking at the game as a player and an art
# reviewer would.
#
#   tools/screenshots/make_screenshots.sh BUILD_DIR OUT_DIR
#
# BUILD_DIR holds quillhaven and quillhaven-save (e.g. build/shots); OUT_DIR receives
#   gallery/headless/page_NN_a.png, page_NN_b.png  every gallery page, twice in its 3 s
#   gallery/window/page_NN_a.png, page_NN_b.png    the same under a real (virtual X) window
#   interface/NN_<name>.png                        one picture per "shot" marker of interface.jsonl
# and the logs and traces of the runs in OUT_DIR/logs. The window run needs xvfb-run; without it
# that part is skipped with a note.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/common.sh"
start_run "$0" "$@"
logs=$out/logs
mkdir -p "$logs" "$out/gallery/headless" "$out/gallery/window" "$out/interface"

# Fields of the trace's JSON lines, without a JSON tool: python3 is on every machine that builds.
trace_query() { python3 - "$@"; }

# --- Gallery -----------------------------------------------------------------------------------
# The gallery traces its page count when it starts; pages turn every PAGE seconds from 0.
PAGE=3
"$game" --headless --scene Gallery --quit-after 0.5 --data-dir "$work/gallery-count" \
    --trace "$logs/gallery-count.trace.jsonl" >"$logs/gallery-count.log" 2>&1
pages=$(trace_query "$logs/gallery-count.trace.jsonl" <<'PY'
import json, sys
for line in open(sys.argv[1], encoding="utf-8"):
    e = json.loads(line)
    if e.get("event") == "gallery_page":
        print(e["count"])
        break
PY
)
[[ -n $pages ]] || { echo "the gallery did not report its pages (see $logs/gallery-count.log)" >&2; exit 1; }

# Two moments of each page, 1.1 s apart: the walkers are on another step, the one-shot balloons
# (up 1.2 s of every 1.5 s) are up in both, and the one-shot effects, which play in step, show
# their sparse first frames in at most one of them.
gallery_shots() { # folder -> the screenshot options in the array "shots"
    local dir=$1 p n
    shots=()
    for ((p = 0; p < pages; ++p)); do
        printf -v n '%02d' "$p"
        shots+=(--screenshot-at "$(python3 -c "print($p * $PAGE + 0.6)"):$dir/page_${n}_a.png")
        shots+=(--screenshot-at "$(python3 -c "print($p * $PAGE + 1.7)"):$dir/page_${n}_b.png")
    done
}
gallery_seconds=$((pages * PAGE + 1))
((gallery_seconds < 20)) && gallery_seconds=20

gallery_shots "$out/gallery/headless"
"$game" --headless --scene Gallery --quit-after "$gallery_seconds" --data-dir "$work/gallery" \
    "${shots[@]}" >"$logs/gallery-headless.log" 2>&1

if command -v xvfb-run >/dev/null; then
    gallery_shots "$out/gallery/window"
    xvfb-run -a -s "-screen 0 1280x2000x24" "$game" --scene Gallery --quit-after "$gallery_seconds" \
        --data-dir "$work/gallery-window" "${shots[@]}" >"$logs/gallery-window.log" 2>&1
else
    echo "xvfb-run not found: no window pictures of the gallery" >&2
fi

# --- Interface ---------------------------------------------------------------------------------
# A save file with items and a little progress, so "continue" goes to the hero's house, which
# requests the banner and lifts the HUD above it. In Japanese, as the game's players see it.
interface_run() { # data-dir trace log [screenshot options]
    local data=$1 trace=$2 log=$3
    shift 3
    rm -rf "$data"
    mkdir -p "$data"
    "$savetool" encode "$here/interface.facts" "$data/SaveData" >/dev/null
    LANGUAGE=ja LANG=ja_JP.UTF-8 "$game" --headless --dev --data-dir "$data" --input "$here/interface.jsonl" \
        --trace "$trace" "$@" >"$log" 2>&1 || { echo "the interface run failed: see $log" >&2; exit 1; }
}

# "TIME NAME" for every shot marker that ran; misses and expired waits of the script on stderr.
markers() {
    trace_query "$1" <<'PY'
import json, sys
for line in open(sys.argv[1], encoding="utf-8"):
    e = json.loads(line)
    if e.get("event") in ("input_missed", "input_timeout"):
        print(f"warning: the script went astray: {line.strip()}", file=sys.stderr)
    comment = e.get("action", {}).get("comment", "") if e.get("event") == "input" else ""
    if comment.startswith("shot "):
        print(f"{e['t']:.4f} {comment[5:].strip()}")
PY
}

# First run: when each marker ran. The run is headless and seeded, so the second one repeats it
# frame for frame and takes each picture on the frame after its marker.
interface_run "$work/interface-1" "$logs/interface-1.trace.jsonl" "$logs/interface-1.log"
markers "$logs/interface-1.trace.jsonl" >"$logs/interface-1.markers"
[[ -s $logs/interface-1.markers ]] || { echo "no shot marker ran: see $logs/interface-1.log" >&2; exit 1; }
shots=()
files=()
n=0
while read -r t name; do
    printf -v file '%s/interface/%02d_%s.png' "$out" "$n" "$name"
    shots+=(--screenshot-at "$(python3 -c "print(round($t + 0.01, 4))"):$file")
    files+=("$file")
    n=$((n + 1))
done <"$logs/interface-1.markers"
interface_run "$work/interface-2" "$logs/interface-2.trace.jsonl" "$logs/interface-2.log" "${shots[@]}"
markers "$logs/interface-2.trace.jsonl" 2>/dev/null >"$logs/interface-2.markers"
cmp -s "$logs/interface-1.markers" "$logs/interface-2.markers" ||
    echo "warning: the two interface runs differ (see $logs/interface-*.markers); pictures may be off" >&2

missing=0
for f in "${files[@]}"; do
    [[ -s $f ]] || { echo "missing: $f" >&2; missing=$((missing + 1)); }
done
echo "gallery: $pages pages, $(find "$out/gallery" -name '*.png' | wc -l) pictures;" \
    "interface: ${#files[@]} pictures; in $out"
((missing == 0))
