#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for SECONDS each (default 12), seeded from the project's
# own content. Findings land in build/fuzz/artifacts/<target>/; the run fails if there is any.
#   scripts/fuzz.sh BUILD [SECONDS] [TARGET...]
set -uo pipefail
build=$(cd "${1:?build folder}" && pwd)
seconds=${2:-12}
shift $(( $# >= 2 ? 2 : 1 ))
cd "$(dirname "$0")/.."
root=$PWD

# target: the content folders (and file ending) it starts from
declare -A seeds=(
  [save_text]="fuzz/seeds/save_text:.sav"
  [quest_stream]="fuzz/seeds/quest_stream:.bin"
  [save_json]="fuzz/seeds/save_json:.json"
  [dialogue]="content/dialogue:.yarn"
  [map]="content/scenes:.tmj"
  [ui_layout]="content/ui:.json"
  [hint_csv]="content/MasterData:.csv"
  [input_lines]="content/demos:.jsonl"
)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(save_text quest_stream save_json dialogue map ui_layout hint_csv input_lines)

failed=0
for t in "${targets[@]}"; do
  bin="$build/fuzz/fuzz_$t"
  [ -x "$bin" ] || { echo "fuzz: $bin is not built (make fuzz)"; exit 2; }
  corpus="$build/corpus/$t"; artifacts="$build/artifacts/$t"
  mkdir -p "$corpus" "$artifacts"
  IFS=: read -r dir ending <<<"${seeds[$t]}"
  find "$root/$dir" -name "*$ending" -size -256k -exec cp -n {} "$corpus/" \; 2>/dev/null
  [ -d "$root/fuzz/regressions/$t" ] && find "$root/fuzz/regressions/$t" -type f ! -name README.md -size -64k -exec cp -n {} "$corpus/" \;
  log="$build/fuzz-$t.log"
  # The interface and map targets read the generated art; they find it as the game does.
  (cd "$build" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
     "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=262144 \
     -artifact_prefix="$artifacts/" -print_final_stats=1 "$corpus" >"$log" 2>&1)
  rc=$?
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
  if [ $rc -ne 0 ] || ls "$artifacts"/* >/dev/null 2>&1; then
    echo "fuzz $t: FOUND something after ${runs:-?} inputs (see $log and $artifacts)"
    failed=1
  else
    echo "fuzz $t: ${runs:-?} inputs in ${seconds}s, nothing found"
  fi
done
exit $failed
