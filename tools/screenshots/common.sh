# Sourced by the screenshot scripts: `start_run "$0" "$@"` checks the two arguments, finds the
# game and the save tool in BUILD_DIR and sets game, savetool, out (OUT_DIR, made) and work (a
# scratch folder removed on exit).
start_run() {
    local script=$1
    shift
    if [[ $# -ne 2 ]]; then
        echo "usage: $script BUILD_DIR OUT_DIR" >&2
        exit 2
    fi
    local build
    build=$(cd "$1" && pwd)
    game=$build/quillhaven
    savetool=$build/quillhaven-save
    for tool in "$game" "$savetool"; do
        [[ -x $tool ]] || { echo "$tool is missing: build the quillhaven and quillhaven-save targets" >&2; exit 1; }
    done
    mkdir -p "$2"
    out=$(cd "$2" && pwd)
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
}
