#!/usr/bin/env bash
# Installs what this machine lacks, builds every preset and runs every test.
# Usage: scripts/check-all.sh [PRESET...]   (default: all presets)
set -euo pipefail
cd "$(dirname "$0")/.."

presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(host asan tsan arm android-check fuzz)

# Debian packages the builds and tests use.
packages=(cmake g++ make python3 googletest libgtest-dev libbenchmark-dev
          g++-arm-linux-gnueabi qemu-user clang lld libclang-rt-14-dev valgrind chromium)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -eq 0 ]; then
        echo "== installing: ${missing[*]}"
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
    else
        echo "missing packages; run: sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
fi

jobs=$(nproc)
passed=0
failed=0
status=0
for preset in "${presets[@]}"; do
    echo "== $preset: configure and build"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j"$jobs"
    echo "== $preset: test"
    log=$(mktemp)
    if ! ctest --preset "$preset" -j"$jobs" 2>&1 | tee "$log"; then status=1; fi
    grep -q '100% tests passed' "$log" || status=1
    counts=$(grep -oE '[0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1)
    if [ -n "$counts" ]; then
        read -r bad _ _ _ _ total <<<"$counts"
        failed=$((failed + bad))
        passed=$((passed + total - bad))
    else
        status=1
    fi
    rm -f "$log"
done
echo "== presets: ${presets[*]}"
echo "$passed passed, $failed failed"
exit "$status"
