#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The tuning blocks are nearly all of the library: the stripped file stays
# within a block per variant and 8 KiB, and no dynamic relocation lands inside
# a block (they are plain constant bytes, shared between processes as they are).
# Usage: check_size.sh LIBRARY STRIP VARIANTS BLOCK_SIZE
#   VARIANTS: how many blocks it holds; BLOCK_SIZE: a block's bytes, as the public header states it
set -u
lib=$1 strip=$2 variants=$3 block=$4
budget=$((variants * block + 8192))
failures=0

stripped=$(mktemp)
trap 'rm -f "$stripped"' EXIT
"$strip" -o "$stripped" "$lib"
size=$(stat -c %s "$stripped")
if [ "$size" -le "$budget" ]; then
    echo "ok: stripped size $size bytes (budget $budget)"
else
    echo "FAIL: stripped size $size bytes exceeds the budget of $budget"
    failures=$((failures + 1))
fi

# The blocks: objects of exactly one block's size.
mapfile -t blocks < <(readelf -sW "$lib" | awk -v size="$block" '$4 == "OBJECT" && $3 == size {print $2, $8}')
if [ "${#blocks[@]}" -eq "$variants" ]; then
    echo "ok: $variants block objects"
else
    echo "FAIL: expected $variants objects of $block bytes, found ${#blocks[@]}"
    failures=$((failures + 1))
fi
relocations=$(readelf -rW "$lib" | awk '$1 ~ /^[0-9a-f]+$/ {print $1}')
for entry in "${blocks[@]}"; do
    read -r address name <<<"$entry"
    start=$((16#$address))
    inside=0
    for offset in $relocations; do
        offset=$((16#$offset))
        if [ "$offset" -ge "$start" ] && [ "$offset" -lt $((start + block)) ]; then inside=$((inside + 1)); fi
    done
    if [ "$inside" -eq 0 ]; then
        echo "ok: no dynamic relocation in $name"
    else
        echo "FAIL: $inside dynamic relocation(s) inside $name"
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ]
