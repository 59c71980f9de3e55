#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Installs the build into a prefix, moves the prefix and uses it as a host
# program would, with no LD_LIBRARY_PATH:
# - no installed file names the source tree or the build folder (debug
#   information included); the tuning library has no run path, every other
#   program and library only run paths relative to itself ($ORIGIN) and
#   Debian's liblog folder; the licence is installed;
# - every installed program answers --help and --version on standard output
#   with status 0 and has a man page that man finds from the prefix, and
#   velsora-inspect finds the report's scripts;
# - a C++ host built through find_package and one built with
#   `pkg-config velsora` alone, by each C++ compiler at hand (g++, clang++) at
#   the header's C++17, read the fields of the blocks load_velsora copied as
#   the installed velsora-inspect shows them;
# - a C99 host that dlopens the library as the camera stack does gets the
#   block velsora-host dumps, and sees the constants of the interface's
#   baseline.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR CMAKE C_COMPILER VERSION
set -euo pipefail
build=$1 source=$2 cmake=$3 cc=$4 version=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$cmake" --install "$build" --prefix "$work/installed" >/dev/null
mv "$work/installed" "$work/moved"
prefix=$work/moved
unset LD_LIBRARY_PATH
export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
liblog_dir=$(pkg-config --variable=liblogdir velsora-platform)

mapfile -t installed < <(find "$prefix" -type f | sort)
source_path=$(realpath "$source") build_path=$(realpath "$build")
for file in "${installed[@]}"; do
    for path in "$source_path" "$build_path"; do
        grep -qaF "$path" "$file" && fail "${file#"$prefix/"} names $path"
    done
    [ "$(head -c 4 "$file")" = $'\x7fELF' ] || continue
    run_path=$(readelf -dW "$file" | sed -nE 's/.*\((RUNPATH|RPATH)\) +Library r(un)?path: \[(.*)\]/\3/p')
    case ${file#"$prefix/"} in
    lib/libvelsora_s5k3h2yx_zsl.so) [ -z "$run_path" ] || fail "the tuning library has a run path: $run_path" ;;
    *)
        IFS=: read -ra entries <<<"$run_path"
        for entry in "${entries[@]}"; do
            [[ $entry == '$ORIGIN'* || $entry == "$liblog_dir" ]] ||
                fail "${file#"$prefix/"}: run path entry $entry is neither \$ORIGIN-relative nor liblog's folder"
        done
        ;;
    esac
done
echo "checked ${#installed[@]} installed files for paths of this machine and run paths"
cmp -s "$source/LICENSE" "$prefix/share/doc/velsora/LICENSE" || fail "LICENSE is not installed as share/doc/velsora/LICENSE"

