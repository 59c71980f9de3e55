#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# valgrind memcheck over velsora-host for the device of every variant, as
# velsora-inspect lists them, a product without a variant, a name of no product,
# and the lens-file cases: no memory error, no leak, no descriptor left open.
# Usage: run_memcheck.sh VELSORA_HOST VELSORA_INSPECT
set -u
host=$1 inspect=$2
here=$(dirname "$0")
failures=0
memcheck=(valgrind --quiet --error-exitcode=97 --leak-check=full --show-leak-kinds=definite,indirect
          --errors-for-leak-kinds=definite,indirect --track-fds=yes)

# valgrind lists the descriptors open at exit but does not count them as
# errors: every one it lists must be one the program was started with.
opened_by_program() { # valgrind output
    awk '/Open file descriptor [0-9]+:/ { fd = $0; getline; if ($0 !~ /<inherited from parent>/) print fd }' <<<"$1"
}

check() { # description, command...
    local what=$1; shift
    local output status
    output=$("$@" 2>&1 >/dev/null); status=$?
    if [ "$status" -eq 0 ] && [ -n "$(opened_by_program "$output")" ]; then
        echo "FAIL: $what (descriptors left open)"; echo "$output"
        failures=$((failures + 1))
    elif [ "$status" -eq 0 ]; then
        echo "ok: $what"
    elif [ "$status" -eq 77 ]; then
        echo "skipped: $what ($output)"
    else
        echo "FAIL: $what (exit $status)"; echo "$output"
        failures=$((failures + 1))
    fi
}

if ! variant_devices=$("$inspect" variants | awk '!/^#/ {print $3}') || [ -z "$variant_devices" ]; then
    echo "FAIL: velsora-inspect lists no variants"
    exit 1
fi
for device in $variant_devices alvendor nesk; do
    check "memcheck, device $device" "${memcheck[@]}" "$host" --device "$device" --bootmode factory2
done
check "memcheck, no lens-info file" "${memcheck[@]}" "$host" --device fenwo
for contents in "9535" " +09535\n" "9534" "" "0x253F" "99999999999999999999" \
                "$(printf '%060d' 9535)"; do
    check "memcheck, lens-info file '$contents'" \
        "$here/../support/fake_sys.sh" "$contents" "${memcheck[@]}" "$host" --device pelta
done
echo "$failures memcheck run(s) failed"
[ "$failures" -eq 0 ]
