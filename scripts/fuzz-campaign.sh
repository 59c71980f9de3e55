#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# A long fuzz campaign of one target of the fuzz preset; see the README.
set -euo pipefail

usage() {
    cat <<'EOF'
Usage: scripts/fuzz-campaign.sh [--jobs N] [--minutes M] [--keep-going] TARGET [INPUTS]

Runs fuzz/TARGET_fuzzer.cpp (built by the fuzz preset, which this configures
and builds when needed) for INPUTS inputs in all (default 10000000), shared
out among N processes (default 1) that work on one corpus; with --minutes,
for M minutes (and at most INPUTS inputs when INPUTS is given). The corpus is
the one the fuzz tests use, build/fuzz/fuzz/corpus/TARGET; the new inputs are
merged into it at the end, keeping only those that add coverage. Logs and
findings go to build/fuzz/campaign/TARGET/DATE-TIME/.

Without --keep-going each process stops at its first finding. With it the
campaign goes on past every crash, out-of-memory and timeout: libFuzzer runs
N jobs at a time in fork mode, a finding ends only the job that made it, and
every crash file is kept among the findings.

The seeds and -max_len are those of the target's fuzz test; -max_len is at
least the size of the largest seed. Prints the seeds, the inputs run,
execs/s, the peak resident size, why each job ended, the live heap at the end
and at every million inputs, the corpus size and the findings; exits 1 when
there is a finding or a job failed.
EOF
}

jobs=1
minutes=
keep_going=0
while [[ $# -gt 0 && $1 == -* ]]; do
    case $1 in
    --jobs) jobs=${2:?--jobs needs a number}; shift 2 ;;
    --minutes) minutes=${2:?--minutes needs a number}; shift 2 ;;
    --keep-going) keep_going=1; shift ;;
    -h | --help) usage; exit 0 ;;
    *) usage >&2; exit 2 ;;
    esac
done
[[ $# -ge 1 && $# -le 2 ]] || { usage >&2; exit 2; }
target=$1
inputs=${2:-}
[[ -n $inputs || -n $minutes ]] || inputs=10000000
[[ -z $inputs || $inputs =~ ^[1-9][0-9]*$ ]] || { usage >&2; exit 2; }
[[ -z $minutes || $minutes =~ ^[1-9][0-9]*$ ]] || { usage >&2; exit 2; }
[[ $jobs =~ ^[1-9][0-9]*$ ]] || { usage >&2; exit 2; }

root=$(cd "$(dirname "$0")/.." && pwd)
[[ -f $root/fuzz/${target}_fuzzer.cpp ]] || { echo "no fuzz target fuzz/${target}_fuzzer.cpp" >&2; exit 2; }
cd "$root"
[[ -f build/fuzz/CMakeCache.txt ]] || cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j4 --target "${target}_fuzzer" >/dev/null

fuzzer=build/fuzz/bin/${target}_fuzzer
corpus=build/fuzz/fuzz/corpus/$target
# Each campaign keeps its logs and findings in a folder of its own.
work=build/fuzz/campaign/$target/$(date +%Y%m%d-%H%M%S)
mkdir -p "$corpus" "$work/findings"
corpus_dirs=("$corpus")
# The seeds and -max_len of the target's fuzz test (fuzz/CMakeLists.txt), where they are declared once.
mapfile -t test_args < <(ctest --test-dir build/fuzz -R "^fuzz_${target}\$" --show-only=json-v1 |
    python3 -c 'import json, sys; [print(a) for t in json.load(sys.stdin)["tests"] for a in t["command"][1:]]')
test_max_len=0
for arg in "${test_args[@]}"; do
    case $arg in
    -max_len=*) test_max_len=${arg#-max_len=} ;;
    -*) ;;
    *) [[ $(realpath "$arg") == $(realpath "$corpus") ]] || corpus_dirs+=("$arg") ;;
    esac
