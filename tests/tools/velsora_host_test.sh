#!/usr/bin/env bash
# velsora-host as an engineer uses it: what the host gets for a product, the
# dump, and a clear failure (exit 2) for bad flags, a missing library and an
# unwritable dump path.
# Usage: velsora_host_test.sh [EMULATOR...] VELSORA_HOST
set -u
host=("$@")
failures=0
check() { # description, condition...
    local what=$1; shift
    if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; failures=$((failures + 1)); fi
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

json=$("${host[@]}" --device fenwo --json --dump "$work/fenwo.bin")
check "fenwo exits 0" test $? -eq 0
check "product 17" grep -q '"product": 17,' <<<"$json"
check "name fenwo" grep -q '"product_name": "fenwo",' <<<"$json"
check "fenwo variant copied" grep -q '"variant": "fenwo",' <<<"$json"
check "loader line logged" grep -qF '{"priority": 3, "tag": "pixhost", "text": "load_velsora() : PRODUCT_FENWO in zsl\n"}' <<<"$json"
check "canary intact" grep -q '"canary_intact": true,' <<<"$json"
check "dump holds one block" test "$(stat -c %s "$work/fenwo.bin")" -eq 38968

text=$("${host[@]}" --device alvendor --bootmode factory2 --prop ro.other=1)
check "an unlisted product gets the default variant" grep -q 'block copied:  default variant' <<<"$text"
check "factory mode" grep -q 'factory mode:  1' <<<"$text"

for bad in "--bogus" "--device" "--prop novalue" "--library $work/missing.so" "--dump $work/no/such/dir/x.bin"; do
    # shellcheck disable=SC2086
    message=$("${host[@]}" $bad 2>&1 >/dev/null); status=$?
    check "'$bad' exits 2 with a message" test "$status" -eq 2 -a -n "$message"
done
echo "$failures check(s) failed"
[ "$failures" -eq 0 ]
