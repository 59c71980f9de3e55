#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Runs a command with a private /sys that holds only android_camera/lensinfo
# with the given contents, in a mount namespace of its own (as root, or as an
# ordinary user through a user namespace). Exits 77 when no namespace can be made.
# Usage: fake_sys.sh CONTENTS COMMAND...
set -u
contents=$1; shift
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
mkdir -p "$fake/android_camera"
printf '%s' "$contents" >"$fake/android_camera/lensinfo"
if [ "$(id -u)" -eq 0 ]; then
    namespace=(unshare -m)
else
    namespace=(unshare -rm)
fi
"${namespace[@]}" true 2>/dev/null || { echo "skipped: cannot make a mount namespace here"; exit 77; }
# Not exec: the folder is removed (the trap above) once the command has ended.
"${namespace[@]}" sh -c 'mount --bind "$0" /sys && exec "$@"' "$fake" "$@"
