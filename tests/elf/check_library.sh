#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Checks the library file as the dynamic loader and the camera stack see it.
# Usage: check_library.sh LIBRARY PROFILE BUILD_DIR   (PROFILE: host, arm or android)
set -u
lib=$1 profile=$2 build=$3
here=$(dirname "$0")
case $profile in
host | arm | android) ;;
*) echo "FAIL: unknown profile $profile"; exit 1 ;;
esac
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
expect() { # description, command...
    local what=$1; shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}

header=$(readelf -hW "$lib")
dynamic=$(readelf -dW "$lib")
symbols=$(readelf --dyn-syms -W "$lib")

expect "shared object" grep -q 'Type: *DYN' <<<"$header"
expect "no entry point" grep -qE 'Entry point address: *0x0$' <<<"$header"
expect "soname libvelsora_s5k3h2yx_zsl.so" grep -q 'SONAME.*\[libvelsora_s5k3h2yx_zsl.so\]' <<<"$dynamic"
expect "symbolic binding" grep -qE '\(SYMBOLIC\)|FLAGS.*SYMBOLIC' <<<"$dynamic"
expect "no text relocations" bash -c '! grep -qE "TEXTREL" <<<"$1" && ! grep -qE "FLAGS .*TEXTREL" <<<"$1"' _ "$dynamic"
expect "no initialisers" bash -c '! grep -qE "\((INIT|INIT_ARRAY|PREINIT_ARRAY)\)" <<<"$1"' _ "$dynamic"
expect "nothing keeps it loaded" bash -c '! grep -qE "NODELETE" <<<"$1"' _ "$dynamic"
expect "no run path and no build-folder path" "$here/check_build_paths.sh" "$build" "$lib"

# Defined global symbols of the dynamic table: exactly the six exports.
exports=$(awk '$7 != "UND" && ($5 == "GLOBAL" || $5 == "WEAK") && $8 != "" {print $8}' <<<"$symbols" |
    sed 's/@.*//' | sort | tr '\n' ' ')
wanted="get_current_product get_current_product_name get_lens_type get_mfg_bootmode load_velsora pixhost_orv_callback "
expect "exports exactly the six symbols (found: $exports)" test "$exports" = "$wanted"
expect "pixhost_orv_callback is a 4-byte object" \
    grep -qE '^ *[0-9]+: [0-9a-f]+ +4 OBJECT +GLOBAL +DEFAULT +[0-9]+ pixhost_orv_callback' <<<"$symbols"
for fn in get_current_product get_current_product_name get_lens_type get_mfg_bootmode load_velsora; do
    expect "$fn is a function" grep -qE " FUNC +GLOBAL +DEFAULT +[0-9]+ $fn\$" <<<"$symbols"
done

# NEEDED by name without version suffix, sorted: as on a phone liblog and the
# C library; on this machine the property stand-in too, and on ARM, which has
# no liblog, the stand-in takes the log's part as well.
needed=$(grep -oE 'NEEDED.*\[[^]]+\]' <<<"$dynamic" | sed -E 's/.*\[(.*)\]/\1/; s/\.so\.[0-9.]+$/.so/' |
    sort | tr '\n' ' ')
case $profile in
android) wanted_needed="libc.so liblog.so " ;;
host) wanted_needed="libc.so liblog.so libvelsora_platform.so " ;;
arm) wanted_needed="libc.so libvelsora_platform.so " ;;
esac
expect "needs exactly $wanted_needed(found: $needed)" test "$needed" = "$wanted_needed"
if [ "$profile" != host ]; then
    attributes=$(readelf -A "$lib")
    expect "ELF32" grep -q 'Class: *ELF32' <<<"$header"
    expect "ARM machine" grep -q 'Machine: *ARM' <<<"$header"
    expect "ARM EABI version 5" grep -q 'Version5 EABI' <<<"$header"
    expect "ARMv7 code" grep -qE 'Tag_CPU_arch: v7$' <<<"$attributes"
    expect "Thumb-2 code" grep -q 'Tag_THUMB_ISA_use: Thumb-2' <<<"$attributes"
    expect "soft-float calling convention" bash -c '! grep -q "Tag_ABI_VFP_args: VFP registers" <<<"$1"' _ "$attributes"
fi

echo "$failures check(s) failed"
[ "$failures" -eq 0 ]
