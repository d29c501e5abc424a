#!/bin/sh
# Runs atspi-test.py as a screen reader meets the program: a private Xvfb server with openbox,
# a D-Bus session and the accessibility bus, the program on a fixture data set with Qt's
# AT-SPI bridge always on. Arguments: the program, outfitter-cli, outfitter-sample-data and
# the test script. Exits 77 (skipped) only where these packages cannot be had: on a Debian
# system a missing one fails, since scripts/test.sh installs them.
set -u
python=/usr/bin/python3
launcher=/usr/libexec/at-spi-bus-launcher
missing=
for tool in Xvfb openbox xprop dbus-run-session dbus-send; do
    command -v $tool >/dev/null || missing="$missing $tool"
done
[ -x $launcher ] || missing="$missing at-spi-bus-launcher"
[ -x $python ] && $python -c 'import pyatspi' 2>/dev/null || missing="$missing pyatspi"
if [ -n "$missing" ]; then
    if [ -e /etc/debian_version ]; then
        echo "under-atspi.sh: missing:$missing (xvfb openbox x11-utils dbus at-spi2-core python3-pyatspi; scripts/test.sh installs them)" >&2
        exit 1
    fi
    echo "under-atspi.sh: missing:$missing; skipped"
    exit 77
fi
program=$(realpath "$1") cli=$(realpath "$2") writer=$(realpath "$3") script=$(realpath "$4")
work=$(mktemp -d)
# The window manager gives the program's window the keyboard, as a desktop does.
name=under-atspi.sh
. "$(dirname "$0")/x-display.sh"
QT_QPA_PLATFORM=offscreen "$writer" "$work/data" || exit 1

# A session bus of our own; in it the accessibility bus, whose registry the launcher starts.
# The test starts the program and stops it.
export program cli script python launcher work
dbus-run-session -- sh -c '
    "$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
    tries=0
    until dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; do
        tries=$((tries + 1))
        if [ $tries -gt 100 ]; then
            echo "under-atspi.sh: the accessibility bus did not start" >&2
            cat "$work/launcher.log" >&2
            exit 1
        fi
        sleep 0.1
    done
    "$python" "$script" "$program" "$cli" "$work/data"
'