for program in "$prefix"/bin/*; do
    tool=$(basename "$program")
    for option in --help --version; do
        if ! out=$("$program" "$option" 2>"$work/stderr"); then
            fail "$tool $option: status $?: $(cat "$work/stderr")"
        elif [ -s "$work/stderr" ] || [ -z "$out" ]; then
            fail "$tool $option: nothing on standard output, or something on standard error: $(cat "$work/stderr")"
        fi
    done
    told=$("$program" --version)
    [ "$told" = "$tool $version" ] || fail "$tool --version prints '$told', not '$tool $version'"
    # Its man page, found from the prefix as man finds it, written from that help.
    page=$(MANPATH=$prefix/share/man man -P cat "$tool" 2>&1) || fail "man $tool: $page"
    grep -qE "^ +$tool +- " <<<"$page" || fail "man $tool has no NAME line naming $tool:"$'\n'"$(head -n 5 <<<"$page")"
    grep -qF -- "--version" <<<"$page" || fail "man $tool does not give the options of $tool --help"
done
# The report's scripts are found beside the installed program.
"$prefix/bin/velsora-inspect" report --out "$work/report" >/dev/null
[ -s "$work/report/velsora-report.html" ] || fail "the installed velsora-inspect wrote no report"

# The header's floor, which clang++ 14 (C++14 by default) needs to be told.
grep -q 'INTERFACE_COMPILE_FEATURES "cxx_std_17"' "$prefix/lib/cmake/velsora/velsora-targets.cmake" ||
    fail "velsora::velsora does not ask for cxx_std_17"
consumers=()
for cxx in g++ clang++; do
    command -v "$cxx" >/dev/null || { echo "skipped: $cxx is not installed"; continue; }
    echo "== $cxx by find_package: cmake -S tests/consumer -DCMAKE_PREFIX_PATH=PREFIX (no C++ standard set)"
    "$cmake" -S "$source/tests/consumer" -B "$work/$cxx-find-package" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_CXX_COMPILER="$cxx" >"$work/configure.log" || { cat "$work/configure.log"; fail "$cxx: configure"; }
    "$cmake" --build "$work/$cxx-find-package" >"$work/build.log" || { cat "$work/build.log"; fail "$cxx: build"; }
    consumers+=("$cxx-find-package")
    echo "== $cxx by pkg-config: $cxx -std=c++17 consumer.cpp \$(pkg-config --cflags --libs velsora)"
    mkdir "$work/$cxx-pkg-config"
    # shellcheck disable=SC2046
    "$cxx" -std=c++17 -Wall -Wextra -Wpedantic -Werror "$source/tests/consumer/consumer.cpp" \
        -o "$work/$cxx-pkg-config/velsora-consumer" $(pkg-config --cflags --libs velsora) &&
        consumers+=("$cxx-pkg-config") || fail "$cxx: the consumer does not build with pkg-config velsora alone"
done
echo "== C99 host: $cc -std=c99 host_in_c.c \$(pkg-config --cflags velsora) \$(pkg-config --libs velsora-platform) -ldl"
# shellcheck disable=SC2046
"$cc" -std=c99 -Wall -Wextra -Wpedantic -Werror "$source/tests/consumer/host_in_c.c" -o "$work/velsora-host-in-c" \
    $(pkg-config --cflags velsora) $(pkg-config --libs velsora-platform) -ldl || fail "the C host does not build"

fields=(header_word exposure_table.exposure_row_count 'exposure_table.exposure_rows[10].gain_q8')
# device | the variant it gets
for entry in fenwo:fenwo dask:dask nonesuch:default; do
    device=${entry%%:*} variant=${entry#*:}
    host_says=$("$prefix/bin/velsora-host" --device "$device" --dump "$work/$device.host")
    product=$(sed -nE 's/^product: +([0-9]+).*/\1/p' <<<"$host_says")
    expected="product $product"$'\n'
    expected+=$("$prefix/bin/velsora-inspect" show "$variant" "${fields[@]}" | awk '!/^(#|==)/ {print $1, $NF}')
    for consumer in "${consumers[@]}"; do
        got=$("$work/$consumer/velsora-consumer" "$device") || fail "$consumer consumer on $device: status $?"
        if [ "$got" = "$expected" ]; then
            echo "ok: $consumer, $device: $(tr '\n' ' ' <<<"$got")"
        else
            fail "$consumer consumer on $device printed"$'\n'"$got"$'\n'"where velsora-host and velsora-inspect show"$'\n'"$expected"
        fi
    done
    got=$("$work/velsora-host-in-c" "$prefix/lib/libvelsora_s5k3h2yx_zsl.so" "$device" "$work/$device.c") ||
        fail "the C host on $device: status $?"
    if [ "$(cut -d' ' -f1,2 <<<"$got")" = "product $product" ] && cmp -s "$work/$device.host" "$work/$device.c"; then
        echo "ok: C host, $device: $got, the block velsora-host dumps"
    else
        fail "the C host on $device printed '$got' (velsora-host: product $product) or got another block"
    fi
done
# The C host's constants: every one of the baseline outside a namespace, with its value.
expected=$(awk '$1 !~ /::/ {print $1, $3}' "$source/abi/interface_constants.txt")
got=$("$work/velsora-host-in-c" --constants | sort)
[ "$got" = "$expected" ] || fail "the C header's constants differ from the baseline:"$'\n'"$(diff <(echo "$expected") <(echo "$got"))"
[ "$failures" -eq 0 ]
