#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Installs what this machine lacks, builds every preset and runs every test.
# Usage: scripts/check-all.sh [PRESET...]   (default: all presets)
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = "--help" ] || [ "${1:-}" = "-h" ]; then
    echo "usage: scripts/check-all.sh [PRESET...]"
    echo "Installs the missing packages (scripts/install-packages.sh), then builds each preset"
    echo "(default: host asan tsan arm android-check fuzz) and runs its tests, with a TMPDIR and a HOME"
    echo "of their own that must be empty afterwards; exit 0 when all pass and leave nothing there."
    exit 0
fi

presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(host asan tsan arm android-check fuzz)

scripts/install-packages.sh

jobs=$(nproc)
passed=0
failed=0
status=0
for preset in "${presets[@]}"; do
    log=$(mktemp)
    # The build and the tests write only in the build folder and in temporary folders they remove: they
    # run with a TMPDIR and a HOME of their own, which must be empty when they end.
    scratch=$(mktemp -d)
    mkdir "$scratch/tmp" "$scratch/home"
    echo "== $preset: configure and build"
    TMPDIR=$scratch/tmp HOME=$scratch/home cmake --preset "$preset" >/dev/null
    TMPDIR=$scratch/tmp HOME=$scratch/home cmake --build --preset "$preset" -j"$jobs"
    echo "== $preset: test"
    # matplotlib's settings and font cache, for the tests that draw pages, in the build folder too.
    if ! TMPDIR=$scratch/tmp HOME=$scratch/home MPLCONFIGDIR=$PWD/build/$preset/test-home/matplotlib \
        ctest --preset "$preset" -j"$jobs" 2>&1 | tee "$log"; then
        status=1
    fi
    left=$(find "$scratch/tmp" "$scratch/home" -mindepth 1 -maxdepth 3 |
        sed "s|^$scratch/tmp|\$TMPDIR|; s|^$scratch/home|\$HOME|")
    if [ -n "$left" ]; then
        echo "== $preset: the build or the tests left files in \$TMPDIR or \$HOME:"
        echo "$left"
        status=1
    fi
    rm -rf "$scratch"
    grep -q '100% tests passed' "$log" || status=1
    counts=$(grep -oE '[0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1)
    if [ -n "$counts" ]; then
        read -r bad _ _ _ _ total <<<"$counts"
        failed=$((failed + bad))
        passed=$((passed + total - bad))
    else
        status=1
    fi
    rm -f "$log"
done
echo "== presets: ${presets[*]}"
echo "$passed passed, $failed failed"
exit "$status"
