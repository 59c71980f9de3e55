#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The path checks catch what they are for: copies of the built library, each
# given one fault, fail check_library.sh with that fault named and nothing
# else; the intact copy passes. An installed text file naming the build
# folder fails check_build_paths.sh.
# Usage: build_path_cases.sh LIBRARY PROFILE BUILD_DIR
set -u
lib=$1 profile=$2 build=$(realpath "$3")
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# name | how the copy is spoilt | the line check_library.sh must print ("" for none)
cases=(
    "intact|:|"
    "runpath|patchelf --set-rpath /opt/velsora/lib|has a run path: RUNPATH \[/opt/velsora/lib\]"
    "rpath|patchelf --force-rpath --set-rpath /opt/velsora/lib|has a run path: RPATH \[/opt/velsora/lib\]"
    "runpath_in_build|patchelf --set-rpath $build/lib|names the build folder"
    "build_path_string|append_build_path|names the build folder"
)
append_build_path() { printf '%s/loader\0' "$build" >>"$1"; }

for entry in "${cases[@]}"; do
    IFS='|' read -r name spoil wanted <<<"$entry"
    copy=$work/$name.so
    cp "$lib" "$copy"
    $spoil "$copy"
    output=$("$here/check_library.sh" "$copy" "$profile" "$build" 2>&1)
    status=$?
    if [ -z "$wanted" ]; then
        if [ "$status" -eq 0 ]; then echo "ok: $name passes"; else
            echo "FAIL: $name should pass:"; echo "$output"; failures=$((failures + 1)); fi
    elif [ "$status" -ne 0 ] && grep -qE "FAIL: .*$wanted" <<<"$output" && grep -q '^1 check(s) failed' <<<"$output"; then
        echo "ok: $name fails, named: $(grep -m1 -E "FAIL: .*$wanted" <<<"$output")"
    else
        echo "FAIL: $name should fail that one check with '$wanted' (status $status):"
        echo "$output"
        failures=$((failures + 1))
    fi
done

printf 'set(_IMPORT_PREFIX "%s/package")\n' "$build" >"$work/installed.cmake"
if output=$("$here/check_build_paths.sh" "$build" "$work/installed.cmake"); then
    echo "FAIL: a text file naming the build folder passes: $output"
    failures=$((failures + 1))
else
    echo "ok: a text file naming the build folder fails"
fi
[ "$failures" -eq 0 ]
