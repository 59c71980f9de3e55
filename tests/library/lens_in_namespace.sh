#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The lens query reads the real path: with a private /sys holding 9535, the
# host gets lens type 1; holding 9534, type 2.
# Usage: lens_in_namespace.sh VELSORA_HOST
set -u
host=$1
here=$(dirname "$0")
for case in "9535 1" "9534 2"; do
    read -r contents expected <<<"$case"
    output=$("$here/../support/fake_sys.sh" "$contents" "$host" --json); status=$?
    [ "$status" -eq 77 ] && { echo "$output"; exit 77; }
    if ! grep -q "\"lens_type\": $expected," <<<"$output" ||
       ! grep -q "lens_info=$contents" <<<"$output"; then
        echo "FAIL: lens-info $contents: $output"; exit 1
    fi
    echo "ok: lens-info $contents gives lens type $expected"
done
