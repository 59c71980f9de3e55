#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Installs the build into a fresh prefix and uses it as a host program would:
# nothing installed names the build folder or carries a run path, the tools
# run from the prefix, tell the project's version and find the report's
# scripts, and a small program built against the prefix, once through
# find_package and once through pkg-config, reads the fields of the blocks
# that load_velsora copied as the installed velsora-inspect shows them.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR CMAKE CXX VERSION
set -euo pipefail
build=$1 source=$2 cmake=$3 cxx=$4 version=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$cmake" --install "$build" --prefix "$prefix" >/dev/null
mapfile -t installed < <(find "$prefix" -type f | sort)
"$source/tests/elf/check_build_paths.sh" "$build" "${installed[@]}" || failures=$((failures + 1))
cmp -s "$source/LICENSE" "$prefix/share/doc/velsora/LICENSE" || fail "LICENSE is not installed as share/doc/velsora/LICENSE"

export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
liblog_dir=$(pkg-config --variable=liblogdir velsora)
export LD_LIBRARY_PATH=$prefix/lib${liblog_dir:+:$liblog_dir}
for tool in velsora-host velsora-inspect; do
    told=$("$prefix/bin/$tool" --version)
    [ "$told" = "$tool $version" ] || fail "$tool --version prints '$told', not '$tool $version'"
done
# The report's scripts are found beside the installed program.
"$prefix/bin/velsora-inspect" report --out "$work/report" >/dev/null
[ -s "$work/report/velsora-report.html" ] || fail "the installed velsora-inspect wrote no report"

echo "== by find_package: cmake -S tests/install -DCMAKE_PREFIX_PATH=$prefix"
"$cmake" -S "$source/tests/install" -B "$work/by-find-package" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_CXX_COMPILER="$cxx" | grep -E '^-- (The|Build files)' || true
"$cmake" --build "$work/by-find-package" | grep -E 'Built target' || true
echo "== by pkg-config: $cxx -std=c++20 consumer.cpp $(pkg-config --cflags --libs velsora velsora-platform)"
mkdir "$work/by-pkg-config"
# shellcheck disable=SC2046
"$cxx" -std=c++20 -Wall -Wextra -Werror "$source/tests/install/consumer.cpp" -o "$work/by-pkg-config/velsora-consumer" \
    $(pkg-config --cflags --libs velsora velsora-platform)

fields=(header_word exposure_table.exposure_row_count 'exposure_table.exposure_rows[10].gain_q8')
# device | the variant it gets
for entry in fenwo:fenwo dask:dask nonesuch:default; do
    device=${entry%%:*} variant=${entry#*:}
    expected="product $("$prefix/bin/velsora-host" --device "$device" | sed -nE 's/^product: +([0-9]+).*/\1/p')"$'\n'
    expected+=$("$prefix/bin/velsora-inspect" show "$variant" "${fields[@]}" | awk '!/^(#|==)/ {print $1, $NF}')
    for consumer in by-find-package by-pkg-config; do
        got=$("$work/$consumer/velsora-consumer" "$device") || fail "$consumer consumer on $device: status $?"
        if [ "$got" = "$expected" ]; then
            echo "ok: $consumer, $device: $(tr '\n' ' ' <<<"$got")"
        else
            fail "$consumer consumer on $device printed"$'\n'"$got"$'\n'"where velsora-host and velsora-inspect show"$'\n'"$expected"
        fi
    done
done
[ "$failures" -eq 0 ]
