#!/usr/bin/env bash
# Instructions of one cached get_current_product call, counted by callgrind
# over the probe's calls (the first, identifying call included once).
# Usage: count_instructions.sh PROBE CALLS
set -eu
probe=$1 calls=$2
out=$(mktemp)
trap 'rm -f "$out"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect=get_current_product "$probe" >/dev/null 2>&1
total=$(awk '/^summary:/ {print $2}' "$out")
echo "get_current_product: $total instructions in $((calls + 1)) calls"
awk -v t="$total" -v n="$calls" 'BEGIN { printf "cached call: about %.2f instructions (target <= 10)\n", t / (n + 1) }'
