#!/usr/bin/env bash
# Fuzzes every reader of untrusted data with libFuzzer: builds the targets of tests/fuzz with
# clang (coverage, address and undefined-behaviour sanitizers) in build-fuzz, then runs each
# for SECONDS (default 60), starting from its committed seeds. Prints one line per target
# and, last, one summary line; exits non-zero on any finding, whose reproducer stays in
# build-fuzz/findings/TARGET. Reproduce one with: build-fuzz/bin/fuzz_TARGET FILE
#
# Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -eq 0 ]; then
    echo "usage: scripts/fuzz.sh [SECONDS]" >&2
    exit 2
fi

source scripts/deps.sh
# clang and its runtime with libFuzzer, at the distribution's default version.
outfitter_install_missing clang libclang-rt-dev

build=build-fuzz
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# A tree configured before the fuzz preset existed came from tests/fuzz alone; start it afresh.
if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^OUTFITTER_FUZZ:BOOL=ON' "$build/CMakeCache.txt"; then
    rm -rf "$build"
fi
mkdir -p "$build"
cmake --preset fuzz "${launcher[@]}" >"$build/configure.log" 2>&1 || { cat "$build/configure.log"; exit 1; }
cmake --build --preset fuzz -j "$(nproc)" >"$build/build.log" 2>&1 || { cat "$build/build.log"; exit 1; }

# Limits: no picture, catalogue or JSON the targets can make needs a single allocation of 128 MB
# or more; an input slower than 10 s is a hang.
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# The targets as tests/fuzz/CMakeLists.txt lists them.
mapfile -t targets <"$build/targets.txt"
findings=$build/findings
rm -rf "$findings" "$build/logs"
mkdir -p "$findings" "$build/logs"
total_runs=0
total_found=0
for target in "${targets[@]}"; do
    corpus=$build/corpus/$target
    mkdir -p "$corpus" "$findings/$target"
    log=$build/logs/$target.log
    status=0
    "$build/bin/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -malloc_limit_mb=128 \
        -print_final_stats=1 -artifact_prefix="$findings/$target/" "$corpus" "tests/fuzz/corpus/$target" \
        >"$log" 2>&1 || status=$?
    runs=$(grep -o 'number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -n 1 || true)
    coverage=$(grep -o ' cov: [0-9]*' "$log" | grep -o '[0-9]*$' | tail -n 1 || true)
    found=$(find "$findings/$target" -type f | wc -l)
    # A fuzzer that failed without leaving an input still failed: its log tells why.
    [ "$status" -ne 0 ] && [ "$found" -eq 0 ] && found=1
    [ "$found" -eq 0 ] && rmdir "$findings/$target"
    echo "fuzz_$target: ${runs:-0} executions, coverage ${coverage:-0}, $found findings"
    total_runs=$((total_runs + ${runs:-0}))
    total_found=$((total_found + found))
done
if [ "$total_found" -ne 0 ]; then
    echo "Reproducers are in $findings, the fuzzers' logs in $build/logs."
fi
echo "${#targets[@]} targets, $total_runs executions, $total_found findings"
[ "$total_found" -eq 0 ]
