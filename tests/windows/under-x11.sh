#!/bin/sh
# Runs a command (a window test class) on the X11 platform of a private Xvfb server, with a
# window manager (openbox, or the one named by a first argument --wm=xfwm4; --wm=none for a bare
# server, where only the program itself moves the keyboard), so that captions and frames are
# those a user sees. Exits 77, which ctest counts as skipped, when Xvfb, the
# window manager or xprop (x11-utils) is missing.
set -u
window_manager=openbox
case ${1:-} in
--wm=*)
    window_manager=${1#--wm=}
    shift
    ;;
esac
if ! command -v Xvfb >/dev/null || { [ "$window_manager" != none ] && ! command -v "$window_manager" >/dev/null; } ||
    ! command -v xprop >/dev/null ||
    ! command -v dbus-run-session >/dev/null; then
    echo "under-x11.sh: Xvfb, $window_manager, xprop or dbus-run-session is missing; skipped"
    exit 77
fi
name=under-x11.sh
work=$(mktemp -d)
. "$(dirname "$0")/x-display.sh"

QT_QPA_PLATFORM=xcb OUTFITTER_TEST_WINDOW_MANAGER=$window_manager "$@"