done
[[ ${#corpus_dirs[@]} -gt 1 ]] || echo "fuzz campaign: no seeds for $target: starting from the corpus alone"
for seeds in "${corpus_dirs[@]:1}"; do
    [[ -d $seeds ]] || { echo "fuzz campaign: the seeds of $target, $seeds, are not there (a build of ${target}_fuzzer writes them)" >&2; exit 2; }
done
largest_seed=$(find -L "${corpus_dirs[@]:1}" -type f -printf '%s\n' 2>/dev/null | sort -n | tail -n 1)
largest_seed=${largest_seed:-0}

limits=()
# Inputs as long as the largest seed at least, past libFuzzer's default of 4096 bytes; a target that
# sets a bound of its own keeps it when neither is larger.
max_len=$((largest_seed > test_max_len ? largest_seed : test_max_len))
[[ $max_len -le 4096 ]] || limits+=(-max_len="$max_len")
[[ -z $minutes ]] || limits+=(-max_total_time=$((minutes * 60)))
echo "fuzz campaign: $target, ${inputs:-unbounded} inputs${minutes:+ within $minutes minute(s)}," \
    "$jobs job(s)$([[ $keep_going -eq 0 ]] || echo ', going on past findings'), logs in $work"
echo "seeds:               ${corpus_dirs[*]:1} (largest $largest_seed bytes); ${limits[*]:-no -max_len}"
started=$(date +%s.%N)
failed_jobs=()
statuses=()
if [[ $keep_going -eq 1 ]]; then
    # One process forks the jobs; the resident size is the largest of them (GNU time's %M).
    [[ -z $inputs ]] || limits+=(-runs="$inputs")
    status=0
    /usr/bin/time -f "peak_rss_kb: %M" -o "$work/fork.rss" \
        "$fuzzer" -fork="$jobs" -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1 "${limits[@]}" \
        -artifact_prefix="$work/findings/" "${corpus_dirs[@]}" >"$work/job-1.log" 2>&1 || status=$?
    statuses=("$status")
    [[ $status -eq 0 ]] || failed_jobs+=(1)
    job_count=1
else
    [[ -z $inputs ]] || limits+=(-runs=$(((inputs + jobs - 1) / jobs)))
    pids=()
    for job in $(seq 1 "$jobs"); do
        "$fuzzer" "${limits[@]}" -print_final_stats=1 -artifact_prefix="$work/findings/" \
            "${corpus_dirs[@]}" >"$work/job-$job.log" 2>&1 &
        pids+=($!)
    done
    for job in $(seq 1 "$jobs"); do
        status=0
        wait "${pids[job - 1]}" || status=$?
        statuses+=("$status")
        [[ $status -eq 0 ]] || failed_jobs+=("$job")
    done
    job_count=$jobs
fi
elapsed=$(awk -v s="$started" -v e="$(date +%s.%N)" 'BEGIN {print e - s}')

# The minimal set of units that keeps the coverage of all of them.
merged=$work/merged
unmerged=$(find "$corpus" -type f | wc -l)
mkdir -p "$merged"
if "$fuzzer" -merge=1 -artifact_prefix="$work/findings/merge-" "$merged" "$corpus" >"$work/merge.log" 2>&1; then
    rm -rf "$corpus"
    mv "$merged" "$corpus"
else
    echo "the merge failed (see $work/merge.log); the corpus stays as the jobs left it"
fi

job_stat() { grep -h "^stat::$1:" "$work"/job-*.log | awk '{print $2}' || true; }

# Why a job ended, from the end of its log and its exit status.
job_end() {
    local log=$1 status=$2 line= pattern
    for pattern in 'expectation failed' 'ERROR: ' '^Done [0-9]+ runs' 'INFO: fuzzed for'; do
        [[ -n $line ]] || line=$(grep -m1 -E "$pattern" "$log" || true)
    done
    if [[ -n $line ]]; then
        echo "$line (status $status)"
    elif [[ $status -gt 128 ]]; then
        echo "killed by signal $(kill -l $((status - 128)) 2>/dev/null || echo $((status - 128))), without libFuzzer's final lines"
    else
        echo "status $status without libFuzzer's final lines; its last line: $(tail -n 1 "$log")"
    fi
}
if [[ $keep_going -eq 1 ]]; then
    # Fork mode's progress lines begin "#INPUTS:"; the last one has the total.
    ran=$(grep -hoE '^#[0-9]+:' "$work/job-1.log" | tail -n 1 | tr -d '#:')
    ran=${ran:-0}
    peak=$(awk '/^peak_rss_kb:/ {printf "%.0f", $2 / 1024}' "$work/fork.rss")
else
    ran=$(job_stat number_of_executed_units | awk '{s += $1} END {print s + 0}')
    peak=$(job_stat peak_rss_mb | awk '$1 > m {m = $1} END {print m + 0}')
fi
echo
echo "inputs run:          $ran"
awk -v n="$ran" -v t="$elapsed" -v j="$jobs" 'BEGIN {printf "execs/s:             %.0f (%d job(s), %.0f s)\n", n / t, j, t}'
echo "peak resident size:  $peak MB"
for job in $(seq 1 "$job_count"); do
    heap=$(grep -h '^live heap after' "$work/job-$job.log" | tail -n 1 || true)
    printf '%-21s%s\n' "job $job ended:" "$(job_end "$work/job-$job.log" "${statuses[job - 1]}")" \
        "job $job live heap:" "${heap:-not sampled (fewer than 16384 inputs)}"
done
grep -h "^live heap after [0-9]*000000 inputs" "$work/job-1.log" | sed 's/^/job 1 /' || true
echo "corpus:              $(find "$corpus" -type f | wc -l) units of $unmerged after the merge," \
    "$(find "$corpus" -type f -printf '%s\n' | awk '{s += $1} END {print s + 0}') bytes, in $corpus"
findings=$(find "$work/findings" -type f | sort)
if [[ -z $findings && ${#failed_jobs[@]} -eq 0 ]]; then
    echo "findings:            none"
    exit 0
fi
echo "findings:            $(echo "$findings" | grep -c . || true) in $work/findings"
echo "$findings" | sed '/^$/d; s/^/  /'
exit 1
