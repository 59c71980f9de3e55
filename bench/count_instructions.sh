#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Instructions of the measured operations: a probe run of N + 1 operations less
# a run of one (which pays what happens once: the first binding of a function),
# divided by N. Unlike times, the counts are the same on every
# run. On the host callgrind counts; there the copy itself is one `rep movsb`,
# which callgrind counts once for each byte moved, so the copies are given as
# the instructions beyond memcpy's. With VELSORA_EMULATOR set (the cross
# build's qemu-arm command) the emulator's trace counts every instruction
# executed, one trace line each.
# Usage: [VELSORA_EMULATOR="qemu-arm -L SYSROOT"] count_instructions.sh PROBE N
set -eu
probe=$1 calls=$2
out=$(mktemp)
trap 'rm -f "$out"' EXIT

total() { # operation runs [callgrind options]
    if [ -n "${VELSORA_EMULATOR:-}" ]; then
        # shellcheck disable=SC2086 # the emulator command is split into its words
        $VELSORA_EMULATOR -singlestep -d exec,nochain -D /dev/stdout "$probe" "$1" "$2" 2>/dev/null |
            grep -c '^Trace'
        return
    fi
    valgrind --tool=callgrind --callgrind-out-file="$out" "${@:3}" "$probe" "$1" "$2" >/dev/null 2>&1
    awk '/^summary:/ {print $2}' "$out"
}
each() { # operation [callgrind options]: instructions of one run
    local none many
    none=$(total "$1" 1 "${@:2}") many=$(total "$1" $((calls + 1)) "${@:2}")
    awk -v a="$none" -v b="$many" -v n="$calls" 'BEGIN { printf "%.1f", (b - a) / n }'
}

if [ -n "${VELSORA_EMULATOR:-}" ]; then
    counter="${VELSORA_EMULATOR%% *} trace, the loop around each call included"
    cached=$(each cached-product)
else
    counter="callgrind"
    cached=$(each cached-product --toggle-collect=get_current_product)
fi
cycle=$(each cycle)
empty=$(each empty-cycle)
echo
echo "Instructions ($counter; one operation, the same on every run):"
echo "  cached get_current_product:              $cached"
# Each load against memcpy of the same block: the copy's cost depends on where the block lies.
for device in fenwo dask unlisted; do
    awk -v d="$device" -v l="$(each "load-$device")" -v m="$(each "memcpy-$device")" 'BEGIN {
        printf "  load_velsora/%-27s memcpy + %.1f (memcpy %.1f)\n", d ":", l - m, m }'
done
echo "  dlopen+load_velsora+dlclose:             $cycle, against $empty for the empty library with its copy"
