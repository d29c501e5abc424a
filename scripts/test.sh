#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds with warnings as errors, runs every test, then builds and
# runs the whole suite again under the address and undefined-behaviour sanitizers; last, runs
# each fuzz target briefly so that they keep building and running.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
# An X server and a window manager for the tests of captions and frames as a user sees them;
# a D-Bus session, the accessibility bus and its Python client for the screen-reader test;
# the formatter and the fuzzers' compiler too, so that one update serves a fresh machine.
# xfwm4 a second window manager for the title bars; weston a Wayland compositor for the Wayland run;
# xdotool a player's keys through the X server.
outfitter_install_missing xvfb openbox xfwm4 x11-utils xdotool dbus at-spi2-core python3-pyatspi weston clang-format clang \
    libclang-rt-dev

echo "== formatting (.clang-format; scripts/format.sh rewrites what differs)"
scripts/format.sh --check

jobs=$(nproc)
# Where ccache is installed, both trees reuse what an earlier build in any checkout compiled: paths
# below the checkout hash alike wherever it lies, and the debug info's folder is left out of the key.
if command -v ccache >/dev/null; then
    export CMAKE_CXX_COMPILER_LAUNCHER=ccache CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
fi
export QT_QPA_PLATFORM=offscreen

echo "== plain build"
cmake --preset dev
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs"

echo "== sanitizer build (address, undefined)"
cmake --preset asan
cmake --build --preset asan -j "$jobs"
export ASAN_OPTIONS=abort_on_error=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp
ctest --preset asan -j "$jobs"
echo "== fuzz targets, a few seconds each (scripts/fuzz.sh SECONDS fuzzes longer)"
scripts/fuzz.sh 5
echo "All tests passed in both trees."
