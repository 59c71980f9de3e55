#!/usr/bin/env bash
# Compares the built library's ABI with the baseline kept in the tree and
# fails on anything abidiff reports: any non-zero status, since a symbol
# whose size changed sets only its low bits.
# Usage: check_abi.sh BASELINE LIBRARY SOURCE_DIR
set -u
baseline=$1 lib=$2 source=$3
here=$(dirname "$0")
current=$(mktemp)
trap 'rm -f "$current"' EXIT
if ! "$here/../../abi/dump_abi.sh" "$lib" "$source" "$current"; then
    echo "FAIL: abidw cannot read $lib"
    exit 1
fi
abidiff "$baseline" "$current"
status=$?
if [ "$status" -ne 0 ]; then
    echo "FAIL: the ABI differs from $baseline (abidiff status $status)."
    echo "If the change is meant, rewrite the baseline: cmake --build --preset PRESET --target abi_baseline"
    exit 1
fi
echo "ok: the ABI is the baseline's"
