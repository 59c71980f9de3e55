#!/usr/bin/env bash
# The tree's declared style, held by every tracked file of one kind:
#   cpp     .cpp, .h and .c files as .clang-format lays them out
#   python  .py files clean under pyflakes3 and pycodestyle (setup.cfg sets the column limit)
#   yaml    the tuning sheets and tables as .yamllint lays them out, and the sheets that
#           velsora-inspect writes: each variant's whole, and against its base both from the
#           variant and from a file of its block
# Exit 77 (a skipped test) when a checker is not installed or the tree is no git work tree.
# Usage: check_style.sh SOURCE_DIR cpp|python
#        check_style.sh SOURCE_DIR yaml [EMULATOR...] VELSORA_INSPECT
set -euo pipefail
cd "$1"
kind=$2
shift 2

need() {
    for program in "$@"; do
        command -v "$program" >/dev/null && continue
        echo "$program is not installed (scripts/install-packages.sh installs it)"
        exit 77
    done
}
tracked() {
    git ls-files -z -- "$@"
}
git rev-parse --is-inside-work-tree >/dev/null 2>&1 || { echo "not a git work tree: no list of tracked files"; exit 77; }

case $kind in
cpp)
    need clang-format
    tracked '*.cpp' '*.h' '*.c' | xargs -0 clang-format --dry-run --Werror
    echo "$(tracked '*.cpp' '*.h' '*.c' | tr -cd '\0' | wc -c) C++ files as .clang-format lays them out"
    ;;
python)
    need pyflakes3 pycodestyle
    status=0
    tracked '*.py' | xargs -0 pyflakes3 || status=1
    tracked '*.py' | xargs -0 pycodestyle || status=1
    [ "$status" = 0 ] && echo "$(tracked '*.py' | tr -cd '\0' | wc -c) Python files clean"
    exit "$status"
    ;;
yaml)
    need yamllint
    inspect=("$@")
    written=$(mktemp -d)
    trap 'rm -rf "$written"' EXIT
    for sheet in tuning/sheets/*.yaml; do
        variant=$(basename "$sheet" .yaml)
        "${inspect[@]}" sheet "$variant" >"$written/$variant.yaml"
        base=$(sed -n 's/^base: *//p' "$sheet")
        [ -n "$base" ] || continue
        "${inspect[@]}" sheet "$variant" --base "$base" >"$written/$variant-on-$base.yaml"
        "${inspect[@]}" pack "$sheet" --out "$written/$variant.bin" >/dev/null
        "${inspect[@]}" sheet --file "$written/$variant.bin" --base "$base" >"$written/$variant-file-on-$base.yaml"
        rm "$written/$variant.bin"
    done
    mapfile -d '' sheets < <(tracked 'tuning/sheets/*.yaml')
    yamllint --strict -c .yamllint "${sheets[@]}" "$written"
    echo "${#sheets[@]} sheet and table files and $(ls "$written" | wc -l) written sheets as .yamllint lays them out"
    ;;
*)
    echo "check_style.sh: unknown kind '$kind'; the kinds are cpp, python, yaml" >&2
    exit 2
    ;;
esac
