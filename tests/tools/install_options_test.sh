#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The install follows the chosen folders and options: a build configured with
# CMAKE_INSTALL_LIBDIR=lib64 and VELSORA_BUILD_TOOLS=OFF installs the
# libraries, the CMake package and the pkg-config files under lib64 and no
# program at all; each component installs its own files alone; and a host
# built with `pkg-config velsora` from lib64 runs from the moved prefix with
# no LD_LIBRARY_PATH.
# Usage: install_options_test.sh SOURCE_DIR CMAKE CXX_COMPILER
set -euo pipefail
source=$1 cmake=$2 cxx=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
listing() { (cd "$1" && find . -type f -o -type l | sed 's|^\./||' | sort); }

"$cmake" -S "$source" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_LIBDIR=lib64 \
    -DVELSORA_BUILD_TOOLS=OFF -DVELSORA_BUILD_TESTS=OFF >"$work/configure.log" ||
    { cat "$work/configure.log"; exit 1; }
"$cmake" --build "$work/build" --target velsora velsora_platform -j2 >"$work/build.log" 2>&1 || { tail -40 "$work/build.log"; exit 1; }

"$cmake" --install "$work/build" --prefix "$work/all" >/dev/null
echo "== installed with CMAKE_INSTALL_LIBDIR=lib64 VELSORA_BUILD_TOOLS=OFF:"
listing "$work/all" | grep -v '^include/velsora/layout/' | sed 's/^/   /'
for wanted in lib64/libvelsora_s5k3h2yx_zsl.so lib64/libvelsora_platform.so lib64/pkgconfig/velsora.pc \
    lib64/cmake/velsora/velsora-config.cmake include/velsora/exports.h share/doc/velsora/LICENSE; do
    [ -f "$work/all/$wanted" ] || fail "$wanted is not installed"
done
[ ! -e "$work/all/lib" ] || fail "something is installed under lib/: $(ls "$work/all/lib")"
[ ! -e "$work/all/bin" ] || fail "programs are installed without the tools: $(ls "$work/all/bin")"
[ ! -e "$work/all/share/velsora-inspect" ] || fail "the report's scripts are installed without the tools"
[ ! -e "$work/all/share/man" ] || fail "man pages are installed without the tools"

# component | a path of it | every installed file lies in it or in one of these
for entry in "runtime|lib64/libvelsora_s5k3h2yx_zsl.so|^(lib64/lib[^/]*\.so|share/doc/velsora/LICENSE)$" \
    "development|include/velsora/velsora.h|^(include/|lib64/(cmake|pkgconfig)/)"; do
    IFS='|' read -r component path pattern <<<"$entry"
    "$cmake" --install "$work/build" --prefix "$work/$component" --component "$component" >/dev/null
    [ -f "$work/$component/$path" ] || fail "the $component component lacks $path"
    stray=$(listing "$work/$component" | grep -vE "$pattern" || true)
    [ -z "$stray" ] || fail "the $component component installs "$'\n'"$stray"
done
together=$( (listing "$work/runtime"; listing "$work/development") | sort)
[ "$together" = "$(listing "$work/all")" ] || fail "runtime and development together are not the whole install"

mv "$work/all" "$work/moved"
unset LD_LIBRARY_PATH
export PKG_CONFIG_PATH=$work/moved/lib64/pkgconfig
# shellcheck disable=SC2046
"$cxx" -std=c++17 "$source/tests/consumer/consumer.cpp" -o "$work/consumer" $(pkg-config --cflags --libs velsora)
got=$("$work/consumer" fenwo | head -n 1) || fail "the consumer from lib64 failed: status $?"
[ "$got" = "product 17" ] || fail "the consumer from lib64 printed '$got', not 'product 17'"
[ "$failures" -eq 0 ] && echo "ok: lib64, no programs, the components apart, a host from the moved lib64 prefix"
[ "$failures" -eq 0 ]
