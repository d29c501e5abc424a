#!/bin/sh
# CTest's and the build's emulator for programs built for Windows: wine-run.sh WINE RUNTIME DEPS
# PROGRAM [ARGS]. Wine finds the DLLs through WINEPATH: the compiler's runtime and winpthread
# (RUNTIME, a list joined by ':'), and the libraries built for Windows (DEPS/bin); Qt finds its
# plugins beside them by itself. (Wine passes no QT_ variable on: scripts/windows.sh sets those in
# the prefix.)
wine=$1 runtime=$2 deps=$3
shift 3
WINEPATH=$(printf '%s' "$runtime" | tr ':' ';')";$deps/bin"
export WINEPATH
exec "$wine" "$@"
