#!/usr/bin/env bash
# The final battle played on each of its four routes, from a save with the route's progress, by a
# player who only taps through the lines (the advance key every 0.4 s), with pictures of the
# moments worth looking at.
#
#   tools/screenshots/battle_routes.sh BUILD_DIR OUT_DIR
#
# BUILD_DIR holds quillhaven and quillhaven-save (e.g. build/test); OUT_DIR receives per route
#   <route>.trace.jsonl, <route>.log        the run
#   <route>.summary.txt                     the blocks started, the HP course, the way out, and
#                                           whether the save's quests are all still there
# and the true route's pictures (a second run of it, timed from the first one's trace):
#   true_approach.png, true_wolf_attack.png, true_arrival.png, true_joint_blow.png, true_light.png
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/common.sh"
start_run "$0" "$@"

# A save with the opening seen and the given quests complete.
facts() {
    cat <<FACTS
ConfigData.FrameRate=60
ConfigData.BgmVolume=0.7
ConfigData.SeVolume=0.7
ConfigData.IsMutedBgm=false
ConfigData.IsMutedSe=false
ConfigData.ControllerType=FixedJoystick
GameData.ItemData.Count=1
GameData.ItemData[0]=宿のカギ
GameData.HaveGold=0
GameData.QuestData.Count=$(($# + 2))
GameData.QuestData[0]=オープニング=true
GameData.QuestData[1]=チュートリアル=true
FACTS
    local i=2 q
    for q in "$@"; do
        echo "GameData.QuestData[$i]=$q=true"
        i=$((i + 1))
    done
}

declare -A quests=(
    [worst]="剣士にはがねの剣を渡した"
    [bad]="森の魔物の話を村長に話した 呪われた剣を装備した 呪いを解いてもらった"
    [curse]="森の魔物の話を村長に話した 呪われた剣を装備した 剣士にはがねの剣を渡した"
    [true]="森の魔物の話を村長に話した 呪われた剣を装備した 呪いを解いてもらった 剣士にはがねの剣を渡した"
)

# play ROUTE TRACE [--screenshot-at ...]: one run from a fresh save of the route.
play() {
    local route=$1 trace=$2 end=Village
    shift 2
    [[ $route == true ]] && end=Ending_0
    rm -rf "$work/$route"
    mkdir -p "$work/$route"
    # shellcheck disable=SC2086
    facts ${quests[$route]} >"$work/$route.facts"
    "$savetool" encode "$work/$route.facts" "$work/$route/SaveData" >/dev/null
    printf '%s\n' \
        "{\"t\":1,\"key\":\"Return\",\"repeat\":{\"every\":0.4,\"until\":{\"event\":\"scene_loaded\",\"name\":\"$end\"},\"timeout\":300}}" \
        '{"after":2,"quit":true}' >"$work/$route.jsonl"
    "$game" --headless --data-dir "$work/$route" --scene LostForestFinal --input "$work/$route.jsonl" \
        --quit-after 300 --trace "$trace" "$@" >"$out/$route.log" 2>&1
}

for route in worst bad curse true; do
    play "$route" "$out/$route.trace.jsonl"
    "$savetool" decode "$work/$route/SaveData" >"$work/$route.after" 2>&1 || true
    python3 - "$out/$route.trace.jsonl" "$work/$route.facts" "$work/$route.after" >"$out/$route.summary.txt" <<'PY'
import json, sys
trace, before, after = sys.argv[1:]
events = [json.loads(line) for line in open(trace, encoding="utf-8")]
def quests(path):
    return {l.split("=", 1)[1] for l in open(path, encoding="utf-8") if l.startswith("GameData.QuestData[")}
print("route:", [e["phase"] for e in events if e["event"] == "battle_route"])
print("blocks:", ", ".join(e["name"] for e in events if e["event"] == "block_started"))
print("hp:", ", ".join(f"{e['bar']} {e['value']:g}" for e in events if e["event"] == "hp"))
loads = [e["name"] for e in events if e["event"] == "scene_loaded"]
print("scenes:", " ".join(loads))
placed = [e for e in events if e["event"] == "hero_placed"][-1]
print("last hero_placed:", placed["scene"], placed["position"], "direction", placed["direction"])
lost = quests(before) - quests(after)
print("quests lost:", ", ".join(sorted(lost)) if lost else "none")
PY
    cat "$out/$route.summary.txt"
done

# The true route again, pictured: the wolf noticing the hero at the end of the approach, the first claw with the bars up, the
# swordsman's first strike, the joint blow and the light over the clearing.
shots=$(python3 - "$out/true.trace.jsonl" "$out" <<'PY'
import json, sys
trace, out = sys.argv[1:]
done = {}
for line in open(trace, encoding="utf-8"):
    e = json.loads(line)
    if e["event"] == "block_finished":
        done.setdefault(e["name"], e["t"])
    if e["event"] == "scene_loaded" and e["name"] == "LostForestFinal":
        loaded = e["t"]
moments = [("approach", loaded + 13.2),
           ("wolf_attack", done["ボス 会話 0"] + 5 + 0.5 + 0.35 + 0.3 + 0.1),
           ("arrival", done["トゥルーエンド 1"] + 0.5 + 1 + 272 / 175 + 0.25 + 0.2),
           ("joint_blow", done["トゥルーエンド 4"] + 0.5 + 0.5 + 1.5 + 0.25 + 0.1),
           ("light", done["トゥルーエンド 6"] + 1.4)]
print(" ".join(f"--screenshot-at {t:.2f}:{out}/true_{name}.png" for name, t in moments))
PY
)
# shellcheck disable=SC2086
play true "$work/true.shots.jsonl" $shots
ls "$out"/true_*.png
