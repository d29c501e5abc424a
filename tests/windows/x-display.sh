# Sourced by the scripts that run a test on a private X display: starts Xvfb on a free display
# and a window manager (openbox, or the one $window_manager names: openbox, xfwm4 or none), exports
# DISPLAY, and stops both on exit. The caller sets $name (for messages) and $work (a scratch
# folder that the exit trap removes).
server=
manager=
trap 'kill $manager $server 2>/dev/null; rm -rf "$work"' EXIT

# Waits up to ten seconds for a command to succeed; on failure shows the log and gives up.
wait_for() {
    what=$1 log=$2
    shift 2
    tries=0
    until "$@"; do
        tries=$((tries + 1))
        if [ $tries -gt 100 ]; then
            echo "$name: $what did not start" >&2
            cat "$log" >&2
            exit 1
        fi
        sleep 0.1
    done
}

# The server picks a free display and writes its number once it accepts connections.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>"$work/server.log" &
server=$!
wait_for Xvfb "$work/server.log" test -s "$work/display"
DISPLAY=:$(head -n 1 "$work/display")
export DISPLAY

# The window manager is ready once it lists what it supports on the root window, the frame
# extents among them (Qt reads that list once, when the program connects).
case ${window_manager:-openbox} in
none) return 0 ;;
# xfwm4 reads its settings over a session bus of its own.
xfwm4) NO_AT_BRIDGE=1 dbus-run-session -- xfwm4 --compositor=off --sm-client-disable >"$work/manager.log" 2>&1 & ;;
*) openbox --sm-disable >"$work/manager.log" 2>&1 & ;;
esac
manager=$!
supports_frames() { xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_FRAME_EXTENTS; }
wait_for "${window_manager:-openbox}" "$work/manager.log" supports_frames
