#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The folder of the blocks kept in the tree is what the converter writes from
# the sheets, file for file (the blocks and blocks.h, which names them), so
# that a build without the converter (a cross build, Android.bp) builds the
# tuning of the sheets; a build of a preset with the converter writes them
# anew after an edit of a sheet.
# Usage: blocks_current.sh CONVERTER SHEETS_DIR BLOCKS_DIR
set -euo pipefail
converter=$1 sheets=$2 blocks=$3
fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT
"$converter" "$sheets" "$fresh" >/dev/null
if ! diff -ru "$blocks" "$fresh" >"$fresh.diff"; then
    echo "tuning/blocks differs from what the sheets give (build the host preset, or its tuning-blocks target, and remove a block whose sheet is gone):"
    head -n 40 "$fresh.diff"
    rm -f "$fresh.diff"
    exit 1
fi
rm -f "$fresh.diff"
echo "tuning/blocks is current: $(ls "$fresh" | wc -l) files"
