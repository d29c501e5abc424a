#!/bin/sh
# Runs a command (a window test class) on the X11 platform of a private Xvfb server, with
# openbox as its window manager, so that captions and frames are those a user sees.
# Exits 77, which ctest counts as skipped, when Xvfb, openbox or xprop (x11-utils) is missing.
set -u
if ! command -v Xvfb >/dev/null || ! command -v openbox >/dev/null || ! command -v xprop >/dev/null; then
    echo "under-x11.sh: Xvfb, openbox or xprop is missing; skipped"
    exit 77
fi
name=under-x11.sh
work=$(mktemp -d)
. "$(dirname "$0")/x-display.sh"

QT_QPA_PLATFORM=xcb OUTFITTER_TEST_WINDOW_MANAGER=1 "$@"
