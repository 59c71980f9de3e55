#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The install of a cross build used as a host program of that machine would:
# the prefix installed and moved, a host built with `pkg-config velsora`
# alone by the cross compiler, run under the emulator with no
# LD_LIBRARY_PATH, gets the product and the fields that the build's own
# velsora-host, run the same way, shows for each device.
# Usage: cross_consumer_test.sh BUILD_DIR SOURCE_DIR CMAKE "CXX CXX_FLAGS" EMULATOR...
set -euo pipefail
build=$1 source=$2 cmake=$3
read -ra cxx <<<"$4"
shift 4
emulator=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$cmake" --install "$build" --prefix "$work/installed" >/dev/null
mv "$work/installed" "$work/moved"
prefix=$work/moved
unset LD_LIBRARY_PATH
export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
echo "== ${cxx[*]} -std=c++17 consumer.cpp \$(pkg-config --cflags --libs velsora)"
# shellcheck disable=SC2046
"${cxx[@]}" -std=c++17 -Wall -Wextra -Werror "$source/tests/consumer/consumer.cpp" -o "$work/velsora-consumer" \
    $(pkg-config --cflags --libs velsora)
for device in fenwo dask nonesuch; do
    product=$("${emulator[@]}" "$prefix/bin/velsora-host" --device "$device" | sed -nE 's/^product: +([0-9]+).*/\1/p')
    got=$("${emulator[@]}" "$work/velsora-consumer" "$device") || fail "the consumer on $device: status $?"
    if [ "$(head -n 1 <<<"$got")" = "product $product" ] && [ "$(wc -l <<<"$got")" -eq 4 ]; then
        echo "ok: $device: $(tr '\n' ' ' <<<"$got")"
    else
        fail "the consumer on $device printed"$'\n'"$got"$'\n'"where velsora-host shows product $product"
    fi
done
[ "$failures" -eq 0 ]
