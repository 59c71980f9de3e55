#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The tree's declared style, held by every tracked file of one kind:
#   cpp     .cpp, .h and .c files as .clang-format lays them out
#   python  .py files clean under pyflakes3 and pycodestyle (setup.cfg sets the column limit)
#   yaml    the tuning sheets and tables as .yamllint lays them out, and the sheets that
#           velsora-inspect writes: each variant's whole, and against its base both from the
#           variant and from a file of its block
#   licence LICENSE holds the Apache License 2.0, and every source file (C, C++, CMake,
#           Python, shell, YAML, Soong, linker and tool configuration) opens with its SPDX line
#           in its comment style, after a "#!" line where there is one; data files (the block
#           bytes of tuning/blocks/*.inc, approved texts, baselines, symbol lists, seeds) have none
# Exit 77 (a skipped test) when a checker is not installed or the tree is no git work tree.
# Usage: check_style.sh SOURCE_DIR cpp|python|licence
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
licence)
    spdx="SPDX-License-Identifier: Apache-2.0"
    grep -q "Apache License" LICENSE 2>/dev/null && grep -q "Version 2.0, January 2004" LICENSE ||
        { echo "LICENSE: not the text of the Apache License 2.0"; exit 1; }
    status=0
    count=0
    while IFS= read -r -d '' file; do
        case $file in
        *.cpp | *.h | *.c | *.bp) line="// $spdx" ;;
        *.map) line="/* $spdx */" ;;
        *.py | *.sh | *.cmake | *.cmake.in | *.pc.in | *.yaml | */CMakeLists.txt | CMakeLists.txt | .yamllint | \
            .clang-format | setup.cfg | .ci/run) line="# $spdx" ;;
        *) continue ;;
        esac
        count=$((count + 1))
        head=$(head -n 2 -- "$file")
        first=${head%%$'\n'*}
        [[ $first == '#!'* ]] && first=${head#*$'\n'}
        if [ "$first" != "$line" ]; then
            echo "$file: the first line (after a #! line) must be: $line"
            status=1
        fi
    done < <(tracked ':!fuzz/seeds')
    [ "$status" = 0 ] && echo "LICENSE and $count source files with their SPDX line"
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
    echo "check_style.sh: unknown kind '$kind'; the kinds are cpp, python, licence, yaml" >&2
    exit 2
    ;;
esac
