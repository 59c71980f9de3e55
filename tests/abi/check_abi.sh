#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Compares the built library's ABI and the public headers' constants with the
# baselines kept in the tree, and says what a difference is: an incompatible
# change (something a host built against the baseline uses is removed or
# changed) or an addition (only new exports or constants). Both fail: the
# baselines say exactly what the interface is.
# abidiff's status bits: 1 error, 2 usage error, 4 a change, 8 an
# incompatible change. A change of an existing interface that abidiff does
# not call incompatible (a symbol or a type whose size changed sets only 4)
# is one here: the layout is fixed to the byte.
# Usage: check_abi.sh BASELINE LIBRARY SOURCE_DIR CONSTANTS_BASELINE CONSTANTS_LISTING
set -u
baseline=$1 lib=$2 source=$3 constants_baseline=$4 constants=$5
here=$(dirname "$0")
current=$(mktemp)
trap 'rm -f "$current"' EXIT
rewrite="If the change is meant, rewrite the baselines of both presets: cmake --build --preset host --target regenerate"
failures=0

if ! "$here/../../abi/dump_abi.sh" "$lib" "$source" "$current"; then
    echo "FAIL: abidw cannot read $lib"
    exit 1
fi
report=$(abidiff "$baseline" "$current")
status=$?
[ -z "$report" ] || echo "$report"
summaries=$(grep 'summary:' <<<"$report")
if ((status & 3)); then
    echo "FAIL: abidiff cannot compare $baseline with the library (status $status)"
    failures=$((failures + 1))
elif ((status & 8)) || { ((status & 4)) && grep -qE '[1-9][0-9]* (Removed|Changed)' <<<"$summaries"; }; then
    echo "FAIL: an incompatible ABI change against $baseline (abidiff status $status):" \
        "a host built against the baseline would break"
    failures=$((failures + 1))
elif ((status & 4)) && grep -qE '[1-9][0-9]* Added' <<<"$summaries"; then
    echo "FAIL: an addition to the ABI against $baseline (abidiff status $status): hosts built against" \
        "the baseline keep working, but the interface is not the baseline's"
    failures=$((failures + 1))
elif ((status & 4)); then
    echo "FAIL: an incompatible ABI change against $baseline (abidiff status $status): not an addition"
    failures=$((failures + 1))
else
    echo "ok: the ABI is the baseline's"
fi

# The constants, one "NAME TYPE VALUE" line each: a line of the baseline that
# the headers no longer hold is a removal or a change, a new name an addition.
changed=$(comm -23 <(sort "$constants_baseline") <(sort "$constants"))
added_names=$(comm -13 <(cut -d' ' -f1 "$constants_baseline" | sort) <(cut -d' ' -f1 "$constants" | sort))
if [ -n "$changed" ]; then
    echo "FAIL: an incompatible change of the interface constants against $constants_baseline:"
    while read -r name type value; do
        now=$(awk -v name="$name" '$1 == name {print $2, $3}' "$constants")
        echo "  $name $type $value -> ${now:-removed}"
    done <<<"$changed"
    failures=$((failures + 1))
fi
if [ -n "$added_names" ]; then
    echo "FAIL: an addition to the interface constants against $constants_baseline (hosts built against" \
        "the baseline keep working, but the interface is not the baseline's):"
    while read -r name; do awk -v name="$name" '$1 == name {print "  " $0}' "$constants"; done <<<"$added_names"
    failures=$((failures + 1))
fi
[ -n "$changed$added_names" ] || echo "ok: the interface constants are the baseline's"

[ "$failures" -eq 0 ] || echo "$rewrite"
[ "$failures" -eq 0 ]
