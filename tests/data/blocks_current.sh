#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The folder of the blocks kept in the tree is what the converter writes from
# the sheets, file for file (the blocks and blocks.h, which names them), so
# that a build without the converter (a cross build, Android.bp) builds the
# tuning of the sheets; a build of a preset with the converter writes them
# anew after an edit of a sheet.
# The record of the sheets they were written from, sheets.sha256, is what the
# build writes for the sheets as they are.
# Usage: blocks_current.sh CONVERTER CMAKE TREE
set -euo pipefail
converter=$1 cmake=$2 tree=$3
blocks=$tree/tuning/blocks
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fresh=$scratch/tuning/blocks
mkdir -p "$fresh"
cp -R "$tree/tuning/sheets" "$scratch/tuning/sheets"
"$converter" "$tree/tuning/sheets" "$fresh" >/dev/null
"$cmake" -DTREE="$scratch" -P "$tree/cmake/tuning_sheets.cmake"
if ! diff -ru "$blocks" "$fresh" >"$scratch/diff"; then
    echo "tuning/blocks differs from what the sheets give (build the host preset, or its tuning-blocks target):"
    head -n 40 "$scratch/diff"
    exit 1
fi
echo "tuning/blocks is current: $(ls "$fresh" | wc -l) files"
