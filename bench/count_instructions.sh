#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Instructions of the measured operations: a probe run of N + 1 operations less
# a run of one (which pays what happens once: the first binding of a function),
# divided by N. Both runs get the same arguments to the byte (the counts
# written in one width) and the same environment (none, whatever the caller's),
# and the probe is run by its full path: what the start-up puts on the stack
# is then the same in both, and the same from any shell or build target, so the
# counts are the same on every run and every figure is printed with the two
# totals it subtracts. On the host callgrind counts; there the copy itself is
# one `rep movsb`, which callgrind counts once for each byte moved, so the
# copies are given as the instructions beyond memcpy's. With VELSORA_EMULATOR
# set (the cross build's qemu-arm command) the emulator's trace counts every
# instruction executed, one trace line each.
# Usage: [VELSORA_EMULATOR="qemu-arm -L SYSROOT"] count_instructions.sh PROBE N
set -eu
probe=$(realpath "$1") calls=$2
out=$(mktemp)
trap 'rm -f "$out"' EXIT
valgrind=$(command -v valgrind || true)

# The count of runs, in the one width every run gets.
runs() { printf '%09d' "$1"; }

total() { # operation runs [callgrind options]
    if [ -n "${VELSORA_EMULATOR:-}" ]; then
        # shellcheck disable=SC2086 # the emulator command is split into its words
        env -i $VELSORA_EMULATOR -singlestep -d exec,nochain -D /dev/stdout "$probe" "$1" "$(runs "$2")" \
            2>/dev/null | grep -c '^Trace'
        return
    fi
    env -i "$valgrind" --tool=callgrind --callgrind-out-file="$out" "${@:3}" "$probe" "$1" "$(runs "$2")" \
        >/dev/null 2>&1
    awk '/^summary:/ {print $2}' "$out"
}

# Instructions of one operation, and the subtraction that gives them: "FIGURE (MANY - ONE) / N".
each() { # operation [callgrind options]
    local one many
    one=$(total "$1" 1 "${@:2}") many=$(total "$1" $((calls + 1)) "${@:2}")
    awk -v a="$one" -v b="$many" -v n="$calls" 'BEGIN { printf "%.1f = (%d - %d) / %d", (b - a) / n, b, a, n }'
}

if [ -n "${VELSORA_EMULATOR:-}" ]; then
    counter="${VELSORA_EMULATOR%% *} trace, the loop around each call included"
    cached=$(each cached-product)
else
    [ -n "$valgrind" ] || { echo "count_instructions.sh: valgrind is not installed" >&2; exit 2; }
    counter="callgrind"
    cached=$(each cached-product --toggle-collect=get_current_product)
fi
cycle=$(each cycle)
reference=$(each reference-cycle)
imports=$(each reference-imports-cycle)
echo
echo "Instructions ($counter; one operation, the same on every run and from any environment;"
echo "each figure = (the total of $((calls + 1)) operations - the total of 1) / $calls):"
echo "  cached get_current_product:              $cached"
# Each load against memcpy of the same block: the copy's cost depends on where the block lies. On ARM a
# listed device's load is held to 1.01 x memcpy (x86 is held by time, in the bench); an unlisted one is
# asked five times (docs/benchmarks.md).
for device in fenwo dask unlisted; do
    load=$(each "load-$device") copy=$(each "memcpy-$device") limit=""
    if [ -n "${VELSORA_EMULATOR:-}" ] && [ "$device" != unlisted ]; then limit=1.01; fi
    awk -v d="$device" -v l="$load" -v m="$copy" -v limit="$limit" 'BEGIN {
        printf "  load_velsora/%-27s memcpy + %.1f = %.4f x memcpy", d ":", l - m, l / m
        if (limit != "") printf "; limit %.2f x: %s", limit, (l / m <= limit ? "pass" : "fail")
        printf "\n      load %s; memcpy %s\n", l, m }'
done
echo "  dlopen+load_velsora+dlclose:             $cycle"
echo "  the same on the bare reference library:  $reference"
echo "  on the reference with the imports:       $imports"
# The time of the cycle is held to 1.10 x the floor with the interface's imports (docs/benchmarks.md).
awk -v c="$cycle" -v r="$reference" -v i="$imports" 'BEGIN {
    printf "  the cycle against the bare floor:        %.3f x\n", c / r
    printf "  against the floor with the imports:      %.3f x (the time is held to 1.10 x)\n", c / i }'
