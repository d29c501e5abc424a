#!/bin/sh
# Runs a command (a window test class) on Qt's Wayland platform, in a headless Weston started
# for it alone. Exits 77, which ctest counts as skipped, when weston or Qt's Wayland plugin is
# missing (scripts/test.sh installs both).
set -u
if ! command -v weston >/dev/null; then
    echo "under-wayland.sh: weston is missing; skipped"
    exit 77
fi
plugin=$(find /usr/lib /usr/lib64 -path '*platforms/libqwayland-generic.so' 2>/dev/null | head -n 1)
if [ -z "$plugin" ]; then
    echo "under-wayland.sh: Qt's Wayland platform plugin (qt6-wayland) is missing; skipped"
    exit 77
fi
work=$(mktemp -d)
chmod 700 "$work"
weston_pid=
trap 'kill $weston_pid 2>/dev/null; wait $weston_pid 2>/dev/null; rm -rf "$work"' EXIT

# A runtime folder of its own, so that the socket's name is free whatever else runs.
export XDG_RUNTIME_DIR="$work"
socket=outfitter-test
# Weston 10 takes the backend's file name; later ones take "headless" too.
weston --backend=headless-backend.so --socket=$socket --use-pixman --width=1280 --height=1024 --idle-time=0 \
    --no-config >"$work/weston.log" 2>&1 &
weston_pid=$!
tries=0
until [ -S "$work/$socket" ]; do
    tries=$((tries + 1))
    if [ $tries -gt 100 ] || ! kill -0 $weston_pid 2>/dev/null; then
        echo "under-wayland.sh: weston did not start" >&2
        cat "$work/weston.log" >&2
        exit 1
    fi
    sleep 0.1
done

unset DISPLAY
WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland OUTFITTER_TEST_WAYLAND=1 "$@"
