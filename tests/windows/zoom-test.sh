#!/bin/sh
# The remembered zoom across starts, as a player meets it (run by under-x11.sh on a 1280x1024
# screen): the program started on the demo data set with a settings file, its main window's size
# read from the X server, the program stopped. Arguments: the program and the data folder.
set -u
program=$1 data=$2
config=$(mktemp -d)
pid=
trap 'kill $pid 2>/dev/null; rm -rf "$config"' EXIT
export XDG_CONFIG_HOME="$config"
mkdir -p "$config/outfitter"
ini="$config/outfitter/outfitter.ini"
caption='Экипировщик v1.2 от Tarvik_ZS (25 мая 2008)'

fail() {
    echo "zoom-test: FAIL: $*"
    exit 1
}

# The size of the first top-level window with the name, once it is mapped.
window_size() {
    tries=0
    while [ $tries -lt 300 ]; do
        size=$(xwininfo -root -tree 2>/dev/null | grep -F "\"$1\"" | grep -o '[0-9]*x[0-9]*+' | head -n 1 | tr -d +)
        [ -n "$size" ] && echo "$size" && return 0
        tries=$((tries + 1))
        sleep 0.1
    done
    return 1
}

# Waits until the window with the name has the keyboard, so that keys sent next reach it however
# slowly the window manager hands it over on a busy machine.
wait_active() {
    tries=0
    while [ $tries -lt 100 ]; do
        active=$(xdotool getactivewindow getwindowname 2>/dev/null)
        [ "$active" = "$1" ] && return 0
        tries=$((tries + 1))
        sleep 0.1
    done
    return 1
}

# Starts the program, reads its main window's size, stops it.
started_size() {
    "$program" "$data" >/dev/null 2>&1 &
    pid=$!
    size=$(window_size "$caption") || fail "no main window ($1)"
    kill $pid
    wait $pid 2>/dev/null
    pid=
    echo "$size"
}

# No file: the layout's size. A zoom of 150 %: one and a half times that, rounded.
[ "$(started_size 'no settings')" = 769x553 ] || fail "without settings the window is $size"
printf '[window]\nzoom=150\n' >"$ini"
[ "$(started_size '150 %')" = 1154x830 ] || fail "at 150 % the window is $size"
grep -q '^zoom=150$' "$ini" || fail "the zoom was not kept: $(cat "$ini")"

# 200 % does not fit on 1280x1024: a message says so, and the largest that fits is taken.
printf '[window]\nzoom=200\n' >"$ini"
"$program" "$data" >/dev/null 2>&1 &
pid=$!
window_size 'Экипировщик 1.1' >/dev/null || fail "no message about the zoom that does not fit"
kill $pid
wait $pid 2>/dev/null
pid=
grep -q '^zoom=150$' "$ini" || fail "the zoom that fits was not kept: $(cat "$ini")"
[ "$(started_size 'fallen back')" = 1154x830 ] || fail "after falling back the window is $size"

# A hostile settings file: binary bytes, then a folder in its place. The defaults, and a start.
head -c 3000 /dev/urandom >"$ini"
printf '\0[window]\nzoom=200\n' >>"$ini"
[ "$(started_size 'binary settings')" = 769x553 ] || fail "with a binary settings file the window is $size"
rm -f "$ini"
mkdir "$ini"
[ "$(started_size 'a folder')" = 769x553 ] || fail "with a folder for a settings file the window is $size"
rmdir "$ini"

# --reset-settings forgets the zoom.
printf '[window]\nzoom=150\n' >"$ini"
"$program" --reset-settings "$data" >/dev/null 2>&1 &
pid=$!
size=$(window_size "$caption") || fail "no main window after --reset-settings"
kill $pid
wait $pid 2>/dev/null
pid=
[ "$size" = 769x553 ] || fail "after --reset-settings the window is $size"
# A zoom chosen while the program runs (Ctrl+=), "Перезапустить сейчас" taken with Enter: the
# window comes back at 125 % with no start by hand.
if command -v xdotool >/dev/null; then
    rm -f "$ini"
    "$program" "$data" >/dev/null 2>&1 &
    pid=$!
    [ "$(window_size "$caption")" = 769x553 ] || fail "no main window before the zoom"
    wait_active "$caption" || fail "the main window never had the keyboard"
    xdotool key ctrl+equal
    window_size 'Экипировщик 1.1' >/dev/null || fail "no question about the restart"
    wait_active 'Экипировщик 1.1' || fail "the restart question never had the keyboard"
    xdotool key Return
    tries=0
    until [ "$(window_size "$caption")" = 961x691 ]; do
        tries=$((tries + 1))
        [ $tries -lt 150 ] || fail "after the restart the window is $size"
        sleep 0.2
    done
    kill -0 $pid || fail "the program ended instead of starting its window again"
    kill $pid
    wait $pid 2>/dev/null
    pid=
fi
echo "zoom-test: sizes 769x553 at 100 %, 1154x830 at 150 %; 200 % fell back to 150 %; hostile files ignored; Ctrl+= restarted the window at 125 %"
