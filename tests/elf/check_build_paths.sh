#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Fails on any file that names the build folder, and on any ELF file with a
# run path (DT_RUNPATH or DT_RPATH): what is shipped must not depend on where
# it was built.
# Usage: check_build_paths.sh BUILD_DIR FILE...
set -u
build=$(realpath "$1"); shift
failures=0
for file in "$@"; do
    if grep -qaF "$build" "$file"; then
        echo "FAIL: $file names the build folder $build"
        failures=$((failures + 1))
    fi
    if [ "$(head -c 4 "$file")" = $'\x7fELF' ]; then
        run_path=$(readelf -dW "$file" | sed -nE 's/.*\((RUNPATH|RPATH)\) +Library r(un)?path: /\1 /p')
        if [ -n "$run_path" ]; then
            echo "FAIL: $file has a run path: $run_path"
            failures=$((failures + 1))
        fi
    fi
done
[ "$failures" -eq 0 ] && echo "ok: no run path and no build-folder path in $# file(s)"
[ "$failures" -eq 0 ]
