#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Compiles broken_block.cpp, the property table applied to a built-in block,
# as it is (must build) and with one value of the block broken (must fail,
# naming the block, the cell and the property in the first line that says
# error).
# Usage: expect_property_failure.sh SOURCE_DIR COMPILER [FLAGS...]
set -u
source_dir=$1; shift
compile=("$@" -std=c++20 -fsyntax-only -I"$source_dir" -I"$source_dir/include" "$source_dir/tests/data/broken_block.cpp")
if ! output=$("${compile[@]}" 2>&1); then
    echo "FAIL: the block as built does not pass:"; echo "$output"; exit 1
fi
echo "ok: the block as built passes"
if output=$("${compile[@]}" -DBREAK_EXPOSURE_GAIN 2>&1); then
    echo "FAIL: a broken exposure gain builds"; exit 1
fi
first_error=$(grep -m1 'error' <<<"$output")
for name in '"broken fenwo"' '"exposure_table.exposure_rows[3].gain_q8"' '"exposure gains within 1.0 .. 16.0"'; do
    if ! grep -qF "$name" <<<"$first_error"; then
        echo "FAIL: the first error line does not name $name:"; echo "$output"; exit 1
    fi
done
echo "ok: a broken exposure gain stops the build, named by block, cell and property in the first error line"
