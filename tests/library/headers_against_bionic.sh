#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The public headers against the platform's own C library headers (bionic),
# as a host in a platform tree or an NDK build compiles them: each header on
# its own with the NDK's clang for 32-bit ARM at C++17 and C++20, and
# velsora/exports.h as C99. Skipped (exit 77) with a message where no NDK is
# found: ANDROID_NDK_ROOT or ANDROID_NDK_HOME names its folder.
# Usage: headers_against_bionic.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
ndk=${ANDROID_NDK_ROOT:-${ANDROID_NDK_HOME:-}}
bin=$ndk/toolchains/llvm/prebuilt/linux-x86_64/bin
if [ -z "$ndk" ] || [ ! -x "$bin/clang++" ]; then
    echo "skipped: no Android NDK (set ANDROID_NDK_ROOT to the folder of one; docs/building.md tells where to get it)"
    exit 77
fi
target=(--target=armv7a-linux-androideabi21 -mthumb)
warnings=(-Wall -Wextra -Wpedantic -Werror -fsyntax-only -I"$source_dir/include")
failures=0
# compiler | language | standard | the headers it takes
cases=("clang++|c++|c++17|all" "clang++|c++|c++20|all" "clang|c|c99|velsora/exports.h")
for entry in "${cases[@]}"; do
    IFS='|' read -r tool language standard taken <<<"$entry"
    headers=("$taken")
    if [ "$taken" = all ]; then
        mapfile -t headers < <(cd "$source_dir/include" && find . -name '*.h' | sed 's|^\./||' | sort)
    fi
    for relative in "${headers[@]}"; do
        if output=$(printf '#include "%s"\n' "$relative" |
            "$bin/$tool" "${target[@]}" "-std=$standard" "${warnings[@]}" -x "$language" - 2>&1); then
            echo "ok: $relative against bionic, -std=$standard"
        else
            echo "FAIL: $relative against bionic, -std=$standard:"; echo "$output"
            failures=$((failures + 1))
        fi
    done
done
[ "$failures" -eq 0 ]
