#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Writes the ABI of the tuning library as abidw reads it from the library's
# debug information: the exports and every type they reach (the whole block
# layout). Reading the exported interfaces alone is what ties every export,
# get_current_product among them, to its symbol. No locations, build paths,
# compilation directories or NEEDED list, type ids by hash: comment and line
# edits in the headers do not change it. The source file names stay,
# relative to the source tree.
# Usage: dump_abi.sh LIBRARY SOURCE_DIR OUTPUT
set -eu -o pipefail
lib=$1 source=$2 output=$3
abidw --exported-interfaces-only --no-show-locs --no-corpus-path --no-comp-dir-path --no-elf-needed \
    --type-id-style hash "$lib" | sed "s|path='$source/|path='|" >"$output"
