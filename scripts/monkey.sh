#!/usr/bin/env bash
# scripts/monkey.sh SECONDS [SEED]: the monkey (tests/windows/MonkeyTest.cpp) for as long as
# asked, in the sanitizer tree: seeded random input to the real main window, the invariants
# checked after every step. Prints the events per second; on a failure, the seed that
# replays it. Without a seed, one is drawn.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage: scripts/monkey.sh SECONDS [SEED]" >&2
    exit 2
fi
seconds=$1
seed=${2:-$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}
source scripts/deps.sh
outfitter_install_missing

cmake --preset asan >/dev/null
cmake --build --preset asan --target windows_tests
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=abort_on_error=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp
# QtTest stops a test function after five minutes unless told otherwise.
export QTEST_FUNCTION_TIMEOUT=$(((seconds + 600) * 1000))
echo "monkey.sh: seed $seed, $seconds s"
if OUTFITTER_MONKEY_SECONDS=$seconds OUTFITTER_MONKEY_SEED=$seed build-asan/bin/windows_tests MonkeyTest; then
    echo "monkey.sh: nothing found (seed $seed)"
else
    echo "monkey.sh: FAILED with seed $seed; again: scripts/monkey.sh $seconds $seed" >&2
    exit 1
fi
