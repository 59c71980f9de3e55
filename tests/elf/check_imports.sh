#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Lists the library's undefined dynamic symbols and fails on any that the
# platform symbol lists do not hold.
# Usage: check_imports.sh LIBRARY SYMBOL_LIST...
set -u
lib=$1; shift
allowed=$(grep -hv '^#' "$@" | sort -u)
imports=$(readelf --dyn-syms -W "$lib" | awk '$7 == "UND" && $8 != "" {print $8}' | sed 's/@.*//' | sort -u)
unexpected=$(comm -23 <(echo "$imports") <(echo "$allowed"))
echo "imports: $(echo $imports)"
if [ -n "$unexpected" ]; then
    echo "FAIL: imports outside the platform lists: $(echo $unexpected)"
    exit 1
fi
echo "ok: every import is a listed platform symbol"
