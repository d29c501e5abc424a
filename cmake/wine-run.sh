#!/bin/sh
# CTest's and the build's emulator for programs built for Windows: wine-run.sh WINE RUNTIME DEPS
# PROGRAM [ARGS]. Wine finds the DLLs through WINEPATH: the compiler's runtime and winpthread
# (RUNTIME, a list joined by ':'), and the libraries built for Windows (DEPS/bin); Qt finds its
# plugins under DEPS/plugins. The offscreen platform reads its fonts from a folder on Windows:
# the DejaVu fonts that the Linux tests see through fontconfig, so that texts measure alike.
wine=$1 runtime=$2 deps=$3
shift 3
WINEPATH=$(printf '%s' "$runtime" | tr ':' ';')";$deps/bin"
export WINEPATH
export QT_PLUGIN_PATH="$deps/plugins"
export QT_QPA_FONTDIR="${QT_QPA_FONTDIR:-/usr/share/fonts/truetype/dejavu}"
exec "$wine" "$@"
