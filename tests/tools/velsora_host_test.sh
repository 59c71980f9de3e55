#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# velsora-host as an engineer uses it: what the host gets for a product, the
# dump, the lens-info file as the library reads it, the list of products,
# output that cannot be lost, and a clear failure (exit 2, the message and one
# usage line) for bad arguments, a missing library and an unwritable dump path.
# Usage: velsora_host_test.sh BLOCK_SIZE [EMULATOR...] VELSORA_HOST
#   BLOCK_SIZE: a block's bytes, as the public header states it
set -u
block_size=$1
shift
host=("$@")
failures=0
check() { # description, condition...
    local what=$1; shift
    if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; failures=$((failures + 1)); fi
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

json=$("${host[@]}" --device=fenwo --json --dump "$work/fenwo.bin")
check "fenwo exits 0" test $? -eq 0
check "product 17" grep -q '"product": 17,' <<<"$json"
check "name fenwo" grep -q '"product_name": "fenwo",' <<<"$json"
check "fenwo variant copied" grep -q '"variant": "fenwo",' <<<"$json"
check "loader line logged" grep -qF '{"priority": 3, "tag": "pixhost", "text": "load_velsora() : PRODUCT_FENWO in zsl\n"}' <<<"$json"
check "canary intact" grep -q '"canary_intact": true,' <<<"$json"
check "dump holds one block" test "$(stat -c %s "$work/fenwo.bin")" -eq "$block_size"

text=$("${host[@]}" --device alvendor --bootmode factory2 --prop ro.other=1)
check "an unlisted product gets the default variant" grep -q 'block copied:  default variant' <<<"$text"
check "factory mode" grep -q 'factory mode:  1' <<<"$text"
text=$("${host[@]}" --device pelta --prop ro.product.device=dask)
check "properties are set in the order given" grep -q 'block copied:  dask variant' <<<"$text"
text=$("${host[@]}" --device pelta --device=dask)
check "the last of a repeated option counts" grep -q 'block copied:  dask variant' <<<"$text"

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

# The lens-info file as the library reads it: contents, the type and the number logged.
while IFS='|' read -r contents type number; do
    bytes=$(printf -- "$contents."); bytes=${bytes%.}
    json=$("${host[@]}" --lensinfo "$bytes" --json)
    check "lens-info '$contents' gives type $type" grep -q "\"lens_type\": $type," <<<"$json"
    check "lens-info '$contents' reads as $number" grep -qF "lens_info=$number\\n" <<<"$json"
done <<'EOF_CASES'
9535|1|9535
 +09535\n|1|9535
9534|2|9534
|2|0
0x253F|2|0
95 35|2|95
99999999999999999999|2|2147483647
-99999999999999999999|2|-2147483648
EOF_CASES
check "a number ending at byte 50 counts whole" grep -q 'lens type:     1' <<<"$("${host[@]}" --lensinfo "$(printf '%050d' 9535)")"
check "bytes beyond the 50th do not count" grep -qF 'lens_info=953' <<<"$("${host[@]}" --lensinfo "$(printf '%051d' 9535)")"
check "the contents given are shown" grep -qF '"lens_info_file": "given", "lens_info_contents": " +09535\n",' \
    <<<"$("${host[@]}" --lensinfo $' +09535\n' --json)"
printf '9535\0 ignored' >"$work/nul"
check "a lens-info file with a zero byte, from a file" grep -q 'lens type:     1' <<<"$("${host[@]}" --lensinfo-file "$work/nul")"
check "no lens-info file" grep -q "can't find lensinfo" <<<"$("${host[@]}" --no-lensinfo)"

list=$("${host[@]}" --list-products)
check "26 products listed" test "$(grep -cE '^ +[0-9]+  ' <<<"$list")" -eq 26
check "ids in table order" test "$(awk 'NR > 1 { print $1 }' <<<"$list" | tr '\n' ' ')" = "$(seq -s ' ' 0 25) "
# Every product's listed variant is the one a load on its device copies.
while read -r _ device listed; do
    check "$device gets the $listed variant it is listed with" \
        grep -qE "^block copied:  $listed variant at record offset" <<<"$("${host[@]}" --device "$device")"
done < <(awk 'NR > 1' <<<"$list")
check "fenwo is product 17 with its variant" grep -qE '^ +17  fenwo +fenwo$' <<<"$list"
check "a product gets its own variant or the default" \
    test -z "$(awk 'NR > 1 && $3 != "default" && $3 != $2' <<<"$list")"
check "the list as JSON" grep -qF '{"product": 17, "device": "fenwo", "variant": "fenwo"}' \
    <<<"$("${host[@]}" --list-products --json)"

for args in "--json" "" "--list-products"; do
    # shellcheck disable=SC2086
    message=$("${host[@]}" $args 2>&1 >/dev/full); status=$?
    check "'$args' to a full disk exits 2 with a message" test "$status" -eq 2 -a -n "$(grep 'cannot write the output' <<<"$message")"
done

while IFS='|' read -r bad expected; do
    # shellcheck disable=SC2086
    message=$("${host[@]}" $bad 2>&1 >/dev/null); status=$?
    check "'$bad' exits 2" test "$status" -eq 2
    check "'$bad' says '$expected'" grep -qF "velsora-host: $expected" <<<"$message"
    check "'$bad' prints one usage line" test "$(wc -l <<<"$message")" -eq 2 -a "$(tail -n1 <<<"$message" | cut -c1-19)" = "usage: velsora-host"
done <<EOF_BAD
--bogus|unknown option '--bogus'
stray|unexpected argument 'stray'
--device|--device needs a value
--prop novalue|--prop wants KEY=VALUE, got 'novalue'
--lensinfo 1 --no-lensinfo|--lensinfo excludes --no-lensinfo
--list-products --device fenwo|--device excludes --list-products
--log-format raw|--log-format: wants
EOF_BAD

for bad in "--library $work/missing.so" "--dump $work/no/such/dir/x.bin" "--lensinfo-file $work/missing"; do
    # shellcheck disable=SC2086
    message=$("${host[@]}" $bad 2>&1 >/dev/null); status=$?
    check "'$bad' exits 2 with a message" test "$status" -eq 2 -a -n "$message"
done
echo "$failures check(s) failed"
[ "$failures" -eq 0 ]
