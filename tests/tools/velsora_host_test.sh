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

# The log lines as logcat's formatter prints them, times and process ids
# aside; each text's own closing newline is not doubled, except that the long
# format shows it as one more empty line. Builds without liblog print brief only.
logged() { # format: the lines after "log:", times and ids replaced
    "${host[@]}" --device fenwo --bootmode factory2 --log-format "$1" >"$work/out" && printf 'end\n' >>"$work/out" &&
        sed -n '/^log:$/,$p' "$work/out" | tail -n +2 |
        sed -E 's/\( *[0-9]+\): /(PID): /; s/^[0-9]{2}-[0-9]{2} [0-9:.]{12} +[0-9]+ +[0-9]+ /TIME PID TID /;
                s/^\[ [0-9]{2}-[0-9]{2} [0-9:.]{12} +[0-9]+: *[0-9]+ /[ TIME PID:TID /'
}
expected_brief="I/pixhost-product(PID): get_lens_type() : can't find lensinfo
D/pixhost-product(PID): mfg_build 1
D/pixhost (PID): load_velsora() : PRODUCT_FENWO in zsl
end"
expected_threadtime="TIME PID TID I pixhost-product: get_lens_type() : can't find lensinfo
TIME PID TID D pixhost-product: mfg_build 1
TIME PID TID D pixhost : load_velsora() : PRODUCT_FENWO in zsl
end"
expected_long="[ TIME PID:TID I/pixhost-product ]
get_lens_type() : can't find lensinfo


[ TIME PID:TID D/pixhost-product ]
mfg_build 1

[ TIME PID:TID D/pixhost  ]
load_velsora() : PRODUCT_FENWO in zsl


end"
for format in brief threadtime long; do
    expected=expected_$format
    if [[ " $VELSORA_LOG_FORMATS " == *" $format "* ]]; then
        check "log lines in logcat's $format format" test "$(logged "$format")" = "${!expected}"
    else
        message=$("${host[@]}" --log-format "$format" 2>&1 >/dev/null); status=$?
        check "--log-format $format exits 2 without liblog" test "$status" -eq 2 -a -n "$message"
    fi
done
check "brief is the default" test "$("${host[@]}" --device fenwo --bootmode factory2 | grep -c '^D/pixhost (')" -eq 1

for bad in "--bogus" "--log-format raw" "--device" "--prop novalue" "--library $work/missing.so" "--dump $work/no/such/dir/x.bin"; do
    # shellcheck disable=SC2086
    message=$("${host[@]}" $bad 2>&1 >/dev/null); status=$?
    check "'$bad' exits 2 with a message" test "$status" -eq 2 -a -n "$message"
done
echo "$failures check(s) failed"
[ "$failures" -eq 0 ]
