#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Compiles drifted_description.cpp as it should be (must build) and with each
# kind of drift between a record and its description (must fail, at the check
# that the members cover the record).
# Usage: expect_check_failure.sh SOURCE_DIR COMPILER [FLAGS...]
set -u
source_dir=$1; shift
compile=("$@" -std=c++20 -fsyntax-only -I"$source_dir" "$source_dir/tests/data/drifted_description.cpp")
failures=0
if ! output=$("${compile[@]}" -DDESCRIBED_IN_FULL 2>&1); then
    echo "FAIL: the full description does not build:"; echo "$output"; failures=1
else
    echo "ok: the full description builds"
fi
for drift in MEMBER_LEFT_OUT MEMBERS_OUT_OF_ORDER UNNAMED_GAP; do
    if output=$("${compile[@]}" -D"$drift" 2>&1); then
        echo "FAIL: $drift builds"; failures=$((failures + 1))
    elif ! grep -q 'must cover it in order, without a gap' <<<"$output"; then
        echo "FAIL: $drift fails elsewhere:"; echo "$output"; failures=$((failures + 1))
    else
        echo "ok: $drift stops the build"
    fi
done
[ "$failures" -eq 0 ]
