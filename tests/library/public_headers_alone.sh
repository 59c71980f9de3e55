#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# A host compiles against the interface with include/ alone on its path: each
# public header on its own at C++17 (the interface's floor) and C++20, by g++
# and clang++ where they are installed; velsora/exports.h by gcc and clang as
# C99; and a consumer that reads a field of the block in place, built in an
# empty folder so that nothing of the source tree is near.
# Usage: public_headers_alone.sh SOURCE_DIR COMPILER
set -euo pipefail
source_dir=$1 compiler=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$source_dir/include" "$work/include"
warnings=(-Wall -Wextra -Wpedantic -Werror -fsyntax-only -I"$work/include")
failures=0
cd "$work"
compilers=("$compiler")
for other in g++ clang++; do
    command -v "$other" >/dev/null && [ "$(realpath "$(command -v "$other")")" != "$(realpath "$compiler")" ] &&
        compilers+=("$other")
done
# compiler | language | standard | the headers it takes
cases=()
for cxx in "${compilers[@]}"; do
    cases+=("$cxx|c++|c++17|all" "$cxx|c++|c++20|all")
done
for cc in gcc clang; do
    command -v "$cc" >/dev/null && cases+=("$cc|c|c99|velsora/exports.h")
done
for entry in "${cases[@]}"; do
    IFS='|' read -r tool language standard taken <<<"$entry"
    headers=("$taken")
    if [ "$taken" = all ]; then
        mapfile -t headers < <(cd include && find . -name '*.h' | sed 's|^\./||' | sort)
    fi
    for relative in "${headers[@]}"; do
        if output=$(printf '#include "%s"\n' "$relative" | "$tool" "-std=$standard" "${warnings[@]}" -x "$language" - 2>&1)
        then
            echo "ok: $relative, $tool -std=$standard"
        else
            echo "FAIL: $relative does not compile alone with $tool -std=$standard:"; echo "$output"
            failures=$((failures + 1))
        fi
    done
done
cat >consumer.cpp <<'CPP'
#include <velsora/velsora.h>

int exposure_rows_in(const velsora::zsl_tuning_block& block) {
    return static_cast<int>(sizeof block.exposure_table.exposure_rows / sizeof block.exposure_table.exposure_rows[0]);
}
static_assert(sizeof(velsora::zsl_tuning_block) == ZSL_BLOCK_SIZE);
CPP
if output=$("$compiler" -std=c++17 "${warnings[@]}" consumer.cpp 2>&1); then
    echo "ok: a consumer reads the block with include/ alone"
else
    echo "FAIL: the consumer does not compile:"; echo "$output"; failures=$((failures + 1))
fi
[ "$failures" -eq 0 ]
