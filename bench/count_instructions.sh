#!/usr/bin/env bash
# Instructions of the measured operations, counted by callgrind: a probe run
# of N operations less a run of none, divided by N. Unlike times, the counts
# are the same on every run. The copy itself is one `rep movsb`, which
# callgrind counts once for each byte moved, so the copies are given as the
# instructions beyond memcpy's.
# Usage: count_instructions.sh PROBE N
set -eu
probe=$1 calls=$2
out=$(mktemp)
trap 'rm -f "$out"' EXIT

total() { # operation runs [callgrind options]
    valgrind --tool=callgrind --callgrind-out-file="$out" "${@:3}" "$probe" "$1" "$2" >/dev/null 2>&1
    awk '/^summary:/ {print $2}' "$out"
}
each() { # operation [callgrind options]: instructions of one run
    local none many
    none=$(total "$1" 0 "${@:2}") many=$(total "$1" "$calls" "${@:2}")
    awk -v a="$none" -v b="$many" -v n="$calls" 'BEGIN { printf "%.1f", (b - a) / n }'
}

cached=$(each cached-product --toggle-collect=get_current_product)
memcpy=$(each memcpy)
load=$(each load)
unlisted=$(each load-unlisted)
cycle=$(each cycle)
empty=$(each empty-cycle)
echo
echo "Instructions (callgrind; one operation, the same on every run):"
echo "  cached get_current_product:              $cached (target <= 10)"
awk -v l="$load" -v u="$unlisted" -v m="$memcpy" -v c="$cycle" -v e="$empty" 'BEGIN {
    printf "  load_velsora/fenwo:                      memcpy + %.1f\n", l - m
    printf "  load_velsora/unlisted:                   memcpy + %.1f\n", u - m
    printf "  dlopen+load_velsora+dlclose:             memcpy + %.0f, against %.0f for the empty library\n", c - m, e
}'
