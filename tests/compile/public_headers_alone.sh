#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# A host compiles against the interface with include/ alone on its path: each
# public header on its own, and a consumer that reads a field of the block in
# place, built in an empty folder so that nothing of the source tree is near.
# Usage: public_headers_alone.sh SOURCE_DIR COMPILER
set -euo pipefail
source_dir=$1 compiler=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$source_dir/include" "$work/include"
flags=(-std=c++20 -Wall -Wextra -Wpedantic -Werror -fsyntax-only -I"$work/include")
failures=0
cd "$work"
while IFS= read -r header; do
    relative=${header#"$work/include/"}
    if output=$(printf '#include "%s"\n' "$relative" | "$compiler" "${flags[@]}" -x c++ - 2>&1); then
        echo "ok: $relative"
    else
        echo "FAIL: $relative does not compile alone:"; echo "$output"; failures=$((failures + 1))
    fi
done < <(find "$work/include" -name '*.h' | sort)
cat >consumer.cpp <<'CPP'
#include <velsora/velsora.h>

int exposure_rows_in(const velsora::zsl_tuning_block& block) {
    return static_cast<int>(sizeof block.exposure_table.exposure_rows / sizeof block.exposure_table.exposure_rows[0]);
}
static_assert(sizeof(velsora::zsl_tuning_block) == ZSL_BLOCK_SIZE);
CPP
if output=$("$compiler" "${flags[@]}" consumer.cpp 2>&1); then
    echo "ok: a consumer reads the block with include/ alone"
else
    echo "FAIL: the consumer does not compile:"; echo "$output"; failures=$((failures + 1))
fi
[ "$failures" -eq 0 ]
